/*
 * Filters events for an editor window and for each box or control registered with it. Focus events
 * select the box's text; for boxes registered as fields they also paint the box yellow and
 * remember its text. Leaving the focus paints a field back and emits Left. Key presses go first to
 * F1, then to Ctrl+Z on a field, then to the window's navigation callback. A single UndoText
 * serves every field, so each new focus overwrites what the last field held.
 */
#include "aircraft/editor_fields.h"

#include "calculator/help_topics.h"
#include "calculator/select_all_text.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
const QColor kFocusColour(255, 255, 0);

// Only the Base role changes, the background behind a line edit's text; the rest of the box's
// palette is copied back as it was.
void Paint(QLineEdit* box, const QColor& colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}
} // namespace

EditorFields::EditorFields(QWidget* window, const QString& helpContext, Navigation navigate)
    : window_(window), helpContext_(helpContext), navigate_(std::move(navigate)) {
    // A key no control uses travels up to the window: F1 from anywhere.
    window_->installEventFilter(this);
}

EditorFields::~EditorFields() = default;

void EditorFields::WatchField(QLineEdit* box) {
    fields_ << box;
    box->installEventFilter(this);
}

void EditorFields::WatchPlainBox(QLineEdit* box) { box->installEventFilter(this); }

void EditorFields::WatchControl(QWidget* control) { control->installEventFilter(this); }

bool EditorFields::IsField(const QObject* box) const { return fields_.contains(box); }

EditorFields::ButtonRow EditorFields::MakeButtonRow(QDialog* window) const {
    auto* ok = new QPushButton(QStringLiteral("&OK"), window);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), window);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    auto* help = new QPushButton(QStringLiteral("&Help"), window);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setAutoDefault(false); // Enter is never help
    // The lambda holds its own copy of the context, and the window is its receiver, so the button
    // stops calling it once the window is gone.
    connect(help, &QPushButton::clicked, window,
            [context = helpContext_] { ShowHelpTopic(context); });
    auto* row = new QHBoxLayout;
    row->addWidget(help);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return {row, ok};
}

// White to type in; where nothing can be typed, the window's colour if the
// window asks for it.
void EditorFields::PaintAtRest(QLineEdit* box) const {
    // A read-only box turns to the window's colour only while the flag is on; with it off, and for
    // every editable box, the rest colour is white.
    Paint(box, readOnlyInWindowColour_ && box->isReadOnly()
                   ? window_->palette().color(QPalette::Window)
                   : QColor(Qt::white));
}

void EditorFields::GotFocus(QLineEdit* box) {
    SelectAllText(box);
    // A click places the caret after the focus arrives; select again after it.
    QTimer::singleShot(0, box, [box] {
        // The timer has the box as its context, so it is dropped if the box goes first; and focus
        // that has already moved on before the timer fires leaves the text alone.
        if (box->hasFocus()) SelectAllText(box);
    });
    // A plain box stops here: its text is selected, but it gets no colour and no undo.
    if (!IsField(box)) return;
    Paint(box, kFocusColour);
    UndoText = box->text();
}

void EditorFields::LostFocus(QLineEdit* box) {
    if (IsField(box)) PaintAtRest(box);
    emit Left(box);
}

bool EditorFields::HandleKey(QWidget* control, const QKeyEvent* key) {
    // F1 is tested first, so it works in every watched control and in the window itself.
    if (key->key() == Qt::Key_F1) {
        ShowHelpTopic(helpContext_);
        return true;
    }
    // The window gets F1 and nothing more; its other keys take their usual course.
    if (control == window_) return false;
    // Only Ctrl alone counts: with Ctrl+Shift+Z the test fails and the key goes on to the
    // navigation.
    if (IsField(control) && key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier) {
        auto* box = static_cast<QLineEdit*>(control);
        // A read-only field still consumes Ctrl+Z, but its text stays as it is.
        if (!box->isReadOnly()) box->setText(UndoText);
        return true;
    }
    return navigate_ && navigate_(control, key);
}

bool EditorFields::eventFilter(QObject* watched, QEvent* event) {
    // The window is never handled as a box, even when it is a line edit, so its focus events pass
    // through untouched.
    auto* box = watched != window_ ? qobject_cast<QLineEdit*>(watched) : nullptr;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (box) GotFocus(box);
        break;
    case QEvent::FocusOut:
        if (box) LostFocus(box);
        break;
    case QEvent::KeyPress:
        // A true answer stops the key there, so neither the control nor the window sees it.
        if (auto* control = qobject_cast<QWidget*>(watched);
            control && HandleKey(control, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
