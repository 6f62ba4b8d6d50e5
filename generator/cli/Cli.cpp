#include "generator/cli/Cli.h"

#include <unistd.h>

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "components/pBarcode.h"
#include "generator/cli/BatchReader.h"
#include "generator/cli/BatchWorkers.h"
#include "generator/Catalogue.h"
#include "generator/cli/qt/DbBatch.h"
#include "generator/PropertyApply.h"
#include "generator/cli/Samples.h"
#include "generator/StdString.h"
#include "generator/TextEscape.h"
#include "gs1/pGS1.h"
#include "output/OutputFile.h"
#include "output/SymbolFile.h"
#include "symbologies/pEAN128.h"

namespace tessel::generator {
namespace {

// A failure that ends the run with an exit status and a message.
struct TExit {
  int Status;
  QString Message;
};

// The option table: adding an option is adding a row here.
struct TOptions {
  QCommandLineOption Classes{"classes", "Lists the registered symbology classes, one a line."};
  QCommandLineOption Class{{"c", "class"}, "The symbology class, e.g. TBarcode_Code128.", "class"};
  QCommandLineOption Property{{"p", "property"},
                              "Sets a published property from text, as the generator's grid does (repeatable, "
                              "applied in order; give properties that reset the text, such as Telepen's Mode, "
                              "before Barcode).",
                              "name=value"};
  QCommandLineOption Encode{"encode", "Prints the escaped full-encoded text, a TAB and the pattern."};
  QCommandLineOption Output{{"o", "output"},
                            "Writes the symbol to this file (PNG, BMP, SVG, PDF or EPS by extension), "
                            "or with --batch into this folder.",
                            "path"};
  QCommandLineOption Dpi{"dpi", "Resolution recorded in PNG/BMP files and the PDF/EPS page scale (default 96).", "n", "96"};
  QCommandLineOption Batch{"batch", "Writes one symbol per line of this file (numbered 000001.png ...).", "file"};
  QCommandLineOption Jobs{"jobs",
                          "Writes a --batch on this many threads (default: the number of processor cores); the "
                          "files and messages are the same as with one.",
                          "n"};
  QCommandLineOption Sync{"sync",
                          "Syncs every file of a --batch to disk before it takes its name, instead of the whole "
                          "batch once at its end (slower; a single -o file is always synced)."};
  QCommandLineOption Format{"format", "File format of --batch and --db output: png, bmp, svg, pdf or eps (default png).",
                            "format", "png"};
  QCommandLineOption List{"list", "Lists the window's symbology names, one a line."};
  QCommandLineOption Symbology{{"s", "symbology"},
                               "A symbology by its name in the window's list, e.g. \"Code-128\", set up with "
                               "the window's defaults (excludes -c).",
                               "name"};
  QCommandLineOption Samples{"samples", "Writes one sample symbol of every class into this folder.", "folder"};
  QCommandLineOption Db{"db",
                        "Writes one symbol per record of a database table into the -o folder: "
                        "sqlite:PATH or postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME.",
                        "url"};
  QCommandLineOption Table{"table", "The table --db reads.", "name"};
  QCommandLineOption Field{"field", "The field holding the barcode text for --db.", "name"};
  QCommandLineOption Key{"key", "The field naming the files of --db (default: record numbers 000001 ...).", "name"};
  QCommandLineOption DbTimeout{"db-timeout",
                               "Seconds --db waits for the database to connect and to answer each read; 0 for no "
                               "limit (default 30).",
                               "seconds", "30"};

  QCommandLineOption Gs1{"gs1",
                         "A GS1 element string, \"(01)09501101530003(10)ABC123\" or with [], checked and drawn "
                         "as EAN-128 with the bracketed text under it (implies -c TBarcode_EAN128).",
                         "elements"};

  void AddTo(QCommandLineParser& parser) const {
    parser.addOptions({Classes, Class, Property, Encode, Output, Dpi, Batch, Jobs, Sync, Format, Samples, List,
                       Symbology, Db, Table, Field, Key, DbTimeout, Gs1});
  }
};

void PrintLine(FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

// Command-line text as the library's one-byte-per-character text.
std::string ToLatin1(const QString& text, const QString& what) {
  for (QChar c : text)
    if (c.unicode() > 255) throw TExit{ExitUsage, QString("%1 has a character outside Latin-1: %2").arg(what, c)};
  return text.toLatin1().toStdString();
}

// Text from the library (names, values, messages): one byte a character.
QString FromLatin1(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

bool IsSymbologyClass(const TClassInfo& info) { return InheritsFrom(info, TBarcode::ClassInfo.Name); }

std::unique_ptr<TBarcode> CreateBarcode(const QString& className) {
  std::unique_ptr<TComponent> component(CreateComponent(ToLatin1(className, "the class name"), nullptr));
  auto* barcode = dynamic_cast<TBarcode*>(component.get());
  if (!barcode) throw TExit{ExitUsage, QString("unknown symbology class '%1' (see --classes)").arg(className)};
  return std::unique_ptr<TBarcode>(static_cast<TBarcode*>(component.release()));
}

// The component of a catalogue entry with the window's defaults applied.
std::unique_ptr<TBarcode> CreateCatalogueEntry(const QString& name) {
  const TBarcodeComponent* entry = FindCatalogueEntry(ToLatin1(name, "the symbology name"));
  if (!entry) throw TExit{ExitUsage, QString("unknown symbology '%1' (see --list)").arg(name)};
  std::unique_ptr<TBarcode> barcode = CreateCatalogueBarcode(*entry);
  if (!barcode)
    throw TExit{
        ExitUsage,
        QString("the class %1 of symbology '%2' is not available").arg(QString::fromLatin1(entry->BarcodeClass), name)};
  ApplyCatalogueDefaults(*barcode, *entry);
  return barcode;
}

// Sets one "Name=Value" as the generator's grid does: text properties are
// unescaped, other values trimmed and converted; an empty value leaves a
// non-text property unchanged.
void ApplyProperty(TBarcode& barcode, const QString& assignment) {
  const qsizetype equals = assignment.indexOf('=');
  if (equals <= 0) throw TExit{ExitUsage, QString("property setting '%1' is not Name=Value").arg(assignment)};
  const std::string name = ToLatin1(assignment.left(equals).trimmed(), "a property name");
  const QString rawValue = assignment.mid(equals + 1);
  const TPropInfo* info = FindProperty(barcode.ClassType(), name);
  if (!info)
    throw TExit{ExitUsage, QString("class %1 has no published property '%2'")
                               .arg(QString::fromLatin1(barcode.ClassName()), FromLatin1(name))};
  const bool isText = info->Kind == TTypeKind::tkString || info->Kind == TTypeKind::tkChar;
  const QString what = "the value of " + FromLatin1(name);
  const std::string value = isText ? UnescapeText(ToLatin1(rawValue, what)) : ToLatin1(rawValue.trimmed(), what);
  if (!isText && value.empty()) return;
  try {
    // The pharmacodes' bar colours also take the grid's list of colour names.
    if (QString::fromStdString(name).compare("BarColors", Qt::CaseInsensitive) == 0 &&
        ApplyBarColorsList(barcode, value))
      return;
    SetPropValue(barcode, name, value);
  } catch (const std::exception& e) {
    throw TExit{ExitUsage, FromLatin1(e.what())};
  }
}

// A new component with every setting but the skipped one applied in order.
std::unique_ptr<TBarcode> CreateSymbol(const TSymbolSettings& settings, qsizetype skipped = -1) {
  std::unique_ptr<TBarcode> barcode =
      settings.Symbology.isEmpty() ? CreateBarcode(settings.ClassName) : CreateCatalogueEntry(settings.Symbology);
  for (qsizetype i = 0; i < settings.Assignments.size(); ++i)
    if (i != skipped) ApplyProperty(*barcode, settings.Assignments[i]);
  return barcode;
}

// The validation error of the component's text (ecValid when valid).
int TextError(TBarcode& barcode) {
  int error = ecValid;
  barcode.OnInvalidChar = [&](TObject*, int index, char) { error = index; };
  barcode.OnInvalidLength = [&](TObject*, const std::string&) { error = ecInvalidLength; };
  barcode.DefaultDisplayWidth(0, -1);
  barcode.OnInvalidChar = nullptr;
  barcode.OnInvalidLength = nullptr;
  return error;
}

// A setting other than the text without which the text is valid, as
// " (caused by Name=Value)", so that a setting that makes a valid text
// invalid (Codabar's StartCode=X) is named; empty when there is none.
// BatchText replaces the text when given (a batch line).
QString Culprit(const TSymbolSettings& settings, const std::optional<std::string>& batchText) {
  for (qsizetype i = 0; i < settings.Assignments.size(); ++i) {
    if (settings.Assignments[i].section('=', 0, 0).trimmed().compare("Barcode", Qt::CaseInsensitive) == 0) continue;
    try {
      const std::unique_ptr<TBarcode> without = CreateSymbol(settings, i);
      if (batchText) without->SetBarcode(*batchText);
      if (TextError(*without) == ecValid) return QString(" (caused by %1)").arg(settings.Assignments[i]);
    } catch (const TExit&) {
      // Without this setting a later one does not apply: no culprit here.
    }
  }
  return {};
}

// Validates the component's text; raises the generator's message.
void RequireValidText(TBarcode& barcode, const TSymbolSettings& settings) {
  const int error = TextError(barcode);
  if (error != ecValid)
    throw TExit{ExitInvalidBarcode, InvalidTextMessage(barcode.Barcode(), error) + Culprit(settings, std::nullopt)};
}

// Writes one symbol; failures end in TExit with the status of their kind.
void Write(TBarcode& barcode, const TSymbolSettings& settings, const QString& path, TFileFormat format, int dpi) {
  const TWriteResult result = WriteSymbol(barcode, PathString(path), {.Format = format, .Dpi = dpi});
  switch (result.Failure) {
    case TWriteFailure::None: return;
    case TWriteFailure::InvalidText:
      throw TExit{ExitInvalidBarcode,
                  InvalidTextMessage(barcode.Barcode(), result.Error) + Culprit(settings, std::nullopt)};
    case TWriteFailure::TooLarge:
    case TWriteFailure::InvalidOption:
    case TWriteFailure::File: throw TExit{ExitFile, QString("cannot write %1: %2").arg(path, Message(result.Message))};
  }
}

// Shows the progress of a batch on a terminal, and reports failed lines.
class TBatchProgress {
 public:
  TBatchProgress() : terminal_(isatty(fileno(stderr))) {}
  ~TBatchProgress() {
    if (terminal_ && shown_) std::fputs("\n", stderr);
  }
  TBatchProgress(const TBatchProgress&) = delete;
  TBatchProgress& operator=(const TBatchProgress&) = delete;

  void Failed(qint64 line, const QString& message) {
    if (terminal_ && shown_) std::fputs("\n", stderr);
    shown_ = false;
    std::fprintf(stderr, "stripemaker: line %lld: %s\n", static_cast<long long>(line), qPrintable(message));
  }
  void Done(qint64 line) {
    if (!terminal_) return;
    std::fprintf(stderr, "\r%lld symbols", static_cast<long long>(line));
    shown_ = true;
  }

 private:
  bool terminal_;
  bool shown_ = false;
};

// The lines a batch reads before its workers write them: enough to keep
// every worker busy, few enough that memory does not grow with the batch.
constexpr std::size_t BatchLinesPerJob = 32;

// A batch: its settings, and where its input and output are.
struct TBatch {
  const TSymbolSettings& Settings;
  QString InputPath, Folder;
  TFileFormat Format;
};

// Reads up to Count lines into Items, ending the chunk early after a line
// that is too long; returns false at the end of the input.
bool ReadChunk(TBatchReader& reader, const TBatch& batch, QFile& input, std::size_t count,
               std::vector<TBatchItem>& items) {
  items.clear();
  QByteArray line;
  while (items.size() < count) {
    const TBatchReader::TStatus read = reader.Next(line);
    if (read == TBatchReader::TStatus::End) return false;
    if (read == TBatchReader::TStatus::Error)
      throw TExit{ExitFile, QString("cannot read %1: %2").arg(batch.InputPath, input.errorString())};
    TBatchItem& item = items.emplace_back();
    item.Line = reader.LineNumber();
    item.TooLong = read == TBatchReader::TStatus::TooLong;
    const QString name = QString("%1.%2").arg(item.Line, 6, 10, QChar('0')).arg(Extension(batch.Format));
    item.Path = QDir(batch.Folder).filePath(name);
    // Reported before the rest of the line is skipped, however long it is.
    if (item.TooLong) return true;
    item.Text = UnescapeText(std::string_view(line.constData(), std::size_t(line.size())));
  }
  return true;
}

// " (the file ... from an earlier run is left as it was)" for an item's file, or empty.
QString EarlierFile(const TBatchItem& item) { return FromPathString(LeftAsItWasNote(PathString(item.Path))); }

// Reports a chunk's outcomes in input order and hands its written files to
// Namer in that order; returns the worst status. A file that could not be
// written ends the batch at once: the files of later lines, which other
// threads may have written meanwhile, never take their names.
int ReportChunk(std::vector<TBatchItem>& items, const TBatch& batch, TBatchProgress& progress, TFileNamer& namer) {
  int status = ExitOk;
  for (TBatchItem& item : items) {
    if (!item.Done) break;
    if (item.TooLong) {
      progress.Failed(item.Line, QString("longer than %1 bytes; skipped").arg(MaxBatchLineLength) + EarlierFile(item));
      status = std::max(status, ExitInvalidBarcode);
      continue;
    }
    switch (item.Result.Failure) {
      case TWriteFailure::None:
        if (const QString failure = namer.Add(std::move(item.Staged), item.Path); !failure.isEmpty())
          throw TExit{ExitFile, failure};
        break;
      case TWriteFailure::InvalidText:
        progress.Failed(item.Line, InvalidTextMessage(item.Text, item.Result.Error) +
                                       Culprit(batch.Settings, item.Text) + EarlierFile(item));
        status = std::max(status, ExitInvalidBarcode);
        break;
      case TWriteFailure::TooLarge:
      case TWriteFailure::InvalidOption:
        progress.Failed(
            item.Line, QString("cannot write %1: %2").arg(item.Path, Message(item.Result.Message)) + EarlierFile(item));
        status = std::max(status, ExitFile);
        break;
      case TWriteFailure::File:
        throw TExit{ExitFile, QString("cannot write %1: %2").arg(item.Path, Message(item.Result.Message))};
    }
    progress.Done(item.Line);
  }
  return status;
}

// The most files a batch keeps waiting for their names: enough for those
// written while the previous ones wait for a sync on a slow disk.
constexpr std::size_t MaxWaitingFiles = 4096;

// How a batch writes its files: names made from data never follow a link;
// staged, so that they take their names in input order and (without --sync)
// after one sync of many files. An unnamed temporary holds a descriptor
// until it is named (the chunk being written, the files waiting and those
// being named): where the process may not hold that many, the temporaries
// are hidden files instead.
TReplaceOptions BatchReplaceOptions(const TCommandLine& command, std::size_t chunk) {
  TReplaceOptions options;
  options.Durability = command.Sync ? TDurability::SyncEachFile : TDurability::SyncLater;
  options.Links = TLinkPolicy::ReplaceLink;
  if (!ReserveDescriptors(chunk + 2 * MaxWaitingFiles)) options.Temporary = TTemporaryName::Hidden;
  return options;
}

// Writes one symbol per line of the input, read as a stream, on the
// command's worker threads. A line that is invalid, too long or makes too
// large a symbol is reported and the batch goes on; it ends with the worst
// status of its lines. A file that cannot be written ends the batch at once.
// Every file takes its name only once it is on disk: synced each with --sync,
// else many at once (see TFileNamer).
int RunBatch(const TCommandLine& command) {
  const TBatch batch{command.Settings, command.Input, command.Folder, command.Format};
  QFile input(batch.InputPath);
  if (!input.open(QIODevice::ReadOnly))
    throw TExit{ExitFile, QString("cannot read %1: %2").arg(batch.InputPath, input.errorString())};
  if (const std::string reason = MakeFolder(PathString(batch.Folder)); !reason.empty())
    throw TExit{ExitFile, QString("cannot create folder %1: %2").arg(batch.Folder, Message(reason))};

  const std::size_t chunk = BatchLinesPerJob * std::size_t(std::max(1, command.Jobs));
  const TReplaceOptions options = BatchReplaceOptions(command, chunk);
  TBatchWorkers workers(
      command.Jobs, [&] { return CreateSymbol(command.Settings); }, {.Format = batch.Format, .Dpi = command.Dpi},
      options);
  TFileNamer namer(batch.Folder, options.Durability, MaxWaitingFiles);
  TBatchReader reader(input);
  TBatchProgress progress;
  std::vector<TBatchItem> items;
  int status = ExitOk;
  try {
    for (bool more = true; more;) {
      more = ReadChunk(reader, batch, input, chunk, items);
      workers.Run(items);
      status = std::max(status, ReportChunk(items, batch, progress, namer));
    }
  } catch (const TExit&) {
    // The files of the lines before the failure take their names, as on one
    // thread; a failure among them came first and is the one reported.
    if (const QString earlier = namer.Finish(); !earlier.isEmpty()) throw TExit{ExitFile, earlier};
    throw;
  }
  if (const QString failure = namer.Finish(); !failure.isEmpty()) throw TExit{ExitFile, failure};
  return status;
}

// The --jobs value: a whole number from 1 to MaxJobs, or the number of cores.
constexpr int MaxJobs = 256;
int JobsOption(const QCommandLineParser& parser, const TOptions& options) {
  if (!parser.isSet(options.Jobs)) return std::clamp(QThread::idealThreadCount(), 1, MaxJobs);
  bool ok = false;
  const int jobs = parser.value(options.Jobs).toInt(&ok);
  if (!ok || jobs < 1 || jobs > MaxJobs)
    throw TExit{
        ExitUsage,
        QString("--jobs needs a whole number from 1 to %1, not '%2'").arg(MaxJobs).arg(parser.value(options.Jobs))};
  return jobs;
}

// The file format of --batch and --db output.
TFileFormat FormatOption(const QCommandLineParser& parser, const TOptions& options) {
  const auto format = FormatFromName(parser.value(options.Format).toStdString());
  if (!format) throw TExit{ExitUsage, QString("unknown file format '%1'").arg(parser.value(options.Format))};
  return *format;
}

// The resolution written into image files.
int DpiOption(const QCommandLineParser& parser, const TOptions& options) {
  bool dpiOk = false;
  const int dpi = parser.value(options.Dpi).toInt(&dpiOk);
  if (!dpiOk || dpi < 1 || dpi > 100000)
    throw TExit{ExitUsage,
                QString("--dpi needs a whole number from 1 to 100000, not '%1'").arg(parser.value(options.Dpi))};
  return dpi;
}

// The listings that need no symbology: --classes and --list. False when
// neither was asked for.
bool ParseListing(const QCommandLineParser& parser, const TOptions& options, TCommandLine& command) {
  if (parser.isSet(options.Classes)) {
    command.Action = TCommandLine::TAction::Classes;
  } else if (parser.isSet(options.List)) {
    command.Action = TCommandLine::TAction::List;
  } else {
    return false;
  }
  return true;
}

// --gs1: the element string on an EAN-128 component, after the -p settings.
void SetUpGS1(const QString& text, const QCommandLineParser& parser, const TOptions& options, TCommandLine& command) {
  if (parser.isSet(options.Batch) || parser.isSet(options.Db))
    throw TExit{ExitUsage, "--gs1 takes one element string; it does not combine with --batch or --db"};
  auto* ean128 = dynamic_cast<TBarcode_EAN128*>(command.Barcode.get());
  if (!ean128) throw TExit{ExitUsage, "--gs1 draws EAN-128: give -c TBarcode_EAN128, -s EAN-128 or neither"};
  if (const std::string error = SetGS1Text(*ean128, ToLatin1(text, "the element string")); !error.empty())
    throw TExit{ExitUsage, FromLatin1(EscapeText(error))};
}

// -c or -s with the -p settings: the configured component.
void ParseSymbology(const QCommandLineParser& parser, const TOptions& options, TCommandLine& command) {
  if (parser.isSet(options.Class) && parser.isSet(options.Symbology))
    throw TExit{ExitUsage, "-s and -c exclude each other: give one symbology"};
  const bool gs1 = parser.isSet(options.Gs1);
  if (!gs1 && !parser.isSet(options.Class) && !parser.isSet(options.Symbology))
    throw TExit{ExitUsage, "no symbology given (use -s NAME, see --list; or -c CLASS, see --classes)"};
  const QString className = gs1 && !parser.isSet(options.Symbology) && !parser.isSet(options.Class)
                                ? QString("TBarcode_EAN128")
                                : parser.value(options.Class);
  command.Settings = {className, parser.value(options.Symbology), parser.values(options.Property)};
  command.Barcode = CreateSymbol(command.Settings);
  if (gs1) SetUpGS1(parser.value(options.Gs1), parser, options, command);
}

// --db: one symbol per record of a table.
void ParseDb(const QCommandLineParser& parser, const TOptions& options, TCommandLine& command) {
  if (!parser.isSet(options.Output)) throw TExit{ExitUsage, "--db needs an output folder (-o folder/)"};
  if (!parser.isSet(options.Table) || !parser.isSet(options.Field))
    throw TExit{ExitUsage, "--db needs --table NAME and --field NAME"};
  const TFileFormat format = FormatOption(parser, options);
  constexpr int MaxDbTimeout = 86400;
  bool timeoutOk = false;
  const int timeout = parser.value(options.DbTimeout).toInt(&timeoutOk);
  if (!timeoutOk || timeout < 0 || timeout > MaxDbTimeout)
    throw TExit{ExitUsage, QString("--db-timeout needs a whole number of seconds from 0 (no limit) to %1, not '%2'")
                               .arg(MaxDbTimeout)
                               .arg(parser.value(options.DbTimeout))};
  command.Action = TCommandLine::TAction::Db;
  command.Db = {parser.value(options.Db),
                parser.value(options.Table),
                parser.value(options.Field),
                parser.value(options.Key),
                parser.value(options.Output),
                format,
                command.Dpi,
                timeout};
}

// --batch: one symbol per line of a file.
void ParseBatch(const QCommandLineParser& parser, const TOptions& options, TCommandLine& command) {
  if (!parser.isSet(options.Output)) throw TExit{ExitUsage, "--batch needs an output folder (-o folder/)"};
  const TFileFormat format = FormatOption(parser, options);
  command.Action = TCommandLine::TAction::Batch;
  command.Input = parser.value(options.Batch);
  command.Folder = parser.value(options.Output);
  command.Format = format;
  command.Jobs = JobsOption(parser, options);
  command.Sync = parser.isSet(options.Sync);
}

// --encode and -o FILE: one symbol.
void ParseSymbol(const QCommandLineParser& parser, const TOptions& options, TCommandLine& command) {
  if (!parser.isSet(options.Encode) && !parser.isSet(options.Output))
    throw TExit{ExitUsage, "nothing to do: give --encode, -o FILE or --batch FILE"};
  command.Action = TCommandLine::TAction::Symbol;
  command.Encode = parser.isSet(options.Encode);
  command.Output = parser.value(options.Output);
  if (!command.Output.isEmpty()) {
    const auto format = FormatFromName(PathString(command.Output));
    // A device, pipe or folder (/dev/full) is no file to write, whatever its
    // name: refused as with a known extension, not as a usage error.
    if (const std::string refusal = format ? std::string() : ExistingEntryRefusal(PathString(command.Output));
        !refusal.empty())
      throw TExit{ExitFile, QString("cannot write %1: %2").arg(command.Output, Message(refusal))};
    if (!format)
      throw TExit{ExitUsage,
                  QString("unknown file format of '%1' (use .png, .bmp, .svg, .pdf or .eps)").arg(command.Output)};
    command.Format = *format;
  }
}

// Parses the arguments into Command; usage errors end in TExit.
void Parse(const QStringList& arguments, TCommandLine& command) {
  QCommandLineParser parser;
  parser.setApplicationDescription("Stripemaker: draws one-dimensional and postal barcodes.");
  parser.addHelpOption();
  const TOptions options;
  options.AddTo(parser);
  if (!parser.parse(arguments)) throw TExit{ExitUsage, parser.errorText()};
  if (parser.isSet("help")) {
    command.Action = TCommandLine::TAction::Help;
    command.HelpText = parser.helpText();
    return;
  }
  if (!parser.positionalArguments().isEmpty())
    throw TExit{ExitUsage, QString("unexpected argument '%1'").arg(parser.positionalArguments().first())};
  if (ParseListing(parser, options, command)) return;
  command.Dpi = DpiOption(parser, options);
  if (parser.isSet(options.Samples)) {
    command.Action = TCommandLine::TAction::Samples;
    command.Folder = parser.value(options.Samples);
    return;
  }
  ParseSymbology(parser, options, command);
  if (parser.isSet(options.Db))
    ParseDb(parser, options, command);
  else if (parser.isSet(options.Batch))
    ParseBatch(parser, options, command);
  else
    ParseSymbol(parser, options, command);
}

// The --encode line: the escaped full-encoded text, a TAB and the pattern.
std::string Encoded(TBarcode& barcode) {
  std::string fullEncoded;
  const std::string pattern = barcode.MakeData(barcode.Barcode(), barcode.AutoCheckDigit(), fullEncoded);
  return EscapeText(fullEncoded) + "\t" + pattern;
}

int Run(const QStringList& arguments) {
  TCommandLine command;
  Parse(arguments, command);
  switch (command.Action) {
    case TCommandLine::TAction::Help: std::fputs(qPrintable(command.HelpText), stdout); return ExitOk;
    case TCommandLine::TAction::Classes:
      for (const TClassInfo* c : RegisteredClasses())
        if (IsSymbologyClass(*c)) PrintLine(stdout, std::string(c->Name));
      return ExitOk;
    case TCommandLine::TAction::List:
      for (const TBarcodeComponent& entry : Catalogue()) PrintLine(stdout, std::string(entry.Name));
      return ExitOk;
    case TCommandLine::TAction::Db: return RunDbBatch(*command.Barcode, command.Db);
    case TCommandLine::TAction::Samples: return WriteSamples(command.Folder) ? ExitOk : ExitFile;
    case TCommandLine::TAction::Batch: return RunBatch(command);
    case TCommandLine::TAction::Symbol: break;
  }
  RequireValidText(*command.Barcode, command.Settings);
  if (command.Encode) PrintLine(stdout, Encoded(*command.Barcode));
  if (!command.Output.isEmpty()) Write(*command.Barcode, command.Settings, command.Output, command.Format, command.Dpi);
  return ExitOk;
}

}  // namespace

// The window's status texts, "Inavlid" spelling included: scripts match them.
QString InvalidTextMessage(const std::string& Barcode, int Error) {
  if (Error == ecInvalidLength)
    return QString::asprintf("Inavlid barcode length: %d", static_cast<int>(Barcode.size()));
  const bool inText = Error >= 1 && Error <= static_cast<int>(Barcode.size());
  const std::string character = EscapeText(std::string(1, inText ? Barcode[Error - 1] : ' '));
  return QString::asprintf("Inavlid character(%d): %s", inText ? Error : -Error, character.c_str());
}

bool WantsCommandLine(const QStringList& Arguments) { return Arguments.size() > 1; }

int ParseCommandLine(const QStringList& Arguments, TCommandLine& Command, QString& Message) {
  try {
    Parse(Arguments, Command);
    return ExitOk;
  } catch (const TExit& e) {
    Message = e.Message;
    return e.Status;
  }
}

int EncodeCommand(const TCommandLine& Command, std::string& Line, QString& Message) {
  try {
    RequireValidText(*Command.Barcode, Command.Settings);
    Line = Encoded(*Command.Barcode);
    return ExitOk;
  } catch (const TExit& e) {
    Message = e.Message;
    return e.Status;
  }
}

int RunCommandLine(const QStringList& Arguments) {
  try {
    return Run(Arguments);
  } catch (const TExit& e) {
    std::fprintf(stderr, "stripemaker: %s\n", qPrintable(e.Message));
    return e.Status;
  }
}

}  // namespace tessel::generator
