#include "platform/qt/QtData.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace tessel {
namespace {

constexpr QLatin1StringView SqliteScheme{"sqlite:"};
constexpr QLatin1StringView PostgresSchemes[] = {QLatin1StringView{"postgresql://"}, QLatin1StringView{"postgres://"}};
constexpr QLatin1StringView PostgresForm{"postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME"};
constexpr int MaxPort = 65535;

std::string Utf8(const QString& text) { return text.toStdString(); }

[[noreturn]] void Fail(const QString& message) { throw EDatabaseError(Utf8(message)); }

QString Decode(QStringView part) { return QUrl::fromPercentEncoding(part.toUtf8()); }

std::optional<TDatabaseUrl> ParsePostgres(QStringView rest, QString& error) {
  const auto bad = [&](const QString& what) {
    error = QString("bad PostgreSQL URL (expected %1): %2").arg(PostgresForm, what);
    return std::nullopt;
  };
  const qsizetype at = rest.lastIndexOf(u'@');
  if (at <= 0) return bad("no USER@ before the host");
  const QStringView userInfo = rest.left(at);
  const QStringView hostPart = rest.mid(at + 1);
  const qsizetype slash = hostPart.indexOf(u'/');
  if (slash < 0) return bad("no /DBNAME after the host");
  TDatabaseUrl url;
  url.Driver = "QPSQL";
  const qsizetype colon = userInfo.indexOf(u':');
  url.UserName = Decode(colon < 0 ? userInfo : userInfo.left(colon));
  if (colon >= 0) url.Password = Decode(userInfo.mid(colon + 1));
  QStringView host = hostPart.left(slash);
  url.DatabaseName = Decode(hostPart.mid(slash + 1));
  const qsizetype portColon = host.lastIndexOf(u':');
  if (portColon >= 0 && !host.endsWith(u']')) {
    bool ok = false;
    url.Port = host.mid(portColon + 1).toInt(&ok);
    if (!ok || url.Port < 1 || url.Port > MaxPort)
      return bad(
          QString("the port '%1' is not a number from 1 to %2").arg(host.mid(portColon + 1), QString::number(MaxPort)));
    host = host.left(portColon);
  }
  if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
  url.HostName = Decode(host);
  if (url.UserName.isEmpty()) return bad("the user name is empty");
  if (url.HostName.isEmpty()) return bad("the host is empty");
  if (url.DatabaseName.isEmpty()) return bad("the database name is empty");
  return url;
}

// Looks a name up among Names, exactly first, then ignoring case.
std::optional<QString> FindName(const QStringList& names, const QString& name) {
  if (names.contains(name)) return name;
  for (const QString& n : names)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
  return std::nullopt;
}

QStringList FieldNames(const QSqlRecord& record) {
  QStringList names;
  for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
  return names;
}

// The field of Fields named Name, ignoring case, or null.
template <class F>
TField* FindByName(const std::vector<std::unique_ptr<F>>& fields, const std::string& name) {
  const QString wanted = QString::fromStdString(name);
  for (const auto& field : fields)
    if (QString::fromStdString(field->FieldName()).compare(wanted, Qt::CaseInsensitive) == 0) return field.get();
  return nullptr;
}

QString Identifier(const QSqlDatabase& database, const QString& name, QSqlDriver::IdentifierType type) {
  return database.driver()->escapeIdentifier(name, type);
}

}  // namespace

// ---- addresses and connections ---------------------------------------------

QString TDatabaseUrl::Display() const {
  if (Driver == "QSQLITE") return SqliteScheme + DatabaseName;
  QString host = HostName.contains(u'/') ? QString::fromLatin1(QUrl::toPercentEncoding(HostName)) : HostName;
  if (Port > 0) host += ':' + QString::number(Port);
  return QString("postgresql://%1@%2/%3").arg(UserName, host, DatabaseName);
}

std::optional<TDatabaseUrl> ParseDatabaseUrl(const QString& Url, QString& Error) {
  if (Url.startsWith(SqliteScheme)) {
    TDatabaseUrl url;
    url.Driver = "QSQLITE";
    url.DatabaseName = Url.mid(SqliteScheme.size());
    if (url.DatabaseName.isEmpty()) {
      Error = "bad SQLite URL (expected sqlite:PATH or sqlite::memory:): the path is empty";
      return std::nullopt;
    }
    return url;
  }
  for (QLatin1StringView scheme : PostgresSchemes)
    if (Url.startsWith(scheme)) return ParsePostgres(QStringView(Url).mid(scheme.size()), Error);
  Error = QString("bad database URL (expected sqlite:PATH or %1)").arg(PostgresForm);
  return std::nullopt;
}

QSqlDatabase OpenDatabase(const TDatabaseUrl& Url, const QString& ConnectionName, TDatabaseAccess Access) {
  if (!QSqlDatabase::isDriverAvailable(Url.Driver))
    Fail(QString("cannot connect to %1: the Qt SQL driver %2 is not installed%3")
             .arg(Url.Display(), Url.Driver, Url.Driver == "QPSQL" ? " (package libqt6sql6-psql)" : ""));
  const bool sqlite = Url.Driver == "QSQLITE";
  const bool memory = sqlite && Url.DatabaseName == ":memory:";
  if (sqlite && !memory && Access == TDatabaseAccess::ReadOnly && !QFileInfo(Url.DatabaseName).isFile())
    Fail(QString("cannot connect to %1: no such database file").arg(Url.Display()));
  QSqlDatabase database = QSqlDatabase::addDatabase(Url.Driver, ConnectionName);
  database.setDatabaseName(Url.DatabaseName);
  if (!sqlite) {
    database.setUserName(Url.UserName);
    database.setPassword(Url.Password);
    database.setHostName(Url.HostName);
    if (Url.Port > 0) database.setPort(Url.Port);
  } else if (Access == TDatabaseAccess::ReadOnly && !memory) {
    database.setConnectOptions("QSQLITE_OPEN_READONLY");
  }
  if (!database.open()) {
    const QString error = database.lastError().text();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(ConnectionName);
    Fail(QString("cannot connect to %1: %2").arg(Url.Display(), error.trimmed()));
  }
  return database;
}

QString ResolveTable(const QSqlDatabase& Database, const QString& Table) {
  const auto name = FindName(Database.tables(QSql::Tables) + Database.tables(QSql::Views), Table);
  if (!name) Fail(QString("no table '%1' in the database").arg(Table));
  return *name;
}

QString ResolveField(const QSqlDatabase& Database, const QString& Table, const QString& Field) {
  const auto name = FindName(FieldNames(Database.record(Table)), Field);
  if (!name) Fail(QString("table '%1' has no field '%2'").arg(Table, Field));
  return *name;
}

// ---- TQtField --------------------------------------------------------------

bool TQtField::IsLatin1() const {
  const QString text = Value().toString();
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

std::string TQtField::Text() const { return Value().toString().toLatin1().toStdString(); }

// ---- TQtSqlTable -----------------------------------------------------------

// The table model, writing an edited row only where the changed columns and
// the key still hold the values read (optimistic locking): another
// connection's change is never overwritten silently.
class TQtSqlTable::TModel : public QSqlTableModel {
 public:
  using QSqlTableModel::QSqlTableModel;
  // The edited row as it was read, set when editing starts.
  QSqlRecord Original;

 protected:
  bool updateRowInTable(int row, const QSqlRecord& values) override;
};

bool TQtSqlTable::TModel::updateRowInTable(int row, const QSqlRecord& values) {
  const QSqlIndex key = primaryKey();
  QSqlRecord where = Original;
  for (int i = 0; i < where.count(); ++i) {
    const bool isKey = key.isEmpty() || key.contains(where.fieldName(i));
    where.setGenerated(i, isKey || values.isGenerated(where.fieldName(i)));
  }
  QSqlDriver* driver = database().driver();
  const QString update = driver->sqlStatement(QSqlDriver::UpdateStatement, tableName(), values, true);
  const QString condition = driver->sqlStatement(QSqlDriver::WhereStatement, tableName(), where, true);
  if (update.isEmpty() || condition.isEmpty() || row < 0) {
    setLastError(QSqlError("nothing to write", QString(), QSqlError::StatementError));
    return false;
  }
  QSqlQuery query(database());
  if (!query.prepare(update + ' ' + condition)) {
    setLastError(query.lastError());
    return false;
  }
  for (int i = 0; i < values.count(); ++i)
    if (values.isGenerated(i)) query.addBindValue(values.value(i));
  for (int i = 0; i < where.count(); ++i)
    if (where.isGenerated(i) && !where.isNull(i)) query.addBindValue(where.value(i));
  if (!query.exec()) {
    setLastError(query.lastError());
    return false;
  }
  if (query.numRowsAffected() != 1) {
    setLastError(
        QSqlError("the record was changed or deleted by another connection since it was read; "
                  "nothing was written",
                  QString(), QSqlError::TransactionError));
    return false;
  }
  return true;
}

class TQtSqlTable::TTableField : public TQtField {
 public:
  TTableField(TQtSqlTable& Table, std::string FieldName, int Column)
      : TQtField(Table, std::move(FieldName), Column), table_(Table) {}
  QVariant Value() const override {
    if (table_.row_ < 0) return {};
    return table_.model_->data(table_.model_->index(table_.row_, Column()), Qt::EditRole);
  }

 protected:
  void StoreText(const std::string& Value) override {
    if (table_.row_ < 0 ||
        !table_.model_->setData(table_.model_->index(table_.row_, Column()), QString::fromLatin1(Value), Qt::EditRole))
      Fail(QString("cannot store a value in field '%1'").arg(QString::fromStdString(FieldName())));
  }

 private:
  TQtSqlTable& table_;
};

TQtSqlTable::TQtSqlTable(TComponent* AOwner, const QSqlDatabase& Database, const QString& Table)
    : TDataSet(AOwner), model_(std::make_unique<TModel>(nullptr, Database)), table_(Table) {
  model_->setEditStrategy(QSqlTableModel::OnManualSubmit);
}

TQtSqlTable::~TQtSqlTable() {
  if (State() == TDataSetState::dsEdit) model_->revertAll();
  if (Active()) SetActive(false);
}

void TQtSqlTable::Open() {
  if (Active()) return;
  const QString table = ResolveTable(model_->database(), table_);
  model_->setTable(table);
  const QSqlIndex key = model_->primaryKey();
  if (!key.isEmpty()) model_->setSort(model_->fieldIndex(key.fieldName(0)), Qt::AscendingOrder);
  Select();
  fields_.clear();
  const QSqlRecord record = model_->record();
  for (int i = 0; i < record.count(); ++i)
    fields_.push_back(std::make_unique<TTableField>(*this, Utf8(record.fieldName(i)), i));
  row_ = model_->rowCount() > 0 ? 0 : -1;
  SetActive(true);
}

void TQtSqlTable::Close() {
  if (!Active()) return;
  CheckBrowseMode();
  row_ = -1;
  SetActive(false);
  fields_.clear();
}

void TQtSqlTable::Select() {
  if (!model_->select()) Fail(QString("cannot read table '%1': %2").arg(table_, model_->lastError().text()));
}

void TQtSqlTable::FetchUpTo(int Row) {
  while (Row >= model_->rowCount() && model_->canFetchMore()) model_->fetchMore();
}

int TQtSqlTable::RecordCount() {
  if (!Active()) return 0;
  FetchUpTo(std::numeric_limits<int>::max());
  return model_->rowCount();
}

void TQtSqlTable::MoveTo(int Row) {
  if (!Active()) return;
  CheckBrowseMode();
  FetchUpTo(Row);
  const int count = model_->rowCount();
  row_ = count == 0 ? -1 : std::clamp(Row, 0, count - 1);
  RecordMoved();
}

void TQtSqlTable::Refresh() {
  if (!Active()) return;
  CheckBrowseMode();
  Select();
  MoveTo(std::max(row_, 0));
}

QSqlTableModel& TQtSqlTable::Model() { return *model_; }

TField* TQtSqlTable::FindField(const std::string& Name) const { return FindByName(fields_, Name); }

bool TQtSqlTable::CanModify() const { return !readOnly_ && Active() && row_ >= 0; }

void TQtSqlTable::DoEdit() { model_->Original = model_->record(row_); }

void TQtSqlTable::DoPost() {
  if (!model_->submitAll()) {
    const QString error = model_->lastError().text();
    Fail(QString("cannot post to table '%1': %2").arg(table_, error.trimmed()));
  }
  // Submitting reads the table again; make the current row available.
  FetchUpTo(row_);
}

void TQtSqlTable::DoCancel() { model_->revertAll(); }

const TClassInfo TQtSqlTable::ClassInfo{"TQtSqlTable", &TDataSet::ClassInfo, {}, nullptr};

// ---- TQtSqlCursor ----------------------------------------------------------

class TQtSqlCursor::TCursorField : public TQtField {
 public:
  TCursorField(TQtSqlCursor& Cursor, std::string FieldName, int Column)
      : TQtField(Cursor, std::move(FieldName), Column), cursor_(Cursor) {}
  QVariant Value() const override { return cursor_.eof_ ? QVariant() : cursor_.query_.value(Column()); }

 protected:
  void StoreText(const std::string&) override { Fail("a table read from start to end cannot be changed"); }

 private:
  TQtSqlCursor& cursor_;
};

TQtSqlCursor::TQtSqlCursor(TComponent* AOwner, const QSqlDatabase& Database, const QString& Table,
                           const QStringList& Columns, const QString& OrderBy)
    : TDataSet(AOwner), database_(Database), table_(Table), columns_(Columns), orderBy_(OrderBy), query_(Database) {}

TQtSqlCursor::~TQtSqlCursor() {
  if (Active()) SetActive(false);
}

void TQtSqlCursor::Open() {
  if (Active()) return;
  const QString table = ResolveTable(database_, table_);
  QStringList columns;
  for (const QString& column : columns_) columns << ResolveField(database_, table, column);
  if (columns.isEmpty()) columns = FieldNames(database_.record(table));
  QString orderBy = orderBy_.isEmpty() ? QString() : ResolveField(database_, table, orderBy_);
  if (orderBy.isEmpty()) {
    const QSqlIndex key = database_.primaryIndex(table);
    if (!key.isEmpty()) orderBy = key.fieldName(0);
  }
  QStringList selected;
  for (const QString& column : columns) selected << Identifier(database_, column, QSqlDriver::FieldName);
  QString sql =
      QString("SELECT %1 FROM %2").arg(selected.join(", "), Identifier(database_, table, QSqlDriver::TableName));
  if (!orderBy.isEmpty()) sql += " ORDER BY " + Identifier(database_, orderBy, QSqlDriver::FieldName);

  query_ = QSqlQuery(database_);
  query_.setForwardOnly(true);
  if (!query_.exec(sql)) Fail(QString("cannot read table '%1': %2").arg(table, query_.lastError().text().trimmed()));
  fields_.clear();
  for (qsizetype i = 0; i < columns.size(); ++i)
    fields_.push_back(std::make_unique<TCursorField>(*this, Utf8(columns[i]), static_cast<int>(i)));
  recNo_ = 0;
  Fetch();
  SetActive(true);
}

void TQtSqlCursor::Next() {
  if (!Active() || eof_) return;
  Fetch();
  RecordMoved();
}

void TQtSqlCursor::Fetch() {
  eof_ = !query_.next();
  if (!eof_) {
    ++recNo_;
    return;
  }
  if (query_.lastError().isValid())
    Fail(QString("reading table '%1' failed after record %2: %3")
             .arg(table_, QString::number(recNo_), query_.lastError().text().trimmed()));
}

TField* TQtSqlCursor::FindField(const std::string& Name) const { return FindByName(fields_, Name); }

void TQtSqlCursor::DoEdit() { Fail("a table read from start to end cannot be changed"); }

const TClassInfo TQtSqlCursor::ClassInfo{"TQtSqlCursor", &TDataSet::ClassInfo, {}, nullptr};

}  // namespace tessel
