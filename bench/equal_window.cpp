// The floor of start-up: a plain Qt Widgets program that shows what the
// loading sheet shows, with nothing of Ballastra's: the 822 x 690 sheet with
// its menus and their entries, the 19 weight boxes, the 57 bordered cells of
// the stations with their texts, the headers, totals and captions in their
// faces, the trip fuel box and the flight table's 20 bordered cells, and the
// graph as a ready image. With --splash, a splash window is
// then shown with exec(), as Ballastra shows its own. It quits once the
// window has painted itself.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <cstring>

namespace {
// Quits at the first paint of the main window, as startup_probe does.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(const QWidget* window) : window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == window_)
            QCoreApplication::exit(0); // leaves the splash window's loop too
        return false;
    }

private:
    const QWidget* window_;
};

// The sheet's background: the graph as a ready image.
class Sheet final : public QWidget {
public:
    Sheet() : image_(822, 690, QImage::Format_RGB32) {
        image_.fill(palette().color(QPalette::Window));
        setFixedSize(image_.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

QLabel* Cell(QWidget* parent, const QString& text, int x, int y, int w, int h, bool bordered,
             double boldPoints = 0) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, h);
    if (bordered) label->setFrameStyle(QFrame::Box | QFrame::Plain);
    if (boldPoints > 0) {
        QFont f = label->font();
        f.setBold(true);
        f.setPointSizeF(boldPoints);
        label->setFont(f);
    }
    return label;
}

void Shaded(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(180, 180, 180));
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

void AddMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    const char* const menus[][9] = {
        {"Units", "English (Pounds, Inches, and Gallons)",
         "Metric (Kilograms, Centimeters, and Liters)"},
        {"Configurations", "Save This Configuration", "Save As New Configuration",
         "Delete Current Configuration", "Rename Current Configuration"},
        {"&Aircraft", "Add New Aircraft", "&Load Stored Aircraft", "-", "&Delete This Aircraft",
         "&Edit Aircraft Data", "-", "Edit CG Limits Graph", "&Set as Default Aircraft"},
        {"&Printing", "Print Hard Copy"}};
    for (const auto& entries : menus) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(entries[0]));
        for (int i = 1; i < 9 && entries[i]; ++i) {
            if (std::strcmp(entries[i], "-") == 0)
                menu->addSeparator();
            else
                menu->addAction(QString::fromLatin1(entries[i]));
        }
    }
    for (const char* command : {"&Help", "&About", "&Quit"})
        bar->addAction(QString::fromLatin1(command));
}

void FillSheet(QWidget* sheet) {
    QFont font = sheet->font();
    font.setStretch(QFont::Condensed);
    font.setPointSize(8);
    sheet->setFont(font);
    const int top = 52, row = 19;
    for (QLabel* header :
         {Cell(sheet, "   Description", 8, top, 203, 20, true),
          Cell(sheet, "Weight", 210, top, 70, 20, true), Cell(sheet, "Arm", 279, top, 73, 20, true),
          Cell(sheet, "    Moment", 351, top, 70, 20, true)})
        Shaded(header);
    for (int i = 1; i < 20; ++i) {
        const int y = top + i * row;
        Cell(sheet, i == 1 ? "Basic Empty Weight" : QStringLiteral("Station %1").arg(i), 8, y, 203,
             20, true);
        auto* weight = new QLineEdit(i == 1 ? "3300" : "100", sheet);
        weight->setGeometry(210, y, 70, 20);
        Cell(sheet, QString::number(67 + 3 * i), 279, y, 73, 20, true)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Cell(sheet, QString::number(100 * (67 + 3 * i)), 351, y, 70, 20, true)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QLabel* total : {Cell(sheet, "Totals", 164, 435, 46, 20, true, 8),
                          Cell(sheet, "5100.0", 210, 435, 70, 20, true),
                          Cell(sheet, "89.76", 279, 435, 73, 20, true),
                          Cell(sheet, "457800.0", 351, 435, 70, 20, true)})
        Shaded(total);
    Cell(sheet, "&Gallons Fuel:", 37, 458, 62, 17, false);
    (new QLineEdit("17", sheet))->setGeometry(101, 455, 52, 20);
    (new QPushButton("Full Tanks", sheet))->setGeometry(54, 485, 78, 23);
    (new QPushButton("&Edit Graph", sheet))->setGeometry(342, 468, 81, 33);
    Cell(sheet, "Configurations:", 13, 15, 107, 19, false, 9.75);
    auto* configs = new QComboBox(sheet);
    configs->addItem("Configuration 1");
    configs->setGeometry(121, 14, 246, 21);
    const char* const captions[] = {
        "ID:", "Type:", "Max Ramp Weight:", "Max Take Off Weight:", "Fuel Capacity:"};
    const char* const values[] = {"N1", "Benchmark Twin", "5500", "5400", "150"};
    for (int i = 0; i < 5; ++i) {
        Cell(sheet, captions[i], 32, 489 + 21 * i, 163, 19, false, 9.75)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel* value = Cell(sheet, values[i], 199, 489 + 21 * i, 140, 19, false, 9.75);
        QPalette p = value->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        value->setPalette(p);
    }
    // The flight band: trip fuel, and the table's header and four phases.
    Cell(sheet, "Trip Fuel (gal):", 8, 600, 92, 17, false)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (new QLineEdit("10", sheet))->setGeometry(101, 599, 52, 20);
    const char* const table[5][4] = {{" Phase", " Weight (lbs)", " CG (inches)", " Verdict"},
                                     {" Zero fuel", "4940.0", "90.00", "Within envelope"},
                                     {" Ramp", "5100.0", "89.76", "Within max ramp weight"},
                                     {" Take-off", "5100.0", "89.76",
                                      "Within max take-off weight and envelope"},
                                     {" Landing", "5040.0", "89.85", "Within envelope"}};
    const int lefts[] = {157, 210, 279, 351}, widths[] = {54, 70, 73, 200};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            QLabel* cell = Cell(sheet, table[r][c], lefts[c], 600 + 17 * r, widths[c], 17, true);
            if (r == 0) Shaded(cell);
        }
}

// The splash window: a framed box of four captions in their faces.
class Splash final : public QDialog {
public:
    explicit Splash(QWidget* parent) : QDialog(parent) {
        setModal(true);
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
        setFixedSize(500, 294);
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setGeometry(10, 7, 472, 275);
        struct Caption {
            const char* text;
            int x, y;
            double points;
            bool bold;
        };
        const Caption captions[] = {{"Aircraft Weight/Balance ZAL", 71, 53, 18, true},
                                    {"Version 1.2", 207, 110, 9.75, false},
                                    {"Ballastra", 115, 171, 12, true},
                                    {"(Press Any Key to Continue)", 166, 243, 8.25, false}};
        for (const Caption& c : captions) {
            auto* label = new QLabel(QString::fromLatin1(c.text), frame);
            QFont f(QStringLiteral("Arial"));
            f.setPointSizeF(c.points);
            f.setBold(c.bold);
            label->setFont(f);
            label->move(c.x, c.y);
            label->adjustSize();
        }
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool splash = argc > 1 && std::strcmp(argv[1], "--splash") == 0;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Weight and Balance Calculator"));
    AddMenus(window);
    auto* sheet = new Sheet;
    FillSheet(sheet);
    window.setCentralWidget(sheet);
    FirstPaint firstPaint(&window);
    app.installEventFilter(&firstPaint);
    window.show();
    if (!splash) return app.exec();
    Splash(&window).exec();
    return 0;
}
