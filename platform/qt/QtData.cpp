#include "platform/qt/QtData.h"

#include <libpq-fe.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace tessel {
namespace {

constexpr QLatin1StringView SqliteScheme{"sqlite:"};
constexpr QLatin1StringView PostgresSchemes[] = {QLatin1StringView{"postgresql://"}, QLatin1StringView{"postgres://"}};
constexpr QLatin1StringView PostgresForm{"postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME"};
constexpr int MaxPort = 65535;

// libpq settings a URL's query may give; the values of the secret ones are
// never shown (Display shows no setting at all).
constexpr QLatin1StringView UrlSettings[] = {
    QLatin1StringView{"sslmode"},          QLatin1StringView{"sslrootcert"},
    QLatin1StringView{"sslcert"},          QLatin1StringView{"sslkey"},
    QLatin1StringView{"sslcrl"},           QLatin1StringView{"sslpassword"},
    QLatin1StringView{"application_name"}, QLatin1StringView{"target_session_attrs"},
    QLatin1StringView{"service"},          QLatin1StringView{"passfile"}};

// SQLite's primary result codes that say why a file cannot be read.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteIoError = 10;
constexpr int SqliteCannotOpen = 14;
constexpr int SqliteNotADatabase = 26;
constexpr int SqlitePrimaryCodeMask = 0xFF;

std::string Utf8(const QString& text) { return text.toStdString(); }

// Messages are composed of our own words and outside text already escaped.
[[noreturn]] void Fail(const QString& message) { throw EDatabaseError(Utf8(message)); }
[[noreturn]] void FailUnavailable(const QString& message) { throw EDatabaseUnavailable(Utf8(message)); }

QString Decode(QStringView part) { return QUrl::fromPercentEncoding(part.toUtf8()); }

QString Escaped(const QString& text) { return EscapeForMessage(text); }

// The query's NAME=VALUE settings: the password, or libpq settings.
bool ParseUrlQuery(QStringView query, TDatabaseUrl& url, QString& problem) {
  for (QStringView item : query.split(u'&', Qt::SkipEmptyParts)) {
    const qsizetype equals = item.indexOf(u'=');
    const QString name = Decode(equals < 0 ? item : item.left(equals));
    const QString value = equals < 0 ? QString() : Decode(item.mid(equals + 1));
    if (name == "password") {
      url.Password = value;
      continue;
    }
    if (std::find(std::begin(UrlSettings), std::end(UrlSettings), name) == std::end(UrlSettings)) {
      problem = QString("the setting '%1' is not one of password, %2").arg(Escaped(name), [] {
        QStringList names;
        for (QLatin1StringView n : UrlSettings) names << n;
        return names.join(", ");
      }());
      return false;
    }
    // Qt passes settings on separated by ';' and the value must not hold one.
    if (value.contains(u';') || value.contains(QChar(0))) {
      problem = QString("the value of '%1' holds a ';' or a NUL").arg(name);
      return false;
    }
    url.Settings.append({name, value});
  }
  return true;
}

std::optional<TDatabaseUrl> ParsePostgres(QStringView rest, QString& error) {
  const auto bad = [&](const QString& what) {
    error = QString("bad PostgreSQL URL (expected %1): %2").arg(PostgresForm, what);
    return std::nullopt;
  };
  TDatabaseUrl url;
  const qsizetype question = rest.indexOf(u'?');
  if (question >= 0) {
    QString problem;
    if (!ParseUrlQuery(rest.mid(question + 1), url, problem)) return bad(problem);
    rest = rest.left(question);
  }
  const qsizetype at = rest.lastIndexOf(u'@');
  if (at <= 0) return bad("no USER@ before the host");
  const QStringView userInfo = rest.left(at);
  const QStringView hostPart = rest.mid(at + 1);
  const qsizetype slash = hostPart.indexOf(u'/');
  if (slash < 0) return bad("no /DBNAME after the host");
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
      return bad(QString("the port '%1' is not a number from 1 to %2")
                     .arg(Escaped(host.mid(portColon + 1).toString()), QString::number(MaxPort)));
    host = host.left(portColon);
  }
  if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
  url.HostName = Decode(host);
  if (url.UserName.isEmpty()) return bad("the user name is empty");
  if (url.HostName.isEmpty()) return bad("the host is empty");
  if (url.DatabaseName.isEmpty()) return bad("the database name is empty");
  return url;
}

// The position of Name among Names, exactly first, then ignoring case.
std::optional<qsizetype> FindName(const QStringList& names, const QString& name) {
  if (const qsizetype exact = names.indexOf(name); exact >= 0) return exact;
  for (qsizetype i = 0; i < names.size(); ++i)
    if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return std::nullopt;
}

// The field of Fields named Name, ignoring case, or null.
template <class F>
TField* FindByName(const std::vector<std::unique_ptr<F>>& fields, const std::string& name) {
  const QString wanted = QString::fromStdString(name);
  for (const auto& field : fields)
    if (QString::fromStdString(field->FieldName()).compare(wanted, Qt::CaseInsensitive) == 0) return field.get();
  return nullptr;
}

bool IsSqlite(const QSqlDatabase& database) { return database.driverName() == "QSQLITE"; }
bool IsPostgres(const QSqlDatabase& database) { return database.driverName() == "QPSQL"; }

// Fails with the database's reason; a SQLite file that is locked, cannot be
// read or is not a database is named as such.
[[noreturn]] void FailQuery(const QSqlDatabase& database, const QSqlError& error, const QString& doing) {
  const QString reason = Escaped(error.text().trimmed());
  if (IsSqlite(database)) {
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known) & SqlitePrimaryCodeMask;
    const QString file = Escaped(database.databaseName());
    if (known && (code == SqliteBusy || code == SqliteLocked))
      FailUnavailable(
          QString("cannot %1: the database file %2 is locked by another program (%3)").arg(doing, file, reason));
    if (known && code == SqliteNotADatabase) Fail(QString("cannot %1: %2 is not a SQLite database").arg(doing, file));
    if (known && (code == SqliteCannotOpen || code == SqliteIoError))
      FailUnavailable(QString("cannot %1: the database file %2 or its -wal or -shm file cannot be read (%3)")
                          .arg(doing, file, reason));
  }
  Fail(QString("cannot %1: %2").arg(doing, reason));
}

// Runs a statement whose only outside values are bound parameters.
QSqlQuery RunBound(const QSqlDatabase& database, const QString& sql, const QVariantList& values, const QString& doing) {
  QSqlQuery query(database);
  query.setForwardOnly(true);
  if (!query.prepare(sql)) FailQuery(database, query.lastError(), doing);
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) FailQuery(database, query.lastError(), doing);
  return query;
}

// A table found in the catalogue: its name, quoted name and (PostgreSQL) oid.
struct TTableRef {
  QString Name;
  QString Sql;
  QVariant Oid;
};

std::optional<TTableRef> FindSqliteTable(const QSqlDatabase& database, const QString& table) {
  QSqlQuery query = RunBound(database,
                             "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE "
                             "'sqlite\\_%' ESCAPE '\\' UNION ALL SELECT name FROM sqlite_temp_master WHERE type IN "
                             "('table', 'view')",
                             {}, "read the list of tables");
  QStringList names;
  while (query.next()) names << query.value(0).toString();
  const auto found = FindName(names, table);
  if (!found) return std::nullopt;
  return TTableRef{names[*found], QuoteIdentifier(names[*found]), {}};
}

// Tables on the search path go by their names, any table by SCHEMA.NAME.
std::optional<TTableRef> FindPostgresTable(const QSqlDatabase& database, const QString& table) {
  QSqlQuery query = RunBound(database,
                             "SELECT c.oid::bigint, n.nspname, c.relname, pg_catalog.pg_table_is_visible(c.oid) "
                             "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f') AND n.nspname <> 'information_schema' "
                             "AND n.nspname NOT LIKE 'pg\\_%' ORDER BY 4 DESC, 2, 3",
                             {}, "read the list of tables");
  QStringList names;
  std::vector<TTableRef> refs;
  while (query.next()) {
    const QString schema = query.value(1).toString();
    const QString name = query.value(2).toString();
    const TTableRef qualified{schema + '.' + name, QuoteIdentifier(schema) + '.' + QuoteIdentifier(name),
                              query.value(0)};
    if (query.value(3).toBool()) {
      names << name;
      refs.push_back({name, qualified.Sql, qualified.Oid});
    }
    names << qualified.Name;
    refs.push_back(qualified);
  }
  const auto found = FindName(names, table);
  if (!found) return std::nullopt;
  return refs[static_cast<std::size_t>(*found)];
}

// The table's columns in table order with their positions in the primary
// key (0: not in it).
std::vector<std::pair<QString, int>> ReadColumns(const QSqlDatabase& database, const TTableRef& table) {
  const QString doing = QString("read the columns of table '%1'").arg(Escaped(table.Name));
  QSqlQuery query =
      IsPostgres(database)
          ? RunBound(database,
                     "SELECT a.attname, COALESCE(array_position(i.indkey::int2[], a.attnum) - "
                     "array_lower(i.indkey::int2[], 1) + 1, 0) "
                     "FROM pg_catalog.pg_attribute a LEFT JOIN pg_catalog.pg_index i "
                     "ON i.indrelid = a.attrelid AND i.indisprimary "
                     "WHERE a.attrelid = ? AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
                     {table.Oid}, doing)
          : RunBound(database, "SELECT name, pk FROM pragma_table_info(?) ORDER BY cid", {table.Name}, doing);
  std::vector<std::pair<QString, int>> columns;
  while (query.next()) columns.emplace_back(query.value(0).toString(), query.value(1).toInt());
  return columns;
}

// The position of Column in the schema, or a failure naming it.
QString SchemaColumn(const TTableSchema& schema, const QString& column) {
  const auto found = FindName(schema.Columns, column);
  if (!found) Fail(QString("table '%1' has no field '%2'").arg(Escaped(schema.Name), Escaped(column)));
  return schema.Columns[*found];
}

// The length of the valid UTF-8 sequence that starts Bytes at I, 0 when the
// byte there starts none.
int Utf8SequenceLength(const QByteArray& bytes, qsizetype i) {
  const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = at(i);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80;  // the second byte's range excludes overlong forms and surrogates
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return 0;
  }
  if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high) return 0;
  for (int k = 2; k < length; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return length;
}

}  // namespace

// ---- names, messages and the schema ----------------------------------------

QString QuoteIdentifier(const QString& Name) {
  QString quoted = Name;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

QString EscapeForMessage(const QString& Text) {
  QString escaped;
  escaped.reserve(Text.size());
  for (QChar c : Text) {
    const char16_t u = c.unicode();
    if (u == u'\\')
      escaped += QStringLiteral("\\\\");
    else if (u == u'\n')
      escaped += QStringLiteral("\\n");
    else if (u == u'\r')
      escaped += QStringLiteral("\\r");
    else if (u == u'\t')
      escaped += QStringLiteral("\\t");
    else if (u < 0x20 || u == 0x7F)
      escaped += QString::asprintf("\\x%02x", static_cast<unsigned>(u));
    else if (u >= 0x80 && u <= 0x9F)
      escaped += QString::asprintf("\\u%04x", static_cast<unsigned>(u));
    else
      escaped += c;
  }
  return escaped;
}

QString EscapeForMessage(const QByteArray& Bytes) {
  QString escaped;
  for (qsizetype i = 0; i < Bytes.size();) {
    const int length = Utf8SequenceLength(Bytes, i);
    if (length == 0) {
      escaped += QString::asprintf("\\x%02x", static_cast<unsigned char>(Bytes[i]));
      ++i;
      continue;
    }
    escaped += EscapeForMessage(QString::fromUtf8(Bytes.constData() + i, length));
    i += length;
  }
  return escaped;
}

TTableSchema ReadTableSchema(const QSqlDatabase& Database, const QString& Table) {
  const auto table = IsPostgres(Database) ? FindPostgresTable(Database, Table) : FindSqliteTable(Database, Table);
  if (!table) Fail(QString("no table '%1' in the database").arg(Escaped(Table)));
  TTableSchema schema{table->Name, table->Sql, {}, {}};
  std::vector<std::pair<int, QString>> key;
  for (const auto& [name, position] : ReadColumns(Database, *table)) {
    schema.Columns << name;
    if (position > 0) key.emplace_back(position, name);
  }
  std::sort(key.begin(), key.end());
  for (const auto& entry : key) schema.Key << entry.second;
  return schema;
}

QString ResolveTable(const QSqlDatabase& Database, const QString& Table) {
  return ReadTableSchema(Database, Table).Name;
}

QString ResolveField(const QSqlDatabase& Database, const QString& Table, const QString& Field) {
  return SchemaColumn(ReadTableSchema(Database, Table), Field);
}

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

namespace {

// A libpq setting as Qt passes it on: NAME='VALUE' with \ and ' escaped.
QString LibpqSetting(const QString& name, QString value) {
  value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
  return name + "='" + value + '\'';
}

QString ConnectOptions(const TDatabaseUrl& url, TDatabaseAccess access, int timeoutSeconds) {
  constexpr int MillisecondsPerSecond = 1000;
  QStringList options;
  if (url.Driver == "QSQLITE") {
    if (access == TDatabaseAccess::ReadOnly && url.DatabaseName != ":memory:") options << "QSQLITE_OPEN_READONLY";
    if (timeoutSeconds > 0) options << QString("QSQLITE_BUSY_TIMEOUT=%1").arg(timeoutSeconds * MillisecondsPerSecond);
  } else {
    for (const auto& [name, value] : url.Settings) options << LibpqSetting(name, value);
    if (timeoutSeconds > 0) options << QString("connect_timeout=%1").arg(timeoutSeconds);
  }
  return options.join(u';');
}

}  // namespace

QSqlDatabase OpenDatabase(const TDatabaseUrl& Url, const QString& ConnectionName, TDatabaseAccess Access,
                          int TimeoutSeconds) {
  const QString address = Escaped(Url.Display());
  if (!QSqlDatabase::isDriverAvailable(Url.Driver))
    Fail(QString("cannot connect to %1: the Qt SQL driver %2 is not installed%3")
             .arg(address, Url.Driver, Url.Driver == "QPSQL" ? " (package libqt6sql6-psql)" : ""));
  const bool sqlite = Url.Driver == "QSQLITE";
  const bool memory = sqlite && Url.DatabaseName == ":memory:";
  if (sqlite && !memory && Access == TDatabaseAccess::ReadOnly && !QFileInfo(Url.DatabaseName).isFile())
    Fail(QString("cannot connect to %1: no such database file").arg(address));
  QSqlDatabase database = QSqlDatabase::addDatabase(Url.Driver, ConnectionName);
  database.setDatabaseName(Url.DatabaseName);
  if (!sqlite) {
    database.setUserName(Url.UserName);
    database.setPassword(Url.Password);
    database.setHostName(Url.HostName);
    if (Url.Port > 0) database.setPort(Url.Port);
  }
  database.setConnectOptions(ConnectOptions(Url, Access, TimeoutSeconds));
  QElapsedTimer clock;
  clock.start();
  if (!database.open()) {
    const QString error = Escaped(database.lastError().text().trimmed());
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(ConnectionName);
    // libpq says "timeout expired" in the user's language; the time taken
    // tells the same in any.
    if (!sqlite && TimeoutSeconds > 0 && clock.elapsed() >= qint64(TimeoutSeconds) * 1000)
      FailUnavailable(QString("cannot connect to %1: the database server did not answer within %2 s")
                          .arg(address)
                          .arg(std::max(TimeoutSeconds, 2)));
    Fail(QString("cannot connect to %1: %2").arg(address, error));
  }
  return database;
}

// ---- TQtField --------------------------------------------------------------

bool TQtField::IsLatin1() const {
  const QString text = Value().toString();
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

std::string TQtField::Text() const { return Value().toString().toLatin1().toStdString(); }

QByteArray TQtField::Bytes() const {
  const QVariant value = Value();
  if (value.typeId() == QMetaType::QByteArray) return value.toByteArray();
  return value.toString().toUtf8();
}

// ---- TQtSqlTable -----------------------------------------------------------

// The table model. Every statement it runs is built here with quoted names
// (Qt's drivers leave a name alone when it looks quoted already). An edited
// row is written only where the changed columns and the key still hold the
// values read (optimistic locking): another connection's change is never
// overwritten silently.
class TQtSqlTable::TModel : public QSqlTableModel {
 public:
  using QSqlTableModel::QSqlTableModel;
  using QSqlTableModel::setPrimaryKey;
  // The edited row as it was read, set when editing starts.
  QSqlRecord Original;
  // The table's quoted name, its columns in the model's order (a query's
  // records may spell them otherwise: Qt's SQLite driver drops quotes and
  // what comes before a dot) and the positions of its key's columns (all
  // columns without a key).
  QString TableSql;
  QStringList Columns;
  QList<int> KeyColumns;

  void setSort(int column, Qt::SortOrder order) override {
    sortColumn_ = column;
    sortOrder_ = order;
    QSqlTableModel::setSort(column, order);
  }
  // Qt's selectRow builds its own WHERE from the names: read everything again.
  bool selectRow(int /*row*/) override { return select(); }

 protected:
  QString selectStatement() const override;
  QString orderByClause() const override;
  bool updateRowInTable(int row, const QSqlRecord& values) override;
  bool insertRowIntoTable(const QSqlRecord& values) override;
  bool deleteRowFromTable(int row) override;

 private:
  // " WHERE ..." matching Row on its key columns and on Also; values bound in order.
  QString Where(const QSqlRecord& row, const std::function<bool(int)>& also, QVariantList& binds) const;
  QString Column(int i) const { return QuoteIdentifier(Columns.value(i)); }
  bool Run(const QString& sql, const QVariantList& binds, bool oneRow);

  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

QString TQtSqlTable::TModel::selectStatement() const {
  QStringList names;
  for (int i = 0; i < Columns.size(); ++i) names << Column(i);
  QString sql = QString("SELECT %1 FROM %2").arg(names.join(", "), TableSql);
  if (!filter().isEmpty()) sql += " WHERE " + filter();
  const QString order = orderByClause();
  if (!order.isEmpty()) sql += ' ' + order;
  return sql;
}

QString TQtSqlTable::TModel::orderByClause() const {
  if (sortColumn_ < 0 || sortColumn_ >= Columns.size()) return {};
  return "ORDER BY " + Column(sortColumn_) + (sortOrder_ == Qt::AscendingOrder ? " ASC" : " DESC");
}

QString TQtSqlTable::TModel::Where(const QSqlRecord& row, const std::function<bool(int)>& also,
                                   QVariantList& binds) const {
  QStringList conditions;
  for (int i = 0; i < row.count() && i < Columns.size(); ++i) {
    if (!KeyColumns.contains(i) && !also(i)) continue;
    const QString name = Column(i);
    if (row.isNull(i)) {
      conditions << name + " IS NULL";
    } else {
      conditions << name + " = ?";
      binds << row.value(i);
    }
  }
  return conditions.isEmpty() ? QString() : " WHERE " + conditions.join(" AND ");
}

bool TQtSqlTable::TModel::Run(const QString& sql, const QVariantList& binds, bool oneRow) {
  QSqlQuery query(database());
  if (!query.prepare(sql)) {
    setLastError(query.lastError());
    return false;
  }
  for (const QVariant& value : binds) query.addBindValue(value);
  if (!query.exec()) {
    setLastError(query.lastError());
    return false;
  }
  if (oneRow && query.numRowsAffected() != 1) {
    setLastError(
        QSqlError("the record was changed or deleted by another connection since it was read; "
                  "nothing was written",
                  QString(), QSqlError::TransactionError));
    return false;
  }
  return true;
}

bool TQtSqlTable::TModel::updateRowInTable(int row, const QSqlRecord& values) {
  QStringList assignments;
  QVariantList binds;
  for (int i = 0; i < values.count() && i < Columns.size(); ++i) {
    if (!values.isGenerated(i)) continue;
    assignments << Column(i) + " = ?";
    binds << values.value(i);
  }
  const QString where = Where(
      Original, [&](int i) { return values.isGenerated(i); }, binds);
  if (assignments.isEmpty() || where.isEmpty() || row < 0) {
    setLastError(QSqlError("nothing to write", QString(), QSqlError::StatementError));
    return false;
  }
  return Run(QString("UPDATE %1 SET %2%3").arg(TableSql, assignments.join(", "), where), binds, true);
}

bool TQtSqlTable::TModel::insertRowIntoTable(const QSqlRecord& values) {
  QStringList names;
  QStringList marks;
  QVariantList binds;
  for (int i = 0; i < values.count() && i < Columns.size(); ++i) {
    if (!values.isGenerated(i)) continue;
    names << Column(i);
    marks << "?";
    binds << values.value(i);
  }
  const QString sql =
      names.isEmpty() ? QString("INSERT INTO %1 DEFAULT VALUES").arg(TableSql)
                      : QString("INSERT INTO %1 (%2) VALUES (%3)").arg(TableSql, names.join(", "), marks.join(", "));
  return Run(sql, binds, false);
}

bool TQtSqlTable::TModel::deleteRowFromTable(int row) {
  QVariantList binds;
  const QString where = Where(
      QSqlQueryModel::record(row), [](int) { return false; }, binds);
  if (where.isEmpty()) {
    setLastError(QSqlError("no key to find the record by", QString(), QSqlError::StatementError));
    return false;
  }
  return Run("DELETE FROM " + TableSql + where, binds, true);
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
      Fail(QString("cannot store a value in field '%1'").arg(Escaped(QString::fromStdString(FieldName()))));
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

namespace {

// True when Qt's drivers put Name into their schema statements unchanged
// and harmless: no quote, backslash, dot, bracket or control character.
bool QtHandlesTableName(const QString& name) {
  return !name.isEmpty() && std::none_of(name.begin(), name.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || QStringView(u"\"'\\.[]").contains(c);
  });
}

}  // namespace

void TQtSqlTable::Open() {
  if (Active()) return;
  const QSqlDatabase database = model_->database();
  const TTableSchema schema = ReadTableSchema(database, table_);
  if (!QtHandlesTableName(schema.Name))
    Fail(QString("cannot edit table '%1': Qt's table model cannot take a name with a quote, a backslash, a dot, "
                 "a bracket or a control character")
             .arg(Escaped(schema.Name)));
  // Qt's drivers take a quoted name as it stands, keeping its case.
  model_->setTable(IsPostgres(database) ? '"' + schema.Name + '"' : schema.Name);
  QStringList columns;
  const QSqlRecord record = model_->record();
  for (int i = 0; i < record.count(); ++i) columns << record.fieldName(i);
  if (columns != schema.Columns) Fail(QString("cannot read the columns of table '%1'").arg(Escaped(schema.Name)));
  model_->TableSql = schema.Sql;
  model_->Columns = schema.Columns;
  model_->KeyColumns.clear();
  for (qsizetype i = 0; i < columns.size(); ++i)
    if (schema.Key.isEmpty() || schema.Key.contains(columns[i])) model_->KeyColumns << static_cast<int>(i);
  QSqlIndex key(QString(), "key");
  for (const QString& column : schema.Key) key.append(record.field(column));
  model_->setPrimaryKey(key);
  if (!schema.Key.isEmpty()) model_->setSort(model_->fieldIndex(schema.Key.first()), Qt::AscendingOrder);
  Select();
  fields_.clear();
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
  if (!model_->select())
    FailQuery(model_->database(), model_->lastError(), QString("read table '%1'").arg(Escaped(table_)));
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
    Fail(QString("cannot post to table '%1': %2").arg(Escaped(table_), Escaped(error.trimmed())));
  }
  // Submitting reads the table again; make the current row available.
  FetchUpTo(row_);
}

void TQtSqlTable::DoCancel() { model_->revertAll(); }

const TClassInfo TQtSqlTable::ClassInfo{"TQtSqlTable", &TDataSet::ClassInfo, {}, nullptr};

// ---- TQtSqlCursor ----------------------------------------------------------

// Shuts a PostgreSQL connection's socket down when a statement or a fetch
// runs past the time limit: libpq has no read timeout, and a server that
// accepts but never answers would block the read forever. The blocked call
// then fails as on a lost connection.
class TQtSqlCursor::TWatchdog {
 public:
  TWatchdog(const QSqlDatabase& database, int seconds) : limit_(seconds) {
    const QVariant handle = database.driver()->handle();
    // Qt registers the handle as PGconn*, which its type registry spells pg_conn*.
    if (handle.isValid() && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
      socket_ = PQsocket(*static_cast<PGconn* const*>(handle.constData()));
    if (socket_ >= 0) thread_ = std::thread([this] { Watch(); });
  }
  ~TWatchdog() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }
  TWatchdog(const TWatchdog&) = delete;
  TWatchdog& operator=(const TWatchdog&) = delete;

  // Watches the calls made while the returned guard lives.
  class TGuard {
   public:
    explicit TGuard(TWatchdog* dog) : dog_(dog) {
      if (dog_) dog_->Arm(true);
    }
    ~TGuard() {
      if (dog_) dog_->Arm(false);
    }
    TGuard(const TGuard&) = delete;
    TGuard& operator=(const TGuard&) = delete;

   private:
    TWatchdog* dog_;
  };

  bool Fired() const {
    const std::lock_guard lock(mutex_);
    return fired_;
  }
  int Limit() const { return limit_; }

 private:
  void Arm(bool on) {
    {
      const std::lock_guard lock(mutex_);
      armed_ = on;
      deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(limit_);
    }
    wake_.notify_one();
  }
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      if (!armed_ || fired_) {
        wake_.wait(lock);
      } else if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
                 std::chrono::steady_clock::now() >= deadline_) {
        fired_ = true;
        ::shutdown(socket_, SHUT_RDWR);
      }
    }
  }

  int limit_;
  int socket_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::chrono::steady_clock::time_point deadline_;
  bool armed_ = false;
  bool fired_ = false;
  bool stop_ = false;
  std::thread thread_;
};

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
                           const QStringList& Columns, const QString& OrderBy, const QStringList& ByteColumns)
    : TDataSet(AOwner),
      database_(Database),
      table_(Table),
      columns_(Columns),
      orderBy_(OrderBy),
      byteColumns_(ByteColumns),
      query_(Database) {}

TQtSqlCursor::~TQtSqlCursor() {
  if (Active()) SetActive(false);
  query_ = QSqlQuery();
  watchdog_.reset();
}

void TQtSqlCursor::FailRead(const QSqlError& Error, const QString& Doing) const {
  if (watchdog_ && watchdog_->Fired())
    FailUnavailable(
        QString("cannot %1: the database server did not answer within %2 s").arg(Doing).arg(watchdog_->Limit()));
  FailQuery(database_, Error, Doing);
}

void TQtSqlCursor::Open() {
  if (Active()) return;
  if (timeout_ > 0 && IsPostgres(database_) && !watchdog_) watchdog_ = std::make_unique<TWatchdog>(database_, timeout_);
  const TWatchdog::TGuard watch(watchdog_.get());
  TTableSchema schema;
  try {
    schema = ReadTableSchema(database_, table_);
  } catch (const EDatabaseError&) {
    if (watchdog_ && watchdog_->Fired()) FailRead(QSqlError(), "read the list of tables");
    throw;
  }
  QStringList columns;
  for (const QString& column : columns_) columns << SchemaColumn(schema, column);
  if (columns.isEmpty()) columns = schema.Columns;
  QString orderBy = orderBy_.isEmpty() ? QString() : SchemaColumn(schema, orderBy_);
  if (orderBy.isEmpty() && !schema.Key.isEmpty()) orderBy = schema.Key.first();
  QStringList selected;
  for (const QString& column : columns) {
    const bool bytes = FindName(byteColumns_, column).has_value();
    // SQLite hands text back as UTF-16, replacing bytes that are not UTF-8.
    selected << (bytes && IsSqlite(database_) ? QString("CAST(%1 AS BLOB)").arg(QuoteIdentifier(column))
                                              : QuoteIdentifier(column));
  }
  QString sql = QString("SELECT %1 FROM %2").arg(selected.join(", "), schema.Sql);
  if (!orderBy.isEmpty()) sql += " ORDER BY " + QuoteIdentifier(orderBy);

  query_ = QSqlQuery(database_);
  query_.setForwardOnly(true);
  if (!query_.exec(sql)) FailRead(query_.lastError(), QString("read table '%1'").arg(Escaped(schema.Name)));
  table_ = schema.Name;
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
  {
    const TWatchdog::TGuard watch(watchdog_.get());
    eof_ = !query_.next();
  }
  if (!eof_) {
    ++recNo_;
    return;
  }
  if (query_.lastError().isValid() || (watchdog_ && watchdog_->Fired()))
    FailRead(query_.lastError(), QString("read table '%1' after record %2").arg(Escaped(table_)).arg(recNo_));
}

TField* TQtSqlCursor::FindField(const std::string& Name) const { return FindByName(fields_, Name); }

const TQtField& TQtSqlCursor::Column(int Index) const { return *fields_.at(static_cast<std::size_t>(Index)); }

void TQtSqlCursor::DoEdit() { Fail("a table read from start to end cannot be changed"); }

const TClassInfo TQtSqlCursor::ClassInfo{"TQtSqlCursor", &TDataSet::ClassInfo, {}, nullptr};

}  // namespace tessel
