#include "scripted_prompter.h"

namespace {
QString KindName(ScriptedPrompter::Kind kind) {
    switch (kind) {
    case ScriptedPrompter::Kind::Message: return QStringLiteral("message");
    case ScriptedPrompter::Kind::Input: return QStringLiteral("input box");
    case ScriptedPrompter::Kind::OpenFile: return QStringLiteral("file dialog");
    case ScriptedPrompter::Kind::SaveFile: return QStringLiteral("save dialog");
    }
    return {};
}

QString IconName(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::None: return QStringLiteral("no icon");
    case PromptIcon::Information: return QStringLiteral("information");
    case PromptIcon::Exclamation: return QStringLiteral("exclamation");
    case PromptIcon::Question: return QStringLiteral("question");
    case PromptIcon::Critical: return QStringLiteral("critical");
    }
    return {};
}

QString ButtonsName(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::Ok: return QStringLiteral("OK");
    case PromptButtons::OkCancel: return QStringLiteral("OK/Cancel");
    case PromptButtons::YesNo: return QStringLiteral("Yes/No");
    case PromptButtons::YesNoCancel: return QStringLiteral("Yes/No/Cancel");
    case PromptButtons::AbortRetryIgnore: return QStringLiteral("Abort/Retry/Ignore");
    case PromptButtons::RetryCancel: return QStringLiteral("Retry/Cancel");
    }
    return {};
}

QString TitleOf(const QString& title) { return title.isEmpty() ? kAppTitle : title; }

QString Describe(ScriptedPrompter::Kind kind, const QString& text, const QString& title, PromptIcon icon,
                 PromptButtons buttons, int defaultButton, int helpContext) {
    QString d = QStringLiteral("%1 \"%2\" titled \"%3\"").arg(KindName(kind), text, title);
    if (kind == ScriptedPrompter::Kind::Message)
        d += QStringLiteral(" [%1, %2, default %3, help %4]")
                 .arg(IconName(icon), ButtonsName(buttons))
                 .arg(defaultButton)
                 .arg(helpContext);
    return d;
}

QString Describe(const ScriptedPrompter::Expected& e) {
    return Describe(e.kind, e.text, e.title, e.icon, e.buttons, e.defaultButton, e.helpContext);
}

QString Describe(const ScriptedPrompter::Seen& s) {
    return Describe(s.kind, s.text, s.title, s.icon, s.buttons, s.defaultButton, s.helpContext);
}
} // namespace

void ScriptedPrompter::ExpectMessage(const QString& text, const QString& title, PromptIcon icon,
                                     PromptButtons buttons, PromptAnswer answer, int defaultButton,
                                     int helpContext) {
    Expected e{Kind::Message, text, title, answer, {}};
    e.icon = icon;
    e.buttons = buttons;
    e.defaultButton = defaultButton;
    e.helpContext = helpContext;
    expected_.push_back(e);
}

void ScriptedPrompter::ExpectInput(const QString& prompt, const QString& title, const QString& reply) {
    expected_.push_back({Kind::Input, prompt, title, PromptAnswer::Ok, reply});
}

void ScriptedPrompter::ExpectOpenFile(const QString& title, const QString& reply) {
    expected_.push_back({Kind::OpenFile, {}, title, PromptAnswer::Ok, reply});
}

void ScriptedPrompter::ExpectSaveFile(const QString& title, const QString& reply) {
    expected_.push_back({Kind::SaveFile, {}, title, PromptAnswer::Ok, reply});
}

std::optional<ScriptedPrompter::Expected> ScriptedPrompter::Next(const Seen& shown) {
    if (expected_.empty()) {
        problems_ << QStringLiteral("unexpected ") + Describe(shown);
        return std::nullopt;
    }
    Expected e = expected_.front();
    expected_.pop_front();
    bool same = e.kind == shown.kind && e.title == shown.title;
    if (shown.kind != Kind::OpenFile && shown.kind != Kind::SaveFile) same = same && e.text == shown.text;
    if (shown.kind == Kind::Message)
        same = same && e.icon == shown.icon && e.buttons == shown.buttons &&
               e.defaultButton == shown.defaultButton && e.helpContext == shown.helpContext;
    if (!same) {
        problems_ << QStringLiteral("expected %1, got %2").arg(Describe(e), Describe(shown));
        return std::nullopt;
    }
    return e;
}

PromptAnswer ScriptedPrompter::Message(const MessageRequest& r) {
    Seen s{Kind::Message, r.text, TitleOf(r.title), r.icon, r.buttons, r.defaultButton, r.helpContext, {}, {}};
    seen_.push_back(s);
    const auto e = Next(s);
    if (onMessage) onMessage();
    return e ? e->answer : PromptAnswer::Cancel;
}

QString ScriptedPrompter::Input(const InputRequest& r) {
    Seen s{Kind::Input, r.prompt, TitleOf(r.title), PromptIcon::None, PromptButtons::OkCancel, 0, 0, {}, r.defaultText};
    seen_.push_back(s);
    const auto e = Next(s);
    return e ? e->reply : QString();
}

QString ScriptedPrompter::OpenFile(const FileOpenRequest& r) {
    Seen s{Kind::OpenFile, {}, r.title, PromptIcon::None, PromptButtons::OkCancel, 0, 0, r.startFolder, {}};
    seen_.push_back(s);
    const auto e = Next(s);
    if (onOpenFile) onOpenFile();
    return e ? e->reply : QString();
}

// The proposed path is kept as the seen prompt's default text.
QString ScriptedPrompter::SaveFile(const FileSaveRequest& r) {
    Seen s{Kind::SaveFile, {}, r.title, PromptIcon::None, PromptButtons::OkCancel, 0, 0, {}, r.defaultPath};
    seen_.push_back(s);
    const auto e = Next(s);
    return e ? e->reply : QString();
}

QStringList ScriptedPrompter::Problems() const {
    QStringList all = problems_;
    for (const Expected& e : expected_) all << QStringLiteral("unanswered ") + Describe(e);
    return all;
}
