// Reading numbers from texts, writing them back, rounding, and the small
// shared helpers every window relies on.
#include "calculator/metric_convert.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <cmath>

// Checks the helpers that read numbers from text, write them back, round them, convert units and
// look up files, using Qt Test slots. QtTest runs each slot ending in _data first to build named
// rows, then runs the slot of the same name once per row, where QFETCH pulls that row's columns by
// name and type. The locale slot and the file slot change process-wide state, the C locale and the
// current directory, and set it back before they finish. QTEST_GUILESS_MAIN builds the entry point
// without a GUI application.
class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    // Reading stops at the first character that cannot continue a number, and text with no number
    // gives 0. Blanks, tabs and line feeds are skipped even between digits, so " 1 2 . 5 " reads
    // as 12.5. A comma is not taken as grouping, so "1,200" gives 1.
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("unit after number") << "150 lbs" << 150.0;
        QTest::newRow("grouping comma stops") << "1,200" << 1.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("number then letters") << "12kg" << 12.0;
        QTest::newRow("blanks inside") << " 1 2 . 5 " << 12.5;
        QTest::newRow("tab and line feed") << "\t3\n4" << 34.0;
        QTest::newRow("negative") << "-12.3" << -12.3;
        QTest::newRow("plus sign") << "+7" << 7.0;
        // A second sign ends the read before any digit, so nothing is read and the result is 0.
        QTest::newRow("two signs") << "+-7" << 0.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("exponent") << "1.5e3" << 1500.0;
        QTest::newRow("exponent with sign") << "25E-1" << 2.5;
        // The letter d marks an exponent just like e, so 2d2 is 2 × 10² = 200. An exponent letter
        // with no digits after it is dropped, so "4e+x" gives 4.
        QTest::newRow("D exponent") << "2d2" << 200.0;
        QTest::newRow("bare exponent letter") << "4e" << 4.0;
        QTest::newRow("exponent sign without digits") << "4e+x" << 4.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        // 1e999 is beyond the largest double, and the rows expect 0 rather than infinity for
        // either sign.
        QTest::newRow("overflow reads as nothing") << "1e999" << 0.0;
        QTest::newRow("negative overflow reads as nothing") << "-1e999" << 0.0;
        QTest::newRow("underflow reads as zero") << "1e-999" << 0.0;
        // Only Latin digits start a number; a digit from another script reads as nothing.
        QTest::newRow("non-latin digits stop") << QString::fromUtf8("٣") << 0.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(LeadingNumber(text), expected);
    }

    // Under a locale whose decimal mark is a comma the texts still use ".".
    void numbersIgnoreADecimalCommaLocale() {
        // The name is copied because the text setlocale returns may be overwritten by the next
        // setlocale call.
        const QByteArray previous = std::setlocale(LC_ALL, nullptr);
        // setlocale returns null when the locale is not installed, and QVERIFY2 then fails with
        // this message.
        QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8"), "generate de_DE.UTF-8 (test.sh does)");
        const double read = LeadingNumber(QStringLiteral("39.1"));
        const double half = LeadingNumber(QStringLiteral("0.5"));
        const QString general = FormatGeneral(10.5);
        const QString moment = FormatMoment(2000.5);
        const double rounded = RoundHalfEven(2.345, 2);
        // Every result is taken while the comma locale is active, and the locale is restored
        // before any QCOMPARE, because a failing QCOMPARE returns from the slot.
        std::setlocale(LC_ALL, previous.constData());
        QCOMPARE(read, 39.1);
        QCOMPARE(half, 0.5);
        QCOMPARE(general, QStringLiteral("10.5"));
        QCOMPARE(moment, QStringLiteral("2000.50 "));
        QCOMPARE(rounded, 2.34);
    }

    void formatMoment_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Each expected text has two decimals and ends with one blank. Values below one drop the
        // zero before the point, so 0.5 gives ".50 ". Halves go away from zero.
        QTest::newRow("two decimals, half up") << 1234.567 << "1234.57 ";
        QTest::newRow("no leading zero") << 0.5 << ".50 ";
        QTest::newRow("zero") << 0.0 << ".00 ";
        QTest::newRow("negative") << -12.3 << "-12.30 ";
        QTest::newRow("half away from zero") << 0.005 << ".01 ";
        QTest::newRow("negative half away") << -2.345 << "-2.35 ";
        // 1.005 is stored in binary just below 1.005, yet the row still expects it to round up to
        // 1.01.
        QTest::newRow("decimal half of a binary fraction") << 1.005 << "1.01 ";
        // -0.001 rounds to zero and is written without a minus sign.
        QTest::newRow("negative that rounds to zero") << -0.001 << ".00 ";
        QTest::newRow("no upper limit") << 123456789012.0 << "123456789012.00 ";
        QTest::newRow("worked moment") << 58650.0 << "58650.00 ";
        // 82750 / 2080 is about 39.7837, which rounds to 39.78.
        QTest::newRow("worked cg") << 82750.0 / 2080.0 << "39.78 ";
    }
    void formatMoment() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatMoment(value), expected);
    }

    void formatWhole_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // The result is rounded to a whole number, half away from zero, and a result of 0 gives
        // empty text: 0.4 becomes 0 and so "".
        QTest::newRow("zero is empty") << 0.0 << "";
        QTest::newRow("rounds to zero is empty") << 0.4 << "";
        QTest::newRow("half away") << 20.5 << "21";
        QTest::newRow("negative half away") << -2.5 << "-3";
        QTest::newRow("whole") << 126.0 << "126";
    }
    void formatWhole() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatWhole(value), expected);
    }

    void formatGeneral_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Trailing zeros and a bare point are dropped. 0.1 + 0.2 is 0.30000000000000004 as a
        // double, and the row expects "0.3", so at most 15 significant digits are written. 1e15
        // and 0.00001 are written in full, not in exponent form.
        QTest::newRow("whole number has no point") << 240.0 << "240";
        QTest::newRow("no trailing zeros") << 71.9 << "71.9";
        QTest::newRow("fraction below one") << 0.5 << "0.5";
        QTest::newRow("negative") << -75.25 << "-75.25";
        QTest::newRow("fifteen significant digits") << 0.1 + 0.2 << "0.3";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("large") << 1.0e15 << "1000000000000000";
        QTest::newRow("small") << 0.00001 << "0.00001";
    }
    void formatGeneral() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatGeneral(value), expected);
    }

    void rounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("even");
        QTest::addColumn<double>("away");
        // The even column uses half-to-even and the away column uses half-away-from-zero. At one
        // decimal, 1234.25 goes to 1234.2 or 1234.3. For 1234.35 both give 1234.4, because 4 is
        // already even.
        QTest::newRow("exact half at one decimal") << 1234.25 << 1 << 1234.2 << 1234.3;
        QTest::newRow("above half") << 1234.56 << 1 << 1234.6 << 1234.6;
        QTest::newRow("half to odd neighbour") << 1234.35 << 1 << 1234.4 << 1234.4;
        QTest::newRow("whole half even") << 2.5 << 0 << 2.0 << 3.0;
        QTest::newRow("negative half") << -2.5 << 0 << -2.0 << -3.0;
        // 71.8964 at two decimals is 71.90, which compares equal to 71.9.
        QTest::newRow("two decimals") << 71.8964 << 2 << 71.9 << 71.9;
        QTest::newRow("already round") << 75.0 << 1 << 75.0 << 75.0;
    }
    void rounding() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, even);
        QFETCH(double, away);
        QCOMPARE(RoundHalfEven(value, decimals), even);
        QCOMPARE(RoundHalfAway(value, decimals), away);
    }

    void floorToTenth_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // Values are floored to tenths, toward negative infinity: -1.25 gives -1.3 and -0.01 gives
        // -0.1.
        QTest::newRow("positive") << 12.37 << 12.3;
        QTest::newRow("negative goes down") << -1.25 << -1.3;
        QTest::newRow("small positive") << 0.05 << 0.0;
        QTest::newRow("small negative") << -0.01 << -0.1;
        QTest::newRow("zero") << 0.0 << 0.0;
    }
    void floorToTenth() {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(FloorToTenth(value), expected);
    }

    void isOdd_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("three") << 3.0 << true;
        QTest::newRow("four") << 4.0 << false;
        // 2.5 is expected to count as odd, so the check is not limited to whole numbers.
        QTest::newRow("fraction") << 2.5 << true;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("negative odd") << -3.0 << true;
    }
    void isOdd() {
        QFETCH(double, value);
        QFETCH(bool, expected);
        QCOMPARE(IsOdd(value), expected);
    }

    void conversions() {
        QVERIFY(qFuzzyCompare(PoundsToKg(1500), 680.38936415345961));
        QVERIFY(qFuzzyCompare(KgToPounds(PoundsToKg(1500)), 1500.0));
        QVERIFY(qFuzzyCompare(InchesToCm(39), 99.06));
        // 151.416472 / 40 gives 3.7854118 litres per gallon, and the next line checks the inverse.
        QVERIFY(qFuzzyCompare(GallonsToLiters(40), 151.416472));
        QVERIFY(qFuzzyCompare(LitersToGallons(151.416472), 40.0));
        // The program's own pound factor, not the international one.
        QCOMPARE(PoundsToKg(1), 0.45359290943563974);
        // The fuel example: 100 L weighs 71.9 kg at 6 lb/gal.
        QCOMPARE(RoundHalfEven(PoundsToKg(LitersToGallons(100) * 6), 2), 71.9);
    }

    void fileExistsIgnoresCaseAndSeparator() {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        // Working inside the temporary folder makes the relative names below resolve there.
        // QTemporaryDir removes the folder when dir goes out of scope.
        QDir::setCurrent(dir.path());
        QDir().mkdir("Files");
        QDir().mkdir("Files/sub");
        QFile f("Files/Metric.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Each path part is matched without regard to letter case, and a backslash works as a
        // separator.
        QVERIFY(FileExists("files/metric.ini"));
        QVERIFY(FileExists("FILES\\METRIC.INI"));
        QVERIFY(FileExists("Files/Metric.ini"));
        QVERIFY(!FileExists("Files/default.ini"));
        QVERIFY(!FileExists("Files/sub")); // a folder is not a file
        QVERIFY(!FileExists(""));
        QVERIFY(!FileExists("no/such\\folder/x.ini"));
        // Existing parts take their spelling on disk, and the last name, which does not exist, is
        // kept as given: "files\\new.ini" becomes "Files/new.ini".
        QCOMPARE(ResolvePath("files\\new.ini"), QString("Files/new.ini"));
        // A full path as the file dialog answers it: "\\" is part of the name.
        QFile picked(dir.filePath("my\\plane.mdb"));
        QVERIFY(picked.open(QIODevice::WriteOnly));
        picked.close();
        // When the whole path exists exactly as written, it comes back unchanged, so the backslash
        // in the file name is not split as a separator.
        QCOMPARE(ResolvePath(picked.fileName()), picked.fileName());
        QVERIFY(FileExists(picked.fileName()));
        // The previous folder is restored before dir's destructor deletes the temporary one.
        QDir::setCurrent(previous);
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
