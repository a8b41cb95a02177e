// The engine operations on real database files.
#include "database/db_engine.h"
#include "database/schema.h"

#include <QCollator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

class TestDbEngine : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<Database> db_;

private slots:
    void init() {
        path_ = dir_.filePath(QStringLiteral("t%1.mdb").arg(QDateTime::currentMSecsSinceEpoch()));
        CreateBlankDatabase(path_);
        db_ = Database::Open(path_);
    }
    void cleanup() { db_.reset(); }

    void blankHasEveryTableOfTheLayout() {
        for (const char* table : {"aircraft", "tblArms", "tblConfigs", "tblWeights", "Points", "COMMENTS"})
            QVERIFY2(db_->TableExists(table), table);
        QVERIFY(db_->FieldExists("aircraft", "basicemptyweight"));
        QVERIFY(db_->FieldExists("POINTS", "InchesAft"));
        QVERIFY(!db_->FieldExists("Points", "NoSuchField"));
    }

    // A reader or a commit of another connection is waited for, not
    // answered at once with "database is locked".
    void everyConnectionWaitsForAnotherConnectionsLock() {
        QCOMPARE(db_->Select("PRAGMA busy_timeout").Long("timeout"), 5000);
        auto created = Database::Create(dir_.filePath("new.mdb"));
        QCOMPARE(created->Select("PRAGMA busy_timeout").Long("timeout"), 5000);
    }

    void appendAnswersAutonumberAndNamesIgnoreCase() {
        const qint64 a = db_->AppendRow("aircraft", {{"N_number", "N123"}, {"basicemptyweight", 1500.0}});
        const qint64 b = db_->AppendRow("AIRCRAFT", {{"n_NUMBER", "N456"}});
        QCOMPARE(b, a + 1);
        Recordset rs = db_->Select(QStringLiteral("select * from Aircraft where id = %1").arg(a));
        QVERIFY(!rs.IsEmpty());
        QCOMPARE(rs.Text("N_NUMBER"), QString("N123"));
        QCOMPARE(rs.Double("BasicEmptyWeight"), 1500.0);
        QCOMPARE(rs.Long("Id"), qint32(a));
        // Autonumbers are never reused, also after the last row is deleted.
        db_->Execute(QStringLiteral("DELETE FROM aircraft WHERE ID = %1").arg(b));
        QCOMPARE(db_->AppendRow("aircraft", {{"N_number", "N789"}}), b + 1);
    }

    void stationsComeBackInStoredOrder() {
        for (const char* d : {"Basic Empty Weight", "Pilot", "Fuel", "Baggage"})
            db_->AppendRow("tblArms", {{"AcId", 1}, {"Description", d}, {"Arm", 40.0}});
        db_->AppendRow("tblArms", {{"AcId", 2}, {"Description", "Other"}, {"Arm", 1.0}});
        QStringList order;
        for (Recordset rs = db_->Select("select * from tblArms where ACid = 1"); !rs.Eof(); rs.MoveNext())
            order << rs.Text("description");
        QCOMPARE(order, QStringList({"Basic Empty Weight", "Pilot", "Fuel", "Baggage"}));
    }

    void singleAndLongFieldsKeepWhatTheirTypeHolds() {
        db_->AppendRow("tblWeights", {{"ConfigId", 2.5}, {"ArmID", 3.5}, {"Weight", 0.1}});
        Recordset rs = db_->OpenTable("tblweights");
        QCOMPARE(rs.Double("Weight"), double(0.1f));
        QCOMPARE(rs.Long("ConfigId"), 2); // halves to even
        QCOMPARE(rs.Long("ArmID"), 4);
        db_->EditRow("tblWeights", rs.RowId(), {{"Weight", 85.3}});
        QCOMPARE(db_->OpenTable("tblWeights").Double("weight"), 85.30000305175781);
        db_->DeleteRow("tblWeights", rs.RowId());
        QVERIFY(db_->OpenTable("tblWeights").IsEmpty());
    }

    void missingTableIsError3011() {
        try {
            db_->ProbeTable("NoSuchTable");
            QFAIL("no error");
        } catch (const DbError& e) {
            QCOMPARE(e.Number(), kErrObjectNotFound);
        }
        db_->ProbeTable("points");
    }

    void recordsetWalksAndCounts() {
        Recordset empty = db_->OpenTable("aircraft");
        QVERIFY(empty.IsEmpty());
        QVERIFY(empty.Eof());
        for (int i = 0; i < 3; ++i) db_->AppendRow("aircraft", {{"N_number", QString::number(i)}});
        Recordset rs = db_->OpenTable("aircraft");
        rs.MoveLast();
        QCOMPARE(rs.RecordCount(), 3);
        QCOMPARE(rs.Text("N_number"), QString("2"));
        rs.MoveNext();
        QVERIFY(rs.Eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.Text("N_number"));
    }

    void textIsBoundNeverExecuted() {
        const QString name = "x'); DROP TABLE tblConfigs; --[\"]";
        db_->AppendRow("tblConfigs", {{"AcId", 1}, {"Desc", name}});
        db_->Execute("UPDATE tblConfigs SET [Desc] = ? WHERE AcId = 1", {name + "!"});
        QVERIFY(db_->TableExists("tblConfigs"));
        QCOMPARE(db_->OpenTable("tblConfigs").Text("desc"), name + "!");
    }

    // The connection's own collation folds every letter, not only A to Z.
    void orderOnTextIgnoresCase() {
        for (const char* d : {"beta", "Zulu", "Émile", "Alpha", "émile", "ÉTÉ", "gamma"})
            db_->AppendRow("tblConfigs", {{"AcId", 1}, {"Desc", QString::fromUtf8(d)}});
        QStringList order;
        for (Recordset rs = db_->Select("SELECT * FROM tblConfigs ORDER BY [Desc] COLLATE " + kCaseFreeCollation + ", Id");
             !rs.Eof(); rs.MoveNext())
            order << rs.Text("Desc");
        QCOMPARE(order, QStringList({"Alpha", "beta", "Émile", "émile", "ÉTÉ", "gamma", "Zulu"}));
        const Recordset same = db_->Select("SELECT count(*) AS n FROM tblConfigs WHERE [Desc] = 'été' COLLATE " +
                                           kCaseFreeCollation);
        QCOMPARE(same.Long("n"), 1);
    }

    // Every pair of names compares as the user's collator, ignoring case,
    // compares it: plain ASCII names (which English order compares without
    // the collator), control characters, and names beyond ASCII.
    void caseFreeComparesAsTheCollator() {
        QStringList names;
        for (char16_t c = 1; c < 128; ++c) names << QString(QChar(c));
        QRandomGenerator random(16);
        const QString alphabet =
            QStringLiteral("aAbBzZ09 -_.,'()&/#\t\x01\x7f") + QString::fromUtf8("éÉß");
        for (int i = 0; i < 300; ++i) {
            QString name;
            for (int n = random.bounded(7); n > 0; --n)
                name += alphabet[random.bounded(int(alphabet.size()))];
            names << name;
        }
        db_->Execute("CREATE TABLE names(id INTEGER PRIMARY KEY, x TEXT)");
        for (const QString& name : std::as_const(names)) db_->Execute("INSERT INTO names(x) VALUES (?)", {name});
        const QLocale user;
        QCollator collator(user.language() == QLocale::C ? QLocale(QLocale::English) : user);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(false);
        int pairs = 0;
        for (Recordset rs = db_->Select("SELECT a.x AS a, b.x AS b, (a.x < b.x COLLATE " + kCaseFreeCollation +
                                        ") - (a.x > b.x COLLATE " + kCaseFreeCollation +
                                        ") AS order_ FROM names a, names b");
             !rs.Eof(); rs.MoveNext(), ++pairs) {
            const int expected = collator.compare(rs.Text("a"), rs.Text("b"));
            const int sign = expected < 0 ? 1 : expected > 0 ? -1 : 0;
            if (rs.Long("order_") != sign)
                QFAIL(qPrintable(QStringLiteral("'%1' against '%2'").arg(rs.Text("a"), rs.Text("b"))));
        }
        QCOMPARE(pairs, int(names.size() * names.size()));
    }

    void createTableWithTypedFields() {
        db_->CreateTable({"tblNew", {{"Id", FieldType::Long, 0, true}, {"Flag", FieldType::Boolean, 0, false},
                                     {"Name", FieldType::Text, 50, false}, {"W", FieldType::Single, 0, false}}});
        QVERIFY(db_->TableExists("TBLNEW"));
        QVERIFY(db_->FieldExists("tblNew", "w"));
        QVERIFY_THROWS_EXCEPTION(DbError, db_->CreateTable({"tblNew", {{"Id", FieldType::Long, 0, true}}}));
    }

    void transactionRollsBackUnlessCommitted() {
        db_->AppendRow("tblWeights", {{"ConfigId", 1}, {"ArmID", 1}, {"Weight", 10.0}});
        {
            auto tx = db_->BeginTransaction();
            db_->Execute("DELETE FROM tblWeights WHERE ConfigId = 1");
        } // interrupted before commit
        QCOMPARE(db_->OpenTable("tblWeights").RecordCount(), 1);
        {
            auto tx = db_->BeginTransaction();
            db_->Execute("DELETE FROM tblWeights WHERE ConfigId = 1");
            tx.Commit();
        }
        QCOMPARE(db_->OpenTable("tblWeights").RecordCount(), 0);
    }

    void openFailsOnWhatIsNoDatabase_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text file") << QByteArray("aircraft,weight\nN1,1500\n").repeated(200);
        QTest::newRow("random bytes") << QByteArray::fromHex("deadbeef00ff").repeated(3000);
    }
    void openFailsOnWhatIsNoDatabase() {
        QFETCH(QByteArray, bytes);
        const QString path = dir_.filePath("bad.mdb");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        QVERIFY_THROWS_EXCEPTION(DbError, Database::Open(path));
        const QString copy = dir_.filePath("copy.mdb");
        QVERIFY_THROWS_EXCEPTION(DbError, CompactDatabase(path, copy));
        QVERIFY(!QFile::exists(copy)); // no partial copy left behind
    }

    void compactionCopiesEveryRow() {
        for (int i = 0; i < 50; ++i) db_->AppendRow("Points", {{"AcId", 1}, {"InchesAft", 35.0 + i}, {"Weight", 2000.0}});
        db_.reset();
        const QString copy = dir_.filePath("compacted.mdb");
        QFile::remove(copy);
        CompactDatabase(path_, copy, ";LANGID=0x0409;CP=1252;COUNTRY=0");
        auto compacted = Database::Open(copy);
        QCOMPARE(compacted->OpenTable("Points").RecordCount(), 50);
        QFile::remove(copy);
    }
};

QTEST_GUILESS_MAIN(TestDbEngine)
#include "test_db_engine.moc"
