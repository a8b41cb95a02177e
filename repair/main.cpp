// The Mendabase executable.
#include "repair/frm_mendabase.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Mendabase"));
    frmMendabase window;
    window.show();
    return app.exec();
}
