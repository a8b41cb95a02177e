#pragma once
// The database engine: one small RAII layer over SQLite's C API. Nothing
// else in Ballastra calls sqlite3 directly.
//
// Table and field names match without regard to case. Rows read without an
// ordering clause come back in the order they were added. A field declared
// SINGLE is written rounded through float.
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;

// The collation every connection registers for comparing and ordering names
// without regard to case (all letters, not only A to Z). Queries name it;
// columns and indexes never do, so other SQLite tools still read the file.
inline const QString kCaseFreeCollation = QStringLiteral("CASEFREE");

// The engine's error for a table that does not exist.
constexpr int kErrObjectNotFound = 3011;

class DbError : public std::exception {
public:
    DbError(int number, QString description);
    int Number() const { return number_; }
    const QString& Description() const { return description_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    int number_;
    QString description_;
    std::string text_;
};

// One row of a select walked without keeping it (Database::Walk); fields by
// their place in the select. A Null field reads as 0 or an empty text.
class RowView {
public:
    explicit RowView(void* statement) : stmt_(statement) {}
    bool IsNull(int column) const;
    qint64 Long(int column) const;
    double Double(int column) const;
    QString Text(int column) const;

private:
    void* stmt_;
};

// The rows of a select or a whole table, walked forward.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, std::vector<QVariantList> rows, std::vector<qint64> rowIds);

    bool IsEmpty() const { return rows_.empty(); }
    bool Eof() const { return pos_ >= rows_.size(); }
    void MoveNext() { ++pos_; }
    void MoveLast() { pos_ = rows_.empty() ? 0 : rows_.size() - 1; }
    int RecordCount() const { return int(rows_.size()); }

    // Fields of the current row by name, in any letter case. A Null field
    // reads as 0 or an empty text.
    QVariant Field(const QString& name) const;
    double Double(const QString& name) const;
    float Single(const QString& name) const;
    qint32 Long(const QString& name) const;
    QString Text(const QString& name) const;
    // The row's identity, for editing or deleting it (whole tables only).
    qint64 RowId() const;

private:
    int Column(const QString& name) const;

    QStringList columns_;
    std::vector<QVariantList> rows_;
    std::vector<qint64> rowIds_;
    std::size_t pos_ = 0;
};

using FieldValues = std::vector<std::pair<QString, QVariant>>;

enum class FieldType { Long, Boolean, Double, Single, Text };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Long;
    int size = 0; // text fields
    bool autoIncrement = false;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
};

class Transaction;

class Database {
public:
    // Opens an existing file and reads its schema; with the full check (every
    // page, every index against its table), a damaged file fails here and not
    // at its first query.
    enum class Scan { Full, SchemaOnly };
    static std::unique_ptr<Database> Open(const QString& path, Scan scan = Scan::Full);
    // Creates a new, empty database file; fails when the file exists.
    static std::unique_ptr<Database> Create(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A select statement with optional bound parameters.
    Recordset Select(const QString& sql, const QVariantList& params = {}) const;
    // A whole table by name, in stored order; error 3011 when it is missing.
    Recordset OpenTable(const QString& table) const;
    // Touches a table without reading its rows: error 3011 when it is
    // missing, the engine's own error when it cannot be opened for reading
    // (a module it needs is missing).
    void ProbeTable(const QString& table) const;
    // A delete or update statement with optional bound parameters.
    void Execute(const QString& sql, const QVariantList& params = {});
    // A select whose rows are handed over one at a time and not kept: the
    // read of whole tables, which a Recordset would hold in memory at once.
    void Walk(const QString& sql, const std::function<void(const RowView&)>& row) const;
    // Called every `steps` steps of the engine while a statement runs, so
    // that a window can repaint during a long write. The handler must not
    // use this connection. An empty handler ends the calls.
    void SetProgressHandler(std::function<void()> handler, int steps = 200000);

    // Appends a row and answers its autonumber (the row id).
    qint64 AppendRow(const QString& table, const FieldValues& fields);
    void EditRow(const QString& table, qint64 rowId, const FieldValues& fields);
    void DeleteRow(const QString& table, qint64 rowId);

    // Answered from the names of the file's tables and indexes, read once
    // per connection and kept by the connection's own CREATE and DROP.
    bool TableExists(const QString& table) const;
    bool IndexExists(const QString& index) const;
    bool FieldExists(const QString& table, const QString& field) const;
    void CreateTable(const TableDef& def);

    Transaction BeginTransaction();

    // Rows inserted, updated or deleted through this connection so far: a
    // reader that saw the same count (and Serial) has seen no change.
    qint64 ChangeCount() const;
    // Unique for each connection of this process.
    quint64 Serial() const { return serial_; }

    // Called whenever an operation fails because the file is damaged
    // (engine errors 11 and 26), before the error is thrown.
    void SetDamageHandler(std::function<void()> handler) { onDamage_ = std::move(handler); }

private:
    // Runs an operation, telling the damage handler when it fails on damage.
    template <class Operation> auto Noting(Operation operation) const -> decltype(operation());
    explicit Database(sqlite3* handle);
    FieldValues StoredAsDeclared(const QString& table, const FieldValues& fields) const;
    QHash<QString, QString> DeclaredTypes(const QString& table) const;
    [[noreturn]] void Fail() const;
    // The names of the schema's tables and indexes, folded as the engine
    // folds them (A to Z only); read at the first question about them.
    const QSet<QString>& SchemaNames(const QString& type) const;
    // The next question reads the names again: the schema changed, or a
    // change of it may have been rolled back.
    void ForgetSchemaNames() const { schemaNames_.reset(); }

    sqlite3* db_;
    mutable std::optional<QHash<QString, QSet<QString>>> schemaNames_; // by type
    quint64 serial_;
    std::function<void()> onDamage_;
    std::function<void()> onProgress_;
    friend class Transaction;
};

// Rolls back in its destructor unless committed: a write of several
// statements is all or nothing. Begun inside another one, it is a savepoint
// that the outer transaction commits or rolls back with the rest.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database* db_;
    bool nested_ = false;
};

// Ids the program holds, as the list of an IN clause: "3,5,8".
QString IdList(const QVector<qint32>& ids);

// An optional figure as a field's value (NULL when absent), and back.
QVariant Nullable(const std::optional<double>& value);
std::optional<double> OptionalNumber(const Recordset& rs, const QString& field);

// Compacts a database file that is not open into a new file, which repairs
// what the engine can read. The collating order is accepted for the callers'
// sake; SQLite files carry none. Throws DbError; never leaves a partial copy.
void CompactDatabase(const QString& source, const QString& target,
                     const QString& collatingOrder = {});
