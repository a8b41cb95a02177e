#include "scripted_prompter.h"

namespace {
QString KindName(ScriptedPrompter::Kind kind) {
    switch (kind) {
    case ScriptedPrompter::Kind::Message: return QStringLiteral("message");
    case ScriptedPrompter::Kind::Input: return QStringLiteral("input box");
    case ScriptedPrompter::Kind::OpenFile: return QStringLiteral("file dialog");
    }
    return {};
}
QString TitleOf(const QString& title) { return title.isEmpty() ? kAppTitle : title; }
} // namespace

void ScriptedPrompter::ExpectMessage(const QString& text, const QString& title, PromptAnswer answer) {
    expected_.push_back({Kind::Message, text, title, answer, {}});
}

void ScriptedPrompter::ExpectInput(const QString& prompt, const QString& title, const QString& reply) {
    expected_.push_back({Kind::Input, prompt, title, PromptAnswer::Ok, reply});
}

void ScriptedPrompter::ExpectOpenFile(const QString& title, const QString& reply) {
    expected_.push_back({Kind::OpenFile, {}, title, PromptAnswer::Ok, reply});
}

std::optional<ScriptedPrompter::Expected> ScriptedPrompter::Next(Kind kind, const QString& text,
                                                                 const QString& title) {
    const QString shown = QStringLiteral("%1 \"%2\" titled \"%3\"").arg(KindName(kind), text, title);
    if (expected_.empty()) {
        problems_ << QStringLiteral("unexpected ") + shown;
        return std::nullopt;
    }
    Expected e = expected_.front();
    expected_.pop_front();
    if (e.kind != kind || (kind != Kind::OpenFile && e.text != text) || e.title != title) {
        problems_ << QStringLiteral("expected %1 \"%2\" titled \"%3\", got %4")
                         .arg(KindName(e.kind), e.text, e.title, shown);
        return std::nullopt;
    }
    return e;
}

PromptAnswer ScriptedPrompter::Message(const MessageRequest& r) {
    seen_.push_back({Kind::Message, r.text, TitleOf(r.title), r.icon, r.buttons, r.defaultButton, {}, {}});
    const auto e = Next(Kind::Message, r.text, TitleOf(r.title));
    return e ? e->answer : PromptAnswer::Cancel;
}

QString ScriptedPrompter::Input(const InputRequest& r) {
    seen_.push_back({Kind::Input, r.prompt, TitleOf(r.title), PromptIcon::None, PromptButtons::OkCancel, 0, {}, r.defaultText});
    const auto e = Next(Kind::Input, r.prompt, TitleOf(r.title));
    return e ? e->reply : QString();
}

QString ScriptedPrompter::OpenFile(const FileOpenRequest& r) {
    seen_.push_back({Kind::OpenFile, {}, r.title, PromptIcon::None, PromptButtons::OkCancel, 0, r.startFolder, {}});
    const auto e = Next(Kind::OpenFile, {}, r.title);
    if (onOpenFile) onOpenFile();
    return e ? e->reply : QString();
}

QStringList ScriptedPrompter::Problems() const {
    QStringList all = problems_;
    for (const Expected& e : expected_)
        all << QStringLiteral("unanswered %1 \"%2\" titled \"%3\"").arg(KindName(e.kind), e.text, e.title);
    return all;
}
