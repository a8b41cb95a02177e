// The floor of start-up: a minimal Qt Widgets program that shows a main
// window of the loading sheet's size with a menu bar and quits once it has
// painted itself.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>

namespace {
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QCoreApplication::exit(0);
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* menu : {"&Aircraft", "&Configurations", "&Units", "&Printing", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("Entry"));
    auto* sheet = new QWidget(&window);
    sheet->setFixedSize(822, 602); // 12330 x 9030 twips
    window.setCentralWidget(sheet);
    FirstPaint firstPaint;
    sheet->installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
