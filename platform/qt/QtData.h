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

// A database address: "sqlite:PATH" (PATH may be ":memory:") or
// "postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME" with percent-encoded
// parts (a HOST that decodes to a folder is the server's socket folder).
struct TDatabaseUrl {
  QString Driver;  // the Qt SQL driver: "QSQLITE" or "QPSQL"
  QString DatabaseName;
  QString UserName;
  QString Password;
  QString HostName;
  int Port = -1;

  // The address without the password, for messages.
  QString Display() const;
};

// Parses Url; on failure returns nothing and sets Error to a message that
// never contains a password.
std::optional<TDatabaseUrl> ParseDatabaseUrl(const QString& Url, QString& Error);

enum class TDatabaseAccess { ReadWrite, ReadOnly };

// Opens a connection under ConnectionName. With ReadOnly a SQLite file must
// exist already and is opened read-only. Throws EDatabaseError naming the
// address (without the password).
QSqlDatabase OpenDatabase(const TDatabaseUrl& Url, const QString& ConnectionName,
                          TDatabaseAccess Access = TDatabaseAccess::ReadWrite);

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
  std::string Text() const override;

 private:
  int column_;
};

// A table as an editable dataset: a Qt table model with manual submit and a
// current row. Posting writes the changed columns of the current row and
// fails, leaving the row unchanged, when another connection has changed
// those columns or the key since the row was read.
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
  TQtSqlCursor(TComponent* AOwner, const QSqlDatabase& Database, const QString& Table, const QStringList& Columns,
               const QString& OrderBy = QString());
  ~TQtSqlCursor() override;

  // Runs the query and moves to the first row; throws EDatabaseError.
  void Open();
  bool Eof() const { return eof_; }
  // Moves to the next row (Eof after the last); throws EDatabaseError
  // when the database fails while reading.
  void Next();
  // The current row's number, from 1.
  qint64 RecNo() const { return recNo_; }

  TField* FindField(const std::string& Name) const override;
  bool CanModify() const override { return false; }

 protected:
  void DoEdit() override;
  void DoPost() override {}
  void DoCancel() override {}

 private:
  class TCursorField;
  void Fetch();

  QSqlDatabase database_;
  QString table_;
  QStringList columns_;
  QString orderBy_;
  QSqlQuery query_;
  std::vector<std::unique_ptr<TCursorField>> fields_;
  qint64 recNo_ = 0;
  bool eof_ = true;
};

}  // namespace tessel
