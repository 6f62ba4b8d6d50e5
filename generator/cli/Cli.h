// The generator's command-line face: lists the symbology classes, encodes a
// text, or writes symbols to files, without opening a window. Standard C++
// only: the database batch is handed in by the program that has one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/pBarcode.h"
#include "generator/cli/RecordBatch.h"
#include "generator/cli/RecordRun.h"
#include "generator/cli/SheetOptions.h"
#include "generator/cli/Verify.h"
#include "output/SymbolFile.h"

namespace tessel::generator {

// Exit statuses of the command line.
inline constexpr int ExitOk = 0;
inline constexpr int ExitInvalidBarcode = 1;  // the barcode text is invalid for the symbology
inline constexpr int ExitUsage = 2;           // unknown class, property, option or unconvertible value
inline constexpr int ExitFile = 3;            // an input or output file could not be read or written

// The database's time limit when none is given: for connecting, each
// statement and each fetch.
inline constexpr int DefaultDbTimeoutSeconds = 30;

// What --db reads and where it writes.
struct TDbBatchOptions {
  std::string Url;          // sqlite:PATH or postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME[?...]
  std::string Table;        // the table to read
  std::string Field;        // the column holding the barcode text; empty: a template makes it
  std::string Key;          // the column naming the files; empty: record numbers
  bool AllColumns = false;  // read every column, for templates; else Field and Key only
  int TimeoutSeconds = DefaultDbTimeoutSeconds;
};

// The component a command line describes: its class (-c) or catalogue entry
// (-s, with the window's defaults), and the -p settings applied after.
struct TSymbolSettings {
  std::string ClassName;
  std::string Symbology;  // a catalogue name; empty with -c
  std::vector<std::string> Assignments;
};

// A parsed and checked command line: what to do and the component it sets
// up. Parsing writes no file and prints nothing. Texts are UTF-8 as given.
struct TCommandLine {
  enum class TAction { Help, Classes, List, Sheets, Samples, Symbol, Batch, Db, Verify };
  TAction Action = TAction::Help;
  std::string HelpText;
  std::string Folder;      // the samples' folder, or a batch's output folder
  TRecordOptions Records;  // with Batch and Db: the source and which of its records to draw
  std::string Output;      // a symbol's file; empty for none
  bool Encode = false;
  bool Verbose = false;          // -v: report the sizes each symbol was drawn with
  int Jobs = 1;                  // a batch's worker threads
  bool Sync = false;             // a batch syncs every file, not once at its end
  TOutputOptions OutputOptions;  // of -o FILE and every batch
  TDbBatchOptions Db;            // with Db
  TSymbolSettings Settings;
  bool GS1Records = false;              // each record of a Batch or Db is a GS1 element string
  std::optional<TLabelSheetRun> Sheet;  // a Batch or Db on label sheets instead of files
  std::optional<TSymbolCheck> Check;    // --check: every symbol read back before it is written
  TVerifyRun Verify;                    // with Verify
  std::unique_ptr<TBarcode> Barcode;    // with Symbol, Batch and Db
};

// Parses Arguments (the program name first). Returns ExitOk, or the exit
// status with the message.
int ParseCommandLine(const std::vector<std::string>& Arguments, TCommandLine& Command, std::string& Message);
// The --encode line of a parsed Symbol command, or ExitInvalidBarcode with
// the message.
int EncodeCommand(const TCommandLine& Command, std::string& Line, std::string& Message);

// The generator's message for an invalid text and its error code.
std::string InvalidTextMessage(const std::string& Barcode, int Error);

// True when Arguments name --db (as an option, before any "--").
bool WantsDatabase(const std::vector<std::string>& Arguments);

// Opens the table --db reads as a source of records; throws TBatchError.
using TDbOpener = std::function<std::unique_ptr<TRecordSource>(const TDbBatchOptions& Options)>;

// Runs the command line; returns the exit status. Messages go to stderr,
// results to stdout. Without OpenDb, --db is refused as a usage error.
int RunCommandLine(const std::vector<std::string>& Arguments, const TDbOpener& OpenDb = {});

}  // namespace tessel::generator
