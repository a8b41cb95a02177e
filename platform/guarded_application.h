#pragma once
// The application object: an error that the engine raises inside an event
// handler is shown to the user instead of ending the program.
#include <QApplication>

class GuardedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error that reached the top of an event handler or of start-up;
// damage to the database file is told once per run.
void ShowUnhandledError(const QString& description, int number);
