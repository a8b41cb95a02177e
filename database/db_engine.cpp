#include "database/db_engine.h"

#include "salvage/salvage.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <sqlite3.h>

namespace {
// Quotes a table or field name the program itself holds.
QString Quoted(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// A table or index name as the engine matches it: A to Z folded, nothing else.
QString FoldedName(const QString& name) {
    QString folded = name;
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

// Whether a statement creates, drops or alters a table, an index, a view
// or a trigger.
bool ChangesSchema(const QString& sql) {
    const QString start = sql.trimmed().left(6);
    for (const char* verb : {"CREATE", "DROP", "ALTER"})
        if (start.startsWith(QLatin1String(verb), Qt::CaseInsensitive)) return true;
    return false;
}

DbError ErrorOf(sqlite3* db, int rc) {
    const QString text =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    return DbError(rc & 0xff, text);
}

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) : db_(db) {
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, &tail);
        if (rc != SQLITE_OK) throw ErrorOf(db, rc);
        if (tail && QByteArray(tail).trimmed().size() > 0)
            throw DbError(SQLITE_ERROR, QStringLiteral("Only one statement may be run at a time"));
        if (!stmt_) throw DbError(SQLITE_ERROR, QStringLiteral("Empty statement"));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(const QVariantList& params) {
        for (int i = 0; i < params.size(); ++i) BindOne(i + 1, params[i]);
    }

    void BindOne(int index, const QVariant& v) {
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt_, index);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::Long:
                rc = sqlite3_bind_int64(stmt_, index, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt_, index, v.toDouble());
                break;
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()),
                                       SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) throw ErrorOf(db_, rc);
    }

    // Steps once; true while a row is available.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw ErrorOf(db_, rc);
    }

    void Run() {
        while (Step()) {
        }
    }

    sqlite3_stmt* Handle() const { return stmt_; }
    int ColumnCount() const { return sqlite3_column_count(stmt_); }
    QString ColumnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

    QVariant Value(int i) const { return ValueOf(stmt_, i); }

    static QVariant ValueOf(sqlite3_stmt* stmt_, int i) {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, i));
        case SQLITE_TEXT:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                  sqlite3_column_bytes(stmt_, i)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                       sqlite3_column_bytes(stmt_, i)));
        default:
            return QVariant();
        }
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

Recordset ReadAll(sqlite3* db, const QString& sql, const QVariantList& params, bool withRowId) {
    Statement st(db, sql);
    st.Bind(params);
    QStringList columns;
    const int first = withRowId ? 1 : 0;
    for (int i = first; i < st.ColumnCount(); ++i) columns << st.ColumnName(i);
    std::vector<QVariantList> rows;
    std::vector<qint64> ids;
    while (st.Step()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = first; i < st.ColumnCount(); ++i) row << st.Value(i);
        rows.push_back(std::move(row));
        if (withRowId) ids.push_back(st.Value(0).toLongLong());
    }
    return Recordset(columns, std::move(rows), std::move(ids));
}

void ExecPlain(sqlite3* db, const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw DbError(rc & 0xff, text);
    }
}
} // namespace

DbError::DbError(int number, QString description)
    : number_(number), description_(std::move(description)),
      text_(QStringLiteral("%1: %2").arg(number_).arg(description_).toStdString()) {}

// A row walked reads its fields as a Recordset's would: numbers stored as
// numbers at once, anything else through the same QVariant.
bool RowView::IsNull(int column) const {
    return sqlite3_column_type(static_cast<sqlite3_stmt*>(stmt_), column) == SQLITE_NULL;
}

qint64 RowView::Long(int column) const {
    auto* st = static_cast<sqlite3_stmt*>(stmt_);
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(st, column);
    case SQLITE_NULL:
        return 0;
    default:
        return Statement::ValueOf(st, column).toLongLong();
    }
}

double RowView::Double(int column) const {
    auto* st = static_cast<sqlite3_stmt*>(stmt_);
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, column);
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(st, column));
    case SQLITE_NULL:
        return 0.0;
    default:
        return Statement::ValueOf(st, column).toDouble();
    }
}

QString RowView::Text(int column) const {
    auto* st = static_cast<sqlite3_stmt*>(stmt_);
    if (sqlite3_column_type(st, column) == SQLITE_TEXT)
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                                 sqlite3_column_bytes(st, column));
    const QVariant v = Statement::ValueOf(st, column);
    return v.isNull() ? QString() : v.toString();
}

Recordset::Recordset(QStringList columns, std::vector<QVariantList> rows,
                     std::vector<qint64> rowIds)
    : columns_(std::move(columns)), rows_(std::move(rows)), rowIds_(std::move(rowIds)) {}

int Recordset::Column(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::Field(const QString& name) const {
    const int c = Column(name);
    if (c < 0)
        throw DbError(3265, QStringLiteral("Item not found in this collection: %1").arg(name));
    if (Eof()) throw DbError(3021, QStringLiteral("No current record"));
    return rows_[pos_][c];
}

double Recordset::Double(const QString& name) const {
    const QVariant v = Field(name);
    return v.isNull() ? 0.0 : v.toDouble();
}

float Recordset::Single(const QString& name) const { return static_cast<float>(Double(name)); }

qint32 Recordset::Long(const QString& name) const {
    const QVariant v = Field(name);
    return v.isNull() ? 0 : qint32(v.toLongLong());
}

QString Recordset::Text(const QString& name) const {
    const QVariant v = Field(name);
    return v.isNull() ? QString() : v.toString();
}

qint64 Recordset::RowId() const {
    if (Eof() || rowIds_.empty()) throw DbError(3021, QStringLiteral("No current record"));
    return rowIds_[pos_];
}

namespace {
std::atomic<quint64> gNextSerial{1};
}

Database::Database(sqlite3* handle) : db_(handle), serial_(gNextSerial++) {}

qint64 Database::ChangeCount() const { return sqlite3_total_changes64(db_); }

Database::~Database() { sqlite3_close_v2(db_); }

namespace {
// Where each ASCII character falls in English order when case is ignored
// (a and A share a place; 0: a control character, which the order skips):
// blanks, punctuation and symbols, digits, then letters. It is the order of
// the collator below for the user's language when that is English, written
// out so that ordinary names are compared without loading the collator's
// data, which costs about 2 MB and 2 ms at every start.
constexpr unsigned char kEnglishAsciiPlace[128] = {
    0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  2,  3,  4,  5,  0,  0,  //
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    6,  12, 16, 28, 38, 29, 27, 15, 17, 18, 24, 32, 9,  8,  14, 25, //  !"#$%&'()*+,-./
    39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 11, 10, 33, 34, 35, 13, // 0-9 :;<=>?
    23, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, // @A-O
    64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 19, 26, 20, 31, 7,  // P-Z [\]^_
    30, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, // `a-o
    64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 21, 36, 22, 37, 0,  // p-z {|}~
};

bool IsAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
}

// Two ASCII texts in English order ignoring case: place by place, control
// characters skipped; a text that is the start of the other comes first,
// and an empty text before all others, as the collator has it.
int CompareAsciiInEnglish(QStringView left, QStringView right) {
    if (left.isEmpty() || right.isEmpty()) return right.isEmpty() - left.isEmpty();
    auto l = left.begin(), r = right.begin();
    for (;;) {
        while (l != left.end() && kEnglishAsciiPlace[l->unicode()] == 0) ++l;
        while (r != right.end() && kEnglishAsciiPlace[r->unicode()] == 0) ++r;
        if (l == left.end() || r == right.end()) return (r == right.end()) - (l == left.end());
        const int order = kEnglishAsciiPlace[l->unicode()] - kEnglishAsciiPlace[r->unicode()];
        if (order != 0) return order < 0 ? -1 : 1;
        ++l;
        ++r;
    }
}

// The C locale has no collation of its own (Qt then compares code points);
// English order is what a reader expects there.
QLocale CollationLocale() {
    const QLocale user;
    return user.language() == QLocale::C ? QLocale(QLocale::English) : user;
}

// Names compared or ordered without regard to case: every letter folds, not
// only A to Z, and the order is the one a reader of the user's language expects.
int CompareIgnoringCase(void*, int lengthA, const void* a, int lengthB, const void* b) {
    static const bool english = CollationLocale().language() == QLocale::English;
    const QStringView left(static_cast<const char16_t*>(a), lengthA / 2);
    const QStringView right(static_cast<const char16_t*>(b), lengthB / 2);
    if (english && IsAscii(left) && IsAscii(right)) return CompareAsciiInEnglish(left, right);
    static const QCollator collator = [] {
        QCollator c(CollationLocale());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    const int order = collator.compare(left, right);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

sqlite3* OpenHandle(const QString& path, int flags) {
    sqlite3* handle = nullptr;
    // A connection of this program is used by the thread that opened it
    // alone (the background check opens its own): the engine need not lock
    // the connection at every call, which a read of many rows makes often.
    const int rc = OpenConnection(path, flags | SQLITE_OPEN_NOMUTEX, &handle);
    if (rc != SQLITE_OK) {
        DbError error = ErrorOf(handle, rc);
        sqlite3_close_v2(handle);
        throw error;
    }
    const QByteArray collation = kCaseFreeCollation.toLatin1();
    sqlite3_create_collation_v2(handle, collation.constData(), SQLITE_UTF16_ALIGNED, nullptr,
                                CompareIgnoringCase, nullptr);
    return handle;
}
} // namespace

std::unique_ptr<Database> Database::Open(const QString& path, Scan scan) {
    std::unique_ptr<Database> db(new Database(OpenHandle(path, SQLITE_OPEN_READWRITE)));
    if (scan == Scan::SchemaOnly) {
        // Reading the names reads the schema, and answers every later
        // question about a table's existence.
        db->SchemaNames(QStringLiteral("table"));
        return db;
    }
    // Reading the schema and checking the pages, and every index against its
    // table, makes a damaged file fail now: a damaged index would otherwise
    // hide rows from the lookups that use it.
    const Recordset check = db->Select(QStringLiteral("PRAGMA integrity_check(1)"));
    const QString verdict =
        check.IsEmpty() ? QString() : check.Text(QStringLiteral("integrity_check"));
    if (verdict != QLatin1String("ok"))
        throw DbError(SQLITE_CORRUPT,
                      QStringLiteral("The database file is damaged: %1").arg(verdict));
    return db;
}

std::unique_ptr<Database> Database::Create(const QString& path) {
    if (QFile::exists(path))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("The file '%1' already exists").arg(path));
    return std::unique_ptr<Database>(
        new Database(OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)));
}

template <class Operation>
auto Database::Noting(Operation operation) const -> decltype(operation()) {
    try {
        return operation();
    } catch (const DbError& e) {
        if (onDamage_ && IsDamageError(e.Number())) onDamage_();
        throw;
    }
}

Recordset Database::Select(const QString& sql, const QVariantList& params) const {
    return Noting([&] { return ReadAll(db_, sql, params, false); });
}

Recordset Database::OpenTable(const QString& table) const {
    if (!TableExists(table))
        throw DbError(kErrObjectNotFound,
                      QStringLiteral("Could not find the table '%1'.").arg(table));
    return Noting([&] {
        return ReadAll(db_,
                       QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(Quoted(table)),
                       {}, true);
    });
}

// Preparing a read of the table opens it (a virtual table's module, the
// columns of a view) without reading a row: the rows are read by the
// statements that need them, once.
void Database::ProbeTable(const QString& table) const {
    if (!TableExists(table))
        throw DbError(kErrObjectNotFound,
                      QStringLiteral("Could not find the table '%1'.").arg(table));
    Noting([&] {
        const Statement opened(db_, QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(Quoted(table)));
    });
}

void Database::Execute(const QString& sql, const QVariantList& params) {
    Noting([&] {
        Statement st(db_, sql);
        st.Bind(params);
        st.Run();
    });
    if (ChangesSchema(sql)) ForgetSchemaNames();
}

void Database::Walk(const QString& sql, const std::function<void(const RowView&)>& row) const {
    Noting([&] {
        Statement st(db_, sql);
        const RowView view(st.Handle());
        while (st.Step()) row(view);
    });
}

namespace {
int CallProgress(void* handler) {
    (*static_cast<std::function<void()>*>(handler))();
    return 0; // never interrupts the statement
}
} // namespace

void Database::SetProgressHandler(std::function<void()> handler, int steps) {
    onProgress_ = std::move(handler);
    if (onProgress_)
        sqlite3_progress_handler(db_, steps, &CallProgress, &onProgress_);
    else
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

QHash<QString, QString> Database::DeclaredTypes(const QString& table) const {
    QHash<QString, QString> types;
    const Recordset info =
        Select(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    for (Recordset r = info; !r.Eof(); r.MoveNext())
        types.insert(r.Text("name").toLower(), r.Text("type").toUpper());
    return types;
}

// Long and Single fields keep what their type can hold, as the schema says.
FieldValues Database::StoredAsDeclared(const QString& table, const FieldValues& fields) const {
    const QHash<QString, QString> types = DeclaredTypes(table);
    FieldValues out = fields;
    for (auto& [name, value] : out) {
        if (value.isNull() || value.typeId() != QMetaType::Double) continue;
        const QString type = types.value(name.toLower());
        if (type == QLatin1String("SINGLE"))
            value = static_cast<double>(static_cast<float>(value.toDouble()));
        else if (type == QLatin1String("LONG") && std::isfinite(value.toDouble()))
            value = static_cast<qint64>(std::nearbyint(value.toDouble())); // halves to even
    }
    return out;
}

qint64 Database::AppendRow(const QString& table, const FieldValues& fields) {
    const FieldValues values = StoredAsDeclared(table, fields);
    QStringList names, marks;
    QVariantList params;
    for (const auto& [name, value] : values) {
        names << Quoted(name);
        marks << QStringLiteral("?");
        params << value;
    }
    const QString sql =
        names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quoted(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(Quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    Execute(sql, params);
    return sqlite3_last_insert_rowid(db_);
}

void Database::EditRow(const QString& table, qint64 rowId, const FieldValues& fields) {
    const FieldValues values = StoredAsDeclared(table, fields);
    QStringList sets;
    QVariantList params;
    for (const auto& [name, value] : values) {
        sets << Quoted(name) + QStringLiteral(" = ?");
        params << value;
    }
    params << rowId;
    Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                .arg(Quoted(table), sets.join(QLatin1Char(','))),
            params);
}

void Database::DeleteRow(const QString& table, qint64 rowId) {
    Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Quoted(table)), {rowId});
}

const QSet<QString>& Database::SchemaNames(const QString& type) const {
    if (!schemaNames_) {
        QHash<QString, QSet<QString>> names;
        for (Recordset rs = Select(QStringLiteral("SELECT type, name FROM sqlite_schema"));
             !rs.Eof(); rs.MoveNext())
            names[rs.Text(QStringLiteral("type"))].insert(
                FoldedName(rs.Text(QStringLiteral("name"))));
        schemaNames_ = std::move(names);
    }
    static const QSet<QString> none;
    const auto found = schemaNames_->constFind(type);
    return found == schemaNames_->cend() ? none : *found;
}

bool Database::TableExists(const QString& table) const {
    return SchemaNames(QStringLiteral("table")).contains(FoldedName(table));
}

bool Database::IndexExists(const QString& index) const {
    return SchemaNames(QStringLiteral("index")).contains(FoldedName(index));
}

bool Database::FieldExists(const QString& table, const QString& field) const {
    const Recordset info =
        Select(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
               {table, field});
    return !info.IsEmpty();
}

static QString FieldDeclaration(const FieldDef& field) {
    if (field.autoIncrement)
        return Quoted(field.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString type;
    switch (field.type) {
    case FieldType::Long:
        type = QStringLiteral("LONG");
        break;
    case FieldType::Boolean:
        type = QStringLiteral("BOOLEAN");
        break;
    case FieldType::Double:
        type = QStringLiteral("DOUBLE");
        break;
    case FieldType::Single:
        type = QStringLiteral("SINGLE");
        break;
    case FieldType::Text:
        type = QStringLiteral("TEXT(%1)").arg(field.size > 0 ? field.size : 255);
        break;
    }
    return Quoted(field.name) + QLatin1Char(' ') + type;
}

void Database::CreateTable(const TableDef& def) {
    QStringList columns;
    for (const FieldDef& f : def.fields) columns << FieldDeclaration(f);
    Execute(QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(Quoted(def.name), columns.join(QStringLiteral(", "))));
}

Transaction Database::BeginTransaction() { return Transaction(*this); }

// Inside another transaction a transaction is a savepoint of it: a store
// function that is all or nothing on its own is also part of a larger write.
Transaction::Transaction(Database& db) : db_(&db), nested_(sqlite3_get_autocommit(db.db_) == 0) {
    // A file the engine opened read-only (a read-only file or file system)
    // never takes the write lock: a transaction there that writes nothing
    // still commits, and a write in it fails as before.
    const bool readOnly = sqlite3_db_readonly(db.db_, "main") == 1;
    db.Noting([&] {
        ExecPlain(db.db_, nested_ ? "SAVEPOINT part" : readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
    });
}

Transaction::Transaction(Transaction&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), nested_(other.nested_) {}

Transaction::~Transaction() {
    if (!db_) return;
    // A table created or dropped inside is undone with the rest.
    db_->ForgetSchemaNames();
    sqlite3_exec(db_->db_, nested_ ? "ROLLBACK TO part; RELEASE part" : "ROLLBACK", nullptr,
                 nullptr, nullptr);
}

void Transaction::Commit() {
    db_->Noting([this] { ExecPlain(db_->db_, nested_ ? "RELEASE part" : "COMMIT"); });
    db_ = nullptr;
}

QVariant Nullable(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

std::optional<double> OptionalNumber(const Recordset& rs, const QString& field) {
    const QVariant value = rs.Field(field);
    if (value.isNull()) return std::nullopt;
    return value.toDouble();
}

QString IdList(const QVector<qint32>& ids) {
    QString list;
    for (qint32 id : ids) {
        if (!list.isEmpty()) list += QLatin1Char(',');
        list += QString::number(id);
    }
    return list;
}

void CompactDatabase(const QString& source, const QString& target, const QString&) {
    sqlite3* handle = OpenHandle(source, SQLITE_OPEN_READONLY);
    const bool targetExisted = QFile::exists(target);
    try {
        Statement st(handle, QStringLiteral("VACUUM INTO ?"));
        st.Bind({target});
        st.Run();
    } catch (const DbError&) {
        sqlite3_close_v2(handle);
        if (!targetExisted) QFile::remove(target);
        throw;
    }
    sqlite3_close_v2(handle);
}
