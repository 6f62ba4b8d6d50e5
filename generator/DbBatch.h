// Writing one symbol per record of a database table: the records are read
// one at a time through a TDBBarcode, so a table of any size takes constant
// memory.
#pragma once

#include <QString>
#include <functional>

#include "components/pBarcode.h"
#include "generator/SymbolFile.h"

namespace tessel::generator {

struct TDbBatchOptions {
  QString Url;    // sqlite:PATH or postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME
  QString Table;  // the table to read
  QString Field;  // the column holding the barcode text
  QString Key;    // the column naming the files; empty: record numbers
  QString Folder;
  TFileFormat Format = TFileFormat::Png;
  int Dpi = 96;
};

// What is done with a record's symbol: returns the symbol's error code
// (0 when it was written); a file error is returned through FileError.
using TRecordSink = std::function<int(TBarcode& Barcode, const QString& BaseName, QString& FileError)>;

// Passes every record of the table to Sink with its file's base name (the
// key's value made safe for a file name, or the record number 000001 ...).
// Invalid records are named on stderr and skipped. Returns the exit status:
// ExitOk, ExitInvalidBarcode when a record failed, ExitUsage for a bad URL,
// table or field or a failed connection, ExitFile when a file could not be
// written.
int RunDbBatch(TBarcode& Barcode, const TDbBatchOptions& Options, const TRecordSink& Sink);

// The same, writing each symbol into Options.Folder in Options.Format.
int RunDbBatch(TBarcode& Barcode, const TDbBatchOptions& Options);

// A key's text as a file's base name: letters, digits, '-' and '_' stay,
// every other byte of its UTF-8 form (and a leading '.') is written %XX, so
// different keys never share a name.
QString SafeFileName(const QString& Key);

}  // namespace tessel::generator
