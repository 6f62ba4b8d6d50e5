// The data services of platform/Data.h on Qt SQL: database addresses and
// connections, a table as an editable dataset with a current row, and a
// table read once from start to end without holding its rows.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Data.h"

namespace tessel {

// The database is there but cannot serve now: it did not answer within the
// time limit, its file is locked by another program, or it cannot be read.
class EDatabaseUnavailable : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// A database address: "sqlite:PATH" (PATH may be ":memory:") or
// "postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME[?NAME=VALUE&...]" with
// percent-encoded parts (a HOST that decodes to a folder is the server's
// socket folder). The query may give the password and these libpq settings:
// sslmode, sslrootcert, sslcert, sslkey, sslcrl, sslpassword,
// application_name, target_session_attrs, service, passfile.
struct TDatabaseUrl {
  QString Driver;  // the Qt SQL driver: "QSQLITE" or "QPSQL"
  QString DatabaseName;
  QString UserName;
  QString Password;
  QString HostName;
  int Port = -1;
  QList<std::pair<QString, QString>> Settings;  // libpq settings from the query

  // The address without the password and the query's settings, for messages.
  QString Display() const;
};

// Parses Url; on failure returns nothing and sets Error to a message that
// never contains a password or a setting's value.
std::optional<TDatabaseUrl> ParseDatabaseUrl(const QString& Url, QString& Error);

enum class TDatabaseAccess { ReadWrite, ReadOnly };

// Opens a connection under ConnectionName. With ReadOnly a SQLite file must
// exist already and is opened read-only. TimeoutSeconds (0: none) bounds
// the wait for a PostgreSQL server to accept the connection (libpq waits at
// least 2 s) and for a locked SQLite file. Throws EDatabaseError naming the
// address (without the password), EDatabaseUnavailable when the server did
// not answer in time.
QSqlDatabase OpenDatabase(const TDatabaseUrl& Url, const QString& ConnectionName,
                          TDatabaseAccess Access = TDatabaseAccess::ReadWrite, int TimeoutSeconds = 0);

// A name as an SQL identifier for SQLite and PostgreSQL: in double quotes,
// every double quote inside doubled, whatever the name holds. Statements
// are never built from names any other way.
QString QuoteIdentifier(const QString& Name);

// Outside text (database names, values, errors) for a message: control
// characters (C0, DEL, C1) become \n, \r, \t or \xNN and a backslash
// becomes \\, so no text can forge a line or drive a terminal. The bytes
// form shows bytes that are not UTF-8 as \xNN.
QString EscapeForMessage(const QString& Text);
QString EscapeForMessage(const QByteArray& Bytes);

// A table as the database describes it, read with bound parameters only.
struct TTableSchema {
  QString Name;         // as the database spells it ("schema.name" outside the search path)
  QString Sql;          // the name quoted for statements
  QStringList Columns;  // in table order
  QStringList Key;      // the primary key's columns in key order; empty without one
};

// The table named Table (exactly, else ignoring case) and its columns;
// throws EDatabaseError when there is no such table, EDatabaseUnavailable
// when the database cannot be read.
TTableSchema ReadTableSchema(const QSqlDatabase& Database, const QString& Table);
// The table's name as the database spells it; throws EDatabaseError when
// there is no such table.
QString ResolveTable(const QSqlDatabase& Database, const QString& Table);
// The column's name as the database spells it; throws EDatabaseError when
// the table has no such column.
QString ResolveField(const QSqlDatabase& Database, const QString& Table, const QString& Field);

// A column of a Qt SQL dataset's current row.
class TQtField : public TField {
 public:
  TQtField(TDataSet& DataSet, std::string FieldName, int Column)
      : TField(DataSet, std::move(FieldName)), column_(Column) {}
  int Column() const { return column_; }
  // The value as Qt reads it (null for NULL or without a current row).
  virtual QVariant Value() const = 0;
  // True when the value's text fits one byte a character (Latin-1).
  bool IsLatin1() const;
  // The value's bytes: a binary value (or a column read as bytes) as it is
  // stored, any other value as the UTF-8 of its text.
  QByteArray Bytes() const;
  std::string Text() const override;

 private:
  int column_;
};

// A table as an editable dataset: a Qt table model with manual submit and a
// current row. Posting writes the changed columns of the current row and
// fails, leaving the row unchanged, when another connection has changed
// those columns or the key since the row was read. Every statement quotes
// its names (QuoteIdentifier). Qt's model reads a table's columns through SQL
// built from the table's name, so Open refuses a table whose name holds a
// quote, a backslash, a dot, a bracket or a control character.
class TQtSqlTable : public TDataSet {
  TESSEL_CLASS_INFO
 public:
  TQtSqlTable(TComponent* AOwner, const QSqlDatabase& Database, const QString& Table);
  ~TQtSqlTable() override;

  // A read-only table never enters edit state (set before or after Open).
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool Value) { readOnly_ = Value; }

  // Reads the table ordered by its primary key; throws EDatabaseError.
  void Open();
  // Posts a pending edit, then closes.
  void Close();

  int RecordCount();
  // The current row (0-based), -1 when the table is empty or closed.
  int RecNo() const { return row_; }
  // Posts a pending edit, then makes Row current.
  void MoveTo(int Row);
  // Reads the table again, keeping the current row where it can.
  void Refresh();
  // The model behind the dataset, for views.
  QSqlTableModel& Model();

  TField* FindField(const std::string& Name) const override;
  bool CanModify() const override;

 protected:
  void DoEdit() override;
  void DoPost() override;
  void DoCancel() override;

 private:
  class TModel;
  class TTableField;
  void Select();
  void FetchUpTo(int Row);

  std::unique_ptr<TModel> model_;
  QString table_;
  std::vector<std::unique_ptr<TTableField>> fields_;
  int row_ = -1;
  bool readOnly_ = false;
};

// A table (or some of its columns) read once from the first row to the
// last, one row at a time, so a table of any size takes constant memory.
// It cannot be edited.
class TQtSqlCursor : public TDataSet {
  TESSEL_CLASS_INFO
 public:
  // Columns are the columns to read (all when empty); OrderBy, when given,
  // is the column the rows are sorted by, else the primary key's first.
  // Columns named in ByteColumns are read as their stored bytes (see
  // TQtField::Bytes), text that is not valid UTF-8 included.
  TQtSqlCursor(TComponent* AOwner, const QSqlDatabase& Database, const QString& Table, const QStringList& Columns,
               const QString& OrderBy = QString(), const QStringList& ByteColumns = QStringList());
  ~TQtSqlCursor() override;

  // On PostgreSQL, a statement or a fetch that has not returned after
  // Seconds (0: never) ends: the connection is shut down and Open or Next
  // throws EDatabaseUnavailable. Set before Open.
  void SetTimeout(int Seconds) { timeout_ = Seconds; }

  // Runs the query and moves to the first row; throws EDatabaseError.
  void Open();
  bool Eof() const { return eof_; }
  // Moves to the next row (Eof after the last); throws EDatabaseError
  // when the database fails while reading.
  void Next();
  // The current row's number, from 1.
  qint64 RecNo() const { return recNo_; }

  TField* FindField(const std::string& Name) const override;
  // The Index-th column read (in the order given to the constructor, or the
  // table's when it gave none).
  const TQtField& Column(int Index) const;
  int ColumnCount() const { return static_cast<int>(fields_.size()); }
  bool CanModify() const override { return false; }

 protected:
  void DoEdit() override;
  void DoPost() override {}
  void DoCancel() override {}

 private:
  class TCursorField;
  class TWatchdog;
  void Fetch();
  [[noreturn]] void FailRead(const QSqlError& Error, const QString& Doing) const;

  QSqlDatabase database_;
  QString table_;
  QStringList columns_;
  QString orderBy_;
  QStringList byteColumns_;
  int timeout_ = 0;
  std::unique_ptr<TWatchdog> watchdog_;
  QSqlQuery query_;
  std::vector<std::unique_ptr<TCursorField>> fields_;
  qint64 recNo_ = 0;
  bool eof_ = true;
};

}  // namespace tessel
