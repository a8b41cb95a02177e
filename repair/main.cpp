// The Mendabase executable.
#include "repair/frm_mendabase.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    NameApplication();
    frmMendabase window;
    window.show();
    return app.exec();
}
