#pragma once
// The field behaviour every editor window shares: a box that takes the focus
// has its whole text selected and turns yellow, Ctrl+Z puts back what it held
// then, it turns back on leaving, and F1 opens the window's help topic. The
// window keeps its own order of the boxes under Enter and the arrows.
#include <QColor>
#include <QObject>
#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

class EditorFields : public QObject {
    Q_OBJECT
public:
    // Answers true when the key moved the focus (or was otherwise used).
    using Navigation = std::function<bool(QWidget* control, const QKeyEvent* key)>;

    // The window's help context ("300"); navigate runs for every key in a
    // watched control that the fields themselves do not use. The window holds
    // this as a member, not as a child: it then goes before the window's
    // controls do, and their last focus events find no window half gone.
    EditorFields(QWidget* window, const QString& helpContext, Navigation navigate);
    ~EditorFields() override;

    // A box with focus colours and undo.
    void WatchField(QLineEdit* box);
    // A box whose text is selected on focus, and nothing more.
    void WatchPlainBox(QLineEdit* box);
    // A control whose keys the window's order handles (a list, a tick, a button).
    void WatchControl(QWidget* control);

    // The row of a window's buttons: Help at the left, which opens the
    // window's topic, and OK and Cancel at the right, Cancel closing the
    // window. The window connects OK.
    struct ButtonRow {
        QHBoxLayout* layout;
        QPushButton* ok;
    };
    ButtonRow MakeButtonRow(QDialog* window) const;

    // A box that cannot be typed into rests in the window's colour, instead
    // of white.
    void SetReadOnlyRestsInWindowColour(bool on) { readOnlyInWindowColour_ = on; }
    // The colour of a field without the focus.
    void PaintAtRest(QLineEdit* box) const;

signals:
    // A watched box lost the focus, after its colour went back.
    void Left(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsField(const QObject* box) const;
    void GotFocus(QLineEdit* box);
    void LostFocus(QLineEdit* box);
    bool HandleKey(QWidget* control, const QKeyEvent* key);

    QWidget* window_;
    QString helpContext_;
    Navigation navigate_;
    QList<const QObject*> fields_;
    bool readOnlyInWindowColour_ = false;
    QString UndoText; // what the focused field held when it took the focus
};
