#include "generator/cli/Cli.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "components/pBarcode.h"
#include "generator/Catalogue.h"
#include "generator/PropertyApply.h"
#include "generator/TextEscape.h"
#include "generator/cli/BatchReader.h"
#include "generator/cli/BatchWorkers.h"
#include "generator/cli/OptionParser.h"
#include "generator/cli/Samples.h"
#include "generator/cli/TextCodec.h"
#include "gs1/pGS1.h"
#include "output/OutputFile.h"
#include "output/SymbolFile.h"
#include "symbologies/pEAN128.h"

namespace tessel::generator {
namespace {

// A failure that ends the run with an exit status and a message.
struct TExit {
  int Status;
  std::string Message;
};

constexpr std::string_view Description = "Stripemaker: draws one-dimensional and postal barcodes.";

// The option table: adding an option is adding a row here.
constexpr std::array OptionTable{
    TOptionSpec{"h", "help", "Displays help on commandline options."},
    TOptionSpec{"", "classes", "Lists the registered symbology classes, one a line."},
    TOptionSpec{"c", "class", "The symbology class, e.g. TBarcode_Code128.", "class"},
    TOptionSpec{"p", "property",
                "Sets a published property from text, as the generator's grid does (repeatable, applied in order; "
                "give properties that reset the text, such as Telepen's Mode, before Barcode).",
                "name=value"},
    TOptionSpec{"", "encode", "Prints the escaped full-encoded text, a TAB and the pattern."},
    TOptionSpec{"o", "output",
                "Writes the symbol to this file (PNG, BMP, SVG, PDF or EPS by extension), or with --batch into this "
                "folder.",
                "path"},
    TOptionSpec{"", "dpi", "Resolution recorded in PNG/BMP files and the PDF/EPS page scale (default 96).", "n", "96"},
    TOptionSpec{"", "batch", "Writes one symbol per line of this file (numbered 000001.png ...).", "file"},
    TOptionSpec{"", "jobs",
                "Writes a --batch on this many threads (default: the number of processor cores); the files and "
                "messages are the same as with one.",
                "n"},
    TOptionSpec{"", "sync",
                "Syncs every file of a --batch to disk before it takes its name, instead of the whole batch once at "
                "its end (slower; a single -o file is always synced)."},
    TOptionSpec{"", "format", "File format of --batch and --db output: png, bmp, svg, pdf or eps (default png).",
                "format", "png"},
    TOptionSpec{"", "samples", "Writes one sample symbol of every class into this folder.", "folder"},
    TOptionSpec{"", "list", "Lists the window's symbology names, one a line."},
    TOptionSpec{"s", "symbology",
                "A symbology by its name in the window's list, e.g. \"Code-128\", set up with the window's defaults "
                "(excludes -c).",
                "name"},
    TOptionSpec{"", "db",
                "Writes one symbol per record of a database table into the -o folder: sqlite:PATH or "
                "postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME.",
                "url"},
    TOptionSpec{"", "table", "The table --db reads.", "name"},
    TOptionSpec{"", "field", "The field holding the barcode text for --db.", "name"},
    TOptionSpec{"", "key", "The field naming the files of --db (default: record numbers 000001 ...).", "name"},
    TOptionSpec{"", "db-timeout",
                "Seconds --db waits for the database to connect and to answer each read; 0 for no limit (default "
                "30).",
                "seconds", "30"},
    TOptionSpec{"", "gs1",
                "A GS1 element string, \"(01)09501101530003(10)ABC123\" or with [], checked and drawn as EAN-128 "
                "with the bracketed text under it (implies -c TBarcode_EAN128).",
                "elements"},
};

void PrintLine(FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

// Command-line text as the library's one-byte-per-character text.
std::string ToLatin1(const std::string& text, const std::string& what) {
  std::string outside;
  std::string latin1 = Utf8ToLatin1(text, outside);
  if (!outside.empty()) throw TExit{ExitUsage, what + " has a character outside Latin-1: " + outside};
  return latin1;
}

bool IsSymbologyClass(const TClassInfo& info) { return InheritsFrom(info, TBarcode::ClassInfo.Name); }

std::unique_ptr<TBarcode> CreateBarcode(const std::string& className) {
  std::unique_ptr<TComponent> component(CreateComponent(ToLatin1(className, "the class name"), nullptr));
  auto* barcode = dynamic_cast<TBarcode*>(component.get());
  if (!barcode) throw TExit{ExitUsage, "unknown symbology class '" + className + "' (see --classes)"};
  return std::unique_ptr<TBarcode>(static_cast<TBarcode*>(component.release()));
}

// The component of a catalogue entry with the window's defaults applied.
std::unique_ptr<TBarcode> CreateCatalogueEntry(const std::string& name) {
  const TBarcodeComponent* entry = FindCatalogueEntry(ToLatin1(name, "the symbology name"));
  if (!entry) throw TExit{ExitUsage, "unknown symbology '" + name + "' (see --list)"};
  std::unique_ptr<TBarcode> barcode = CreateCatalogueBarcode(*entry);
  if (!barcode)
    throw TExit{ExitUsage,
                "the class " + Latin1ToUtf8(entry->BarcodeClass) + " of symbology '" + name + "' is not available"};
  ApplyCatalogueDefaults(*barcode, *entry);
  return barcode;
}

// Sets one "Name=Value" as the generator's grid does: text properties are
// unescaped, other values trimmed and converted; an empty value leaves a
// non-text property unchanged.
void ApplyProperty(TBarcode& barcode, const std::string& assignment) {
  const std::size_t equals = assignment.find('=');
  if (equals == 0 || equals == std::string::npos)
    throw TExit{ExitUsage, "property setting '" + assignment + "' is not Name=Value"};
  const std::string name = ToLatin1(Trimmed(assignment.substr(0, equals)), "a property name");
  const std::string rawValue = assignment.substr(equals + 1);
  const TPropInfo* info = FindProperty(barcode.ClassType(), name);
  if (!info)
    throw TExit{ExitUsage, "class " + Latin1ToUtf8(barcode.ClassName()) + " has no published property '" +
                               Latin1ToUtf8(name) + "'"};
  const bool isText = info->Kind == TTypeKind::tkString || info->Kind == TTypeKind::tkChar;
  const std::string what = "the value of " + Latin1ToUtf8(name);
  const std::string value = isText ? UnescapeText(ToLatin1(rawValue, what)) : ToLatin1(Trimmed(rawValue), what);
  if (!isText && value.empty()) return;
  try {
    // The pharmacodes' bar colours also take the grid's list of colour names.
    if (EqualsIgnoringCase(name, "BarColors") && ApplyBarColorsList(barcode, value)) return;
    SetPropValue(barcode, name, value);
  } catch (const std::exception& e) {
    throw TExit{ExitUsage, Latin1ToUtf8(e.what())};
  }
}

// A new component with every setting but the skipped one applied in order.
std::unique_ptr<TBarcode> CreateSymbol(const TSymbolSettings& settings, std::size_t skipped = std::string::npos) {
  std::unique_ptr<TBarcode> barcode =
      settings.Symbology.empty() ? CreateBarcode(settings.ClassName) : CreateCatalogueEntry(settings.Symbology);
  for (std::size_t i = 0; i < settings.Assignments.size(); ++i)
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
std::string Culprit(const TSymbolSettings& settings, const std::optional<std::string>& batchText) {
  for (std::size_t i = 0; i < settings.Assignments.size(); ++i) {
    const std::string& assignment = settings.Assignments[i];
    if (EqualsIgnoringCase(Trimmed(assignment.substr(0, assignment.find('='))), "Barcode")) continue;
    try {
      const std::unique_ptr<TBarcode> without = CreateSymbol(settings, i);
      if (batchText) without->SetBarcode(*batchText);
      if (TextError(*without) == ecValid) return " (caused by " + assignment + ")";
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
void Write(TBarcode& barcode, const TSymbolSettings& settings, const std::string& path, TFileFormat format, int dpi) {
  const TWriteResult result = WriteSymbol(barcode, path, {.Format = format, .Dpi = dpi});
  switch (result.Failure) {
    case TWriteFailure::None: return;
    case TWriteFailure::InvalidText:
      throw TExit{ExitInvalidBarcode,
                  InvalidTextMessage(barcode.Barcode(), result.Error) + Culprit(settings, std::nullopt)};
    case TWriteFailure::TooLarge:
    case TWriteFailure::InvalidOption:
    case TWriteFailure::File: throw TExit{ExitFile, "cannot write " + path + ": " + result.Message};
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

  void Failed(std::int64_t line, const std::string& message) {
    if (terminal_ && shown_) std::fputs("\n", stderr);
    shown_ = false;
    std::fprintf(stderr, "stripemaker: line %lld: %s\n", static_cast<long long>(line), message.c_str());
  }
  void Done(std::int64_t line) {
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
constexpr int LineNumberDigits = 6;

// A batch: its settings, and where its input and output are.
struct TBatch {
  const TSymbolSettings& Settings;
  std::string InputPath, Folder;
  TFileFormat Format;
};

// The input file, closed when the batch ends.
struct TCloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using TInputFile = std::unique_ptr<std::FILE, TCloseFile>;

std::string ReadError(const TBatch& batch, const std::string& reason) {
  return "cannot read " + batch.InputPath + ": " + reason;
}

// "000042.png" in the batch's folder.
std::string NumberedPath(const TBatch& batch, std::int64_t line) {
  std::string number = std::to_string(line);
  if (number.size() < LineNumberDigits) number.insert(0, LineNumberDigits - number.size(), '0');
  return (std::filesystem::path(batch.Folder) / (number + "." + Extension(batch.Format))).string();
}

// Reads up to Count lines into Items, ending the chunk early after a line
// that is too long; returns false at the end of the input.
bool ReadChunk(TBatchReader& reader, const TBatch& batch, std::size_t count, std::vector<TBatchItem>& items) {
  items.clear();
  std::string line;
  while (items.size() < count) {
    errno = 0;
    const TBatchReader::TStatus read = reader.Next(line);
    if (read == TBatchReader::TStatus::End) return false;
    if (read == TBatchReader::TStatus::Error) throw TExit{ExitFile, ReadError(batch, std::strerror(errno))};
    TBatchItem& item = items.emplace_back();
    item.Line = reader.LineNumber();
    item.TooLong = read == TBatchReader::TStatus::TooLong;
    item.Path = NumberedPath(batch, item.Line);
    // Reported before the rest of the line is skipped, however long it is.
    if (item.TooLong) return true;
    item.Text = UnescapeText(line);
  }
  return true;
}

// Reports a chunk's outcomes in input order and hands its written files to
// Namer in that order; returns the worst status. A file that could not be
// written ends the batch at once: the files of later lines, which other
// threads may have written meanwhile, never take their names.
int ReportChunk(std::vector<TBatchItem>& items, const TBatch& batch, TBatchProgress& progress, TFileNamer& namer) {
  int status = ExitOk;
  for (TBatchItem& item : items) {
    if (!item.Done) break;
    const std::string earlierFile = LeftAsItWasNote(item.Path);
    if (item.TooLong) {
      progress.Failed(item.Line, "longer than " + std::to_string(MaxBatchLineLength) + " bytes; skipped" + earlierFile);
      status = std::max(status, ExitInvalidBarcode);
      continue;
    }
    switch (item.Result.Failure) {
      case TWriteFailure::None:
        if (const std::string failure = namer.Add(std::move(item.Staged), item.Path); !failure.empty())
          throw TExit{ExitFile, failure};
        break;
      case TWriteFailure::InvalidText:
        progress.Failed(item.Line, InvalidTextMessage(item.Text, item.Result.Error) +
                                       Culprit(batch.Settings, item.Text) + earlierFile);
        status = std::max(status, ExitInvalidBarcode);
        break;
      case TWriteFailure::TooLarge:
      case TWriteFailure::InvalidOption:
        progress.Failed(item.Line, "cannot write " + item.Path + ": " + item.Result.Message + earlierFile);
        status = std::max(status, ExitFile);
        break;
      case TWriteFailure::File: throw TExit{ExitFile, "cannot write " + item.Path + ": " + item.Result.Message};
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

// The words users already know for a folder given as the batch's input.
constexpr std::string_view FolderInputReason = "file to open is a directory";

// Opens a batch's input for reading; a folder is refused.
TInputFile OpenInput(const TBatch& batch) {
  TInputFile input(std::fopen(batch.InputPath.c_str(), "rb"));
  if (!input) throw TExit{ExitFile, ReadError(batch, std::strerror(errno))};
  std::error_code error;
  if (std::filesystem::is_directory(batch.InputPath, error))
    throw TExit{ExitFile, ReadError(batch, std::string(FolderInputReason))};
  return input;
}

// Writes one symbol per line of the input, read as a stream, on the
// command's worker threads. A line that is invalid, too long or makes too
// large a symbol is reported and the batch goes on; it ends with the worst
// status of its lines. A file that cannot be written ends the batch at once.
// Every file takes its name only once it is on disk: synced each with --sync,
// else many at once (see TFileNamer).
int RunBatch(const TCommandLine& command) {
  const TBatch batch{command.Settings, command.Input, command.Folder, command.Format};
  const TInputFile input = OpenInput(batch);
  if (const std::string reason = MakeFolder(batch.Folder); !reason.empty())
    throw TExit{ExitFile, "cannot create folder " + batch.Folder + ": " + reason};

  const std::size_t chunk = BatchLinesPerJob * std::size_t(std::max(1, command.Jobs));
  const TReplaceOptions options = BatchReplaceOptions(command, chunk);
  TBatchWorkers workers(
      command.Jobs, [&] { return CreateSymbol(command.Settings); }, {.Format = batch.Format, .Dpi = command.Dpi},
      options);
  TFileNamer namer(batch.Folder, options.Durability, MaxWaitingFiles);
  TBatchReader reader(input.get());
  TBatchProgress progress;
  std::vector<TBatchItem> items;
  int status = ExitOk;
  try {
    for (bool more = true; more;) {
      more = ReadChunk(reader, batch, chunk, items);
      workers.Run(items);
      status = std::max(status, ReportChunk(items, batch, progress, namer));
    }
  } catch (const TExit&) {
    // The files of the lines before the failure take their names, as on one
    // thread; a failure among them came first and is the one reported.
    if (const std::string earlier = namer.Finish(); !earlier.empty()) throw TExit{ExitFile, earlier};
    throw;
  }
  if (const std::string failure = namer.Finish(); !failure.empty()) throw TExit{ExitFile, failure};
  return status;
}

// A whole number from an option's text (spaces around it allowed), or none.
std::optional<int> WholeNumber(const std::string& text) {
  const std::string trimmed = Trimmed(text);
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  if (first != last && *first == '+') ++first;
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (first == last || error != std::errc() || end != last) return std::nullopt;
  return value;
}

// An option's whole number from Min to Max, or a usage error with Message
// and the value given.
int NumberOption(const TOptionParser& parser, std::string_view name, int min, int max, const std::string& message) {
  const std::string text = parser.Value(name);
  const std::optional<int> number = WholeNumber(text);
  if (!number || *number < min || *number > max) throw TExit{ExitUsage, message + ", not '" + text + "'"};
  return *number;
}

// The --jobs value: a whole number from 1 to MaxJobs, or the number of cores.
constexpr int MaxJobs = 256;
int JobsOption(const TOptionParser& parser) {
  if (!parser.IsSet("jobs")) return std::clamp(int(std::thread::hardware_concurrency()), 1, MaxJobs);
  return NumberOption(parser, "jobs", 1, MaxJobs, "--jobs needs a whole number from 1 to " + std::to_string(MaxJobs));
}

// The file format of --batch and --db output.
TFileFormat FormatOption(const TOptionParser& parser) {
  const auto format = FormatFromName(parser.Value("format"));
  if (!format) throw TExit{ExitUsage, "unknown file format '" + parser.Value("format") + "'"};
  return *format;
}

// The resolution written into image files.
constexpr int MaxDpi = 100000;
int DpiOption(const TOptionParser& parser) {
  return NumberOption(parser, "dpi", 1, MaxDpi, "--dpi needs a whole number from 1 to " + std::to_string(MaxDpi));
}

// The listings that need no symbology: --classes and --list. False when
// neither was asked for.
bool ParseListing(const TOptionParser& parser, TCommandLine& command) {
  if (parser.IsSet("classes")) {
    command.Action = TCommandLine::TAction::Classes;
  } else if (parser.IsSet("list")) {
    command.Action = TCommandLine::TAction::List;
  } else {
    return false;
  }
  return true;
}

// --gs1: the element string on an EAN-128 component, after the -p settings.
void SetUpGS1(const std::string& text, const TOptionParser& parser, TCommandLine& command) {
  if (parser.IsSet("batch") || parser.IsSet("db"))
    throw TExit{ExitUsage, "--gs1 takes one element string; it does not combine with --batch or --db"};
  auto* ean128 = dynamic_cast<TBarcode_EAN128*>(command.Barcode.get());
  if (!ean128) throw TExit{ExitUsage, "--gs1 draws EAN-128: give -c TBarcode_EAN128, -s EAN-128 or neither"};
  if (const std::string error = SetGS1Text(*ean128, ToLatin1(text, "the element string")); !error.empty())
    throw TExit{ExitUsage, Latin1ToUtf8(EscapeText(error))};
}

// -c or -s with the -p settings: the configured component.
void ParseSymbology(const TOptionParser& parser, TCommandLine& command) {
  const bool hasClass = parser.IsSet("class");
  const bool hasSymbology = parser.IsSet("symbology");
  if (hasClass && hasSymbology) throw TExit{ExitUsage, "-s and -c exclude each other: give one symbology"};
  const bool gs1 = parser.IsSet("gs1");
  if (!gs1 && !hasClass && !hasSymbology)
    throw TExit{ExitUsage, "no symbology given (use -s NAME, see --list; or -c CLASS, see --classes)"};
  const std::string className = gs1 && !hasSymbology && !hasClass ? "TBarcode_EAN128" : parser.Value("class");
  command.Settings = {className, parser.Value("symbology"), parser.Values("property")};
  command.Barcode = CreateSymbol(command.Settings);
  if (gs1) SetUpGS1(parser.Value("gs1"), parser, command);
}

// --db: one symbol per record of a table.
constexpr int MaxDbTimeout = 86400;
void ParseDb(const TOptionParser& parser, TCommandLine& command) {
  if (!parser.IsSet("output")) throw TExit{ExitUsage, "--db needs an output folder (-o folder/)"};
  if (!parser.IsSet("table") || !parser.IsSet("field"))
    throw TExit{ExitUsage, "--db needs --table NAME and --field NAME"};
  const TFileFormat format = FormatOption(parser);
  const int timeout =
      NumberOption(parser, "db-timeout", 0, MaxDbTimeout,
                   "--db-timeout needs a whole number of seconds from 0 (no limit) to " + std::to_string(MaxDbTimeout));
  command.Action = TCommandLine::TAction::Db;
  command.Db = {parser.Value("db"),
                parser.Value("table"),
                parser.Value("field"),
                parser.Value("key"),
                parser.Value("output"),
                format,
                command.Dpi,
                timeout};
}

// --batch: one symbol per line of a file.
void ParseBatch(const TOptionParser& parser, TCommandLine& command) {
  if (!parser.IsSet("output")) throw TExit{ExitUsage, "--batch needs an output folder (-o folder/)"};
  const TFileFormat format = FormatOption(parser);
  command.Action = TCommandLine::TAction::Batch;
  command.Input = parser.Value("batch");
  command.Folder = parser.Value("output");
  command.Format = format;
  command.Jobs = JobsOption(parser);
  command.Sync = parser.IsSet("sync");
}

// --encode and -o FILE: one symbol.
void ParseSymbol(const TOptionParser& parser, TCommandLine& command) {
  if (!parser.IsSet("encode") && !parser.IsSet("output"))
    throw TExit{ExitUsage, "nothing to do: give --encode, -o FILE or --batch FILE"};
  command.Action = TCommandLine::TAction::Symbol;
  command.Encode = parser.IsSet("encode");
  command.Output = parser.Value("output");
  if (!command.Output.empty()) {
    const auto format = FormatFromName(command.Output);
    // A device, pipe or folder (/dev/full) is no file to write, whatever its
    // name: refused as with a known extension, not as a usage error.
    if (const std::string refusal = format ? std::string() : ExistingEntryRefusal(command.Output); !refusal.empty())
      throw TExit{ExitFile, "cannot write " + command.Output + ": " + refusal};
    if (!format)
      throw TExit{ExitUsage, "unknown file format of '" + command.Output + "' (use .png, .bmp, .svg, .pdf or .eps)"};
    command.Format = *format;
  }
}

// Parses the arguments into Command; usage errors end in TExit.
void Parse(const std::vector<std::string>& arguments, TCommandLine& command) {
  TOptionParser parser(OptionTable);
  if (!parser.Parse(arguments)) throw TExit{ExitUsage, parser.ErrorText()};
  if (parser.IsSet("help")) {
    command.Action = TCommandLine::TAction::Help;
    command.HelpText = parser.HelpText(arguments.empty() ? "stripemaker" : arguments.front(), Description);
    return;
  }
  if (!parser.Positional().empty()) throw TExit{ExitUsage, "unexpected argument '" + parser.Positional().front() + "'"};
  if (ParseListing(parser, command)) return;
  command.Dpi = DpiOption(parser);
  if (parser.IsSet("samples")) {
    command.Action = TCommandLine::TAction::Samples;
    command.Folder = parser.Value("samples");
    return;
  }
  ParseSymbology(parser, command);
  if (parser.IsSet("db"))
    ParseDb(parser, command);
  else if (parser.IsSet("batch"))
    ParseBatch(parser, command);
  else
    ParseSymbol(parser, command);
}

// The --encode line: the escaped full-encoded text, a TAB and the pattern.
std::string Encoded(TBarcode& barcode) {
  std::string fullEncoded;
  const std::string pattern = barcode.MakeData(barcode.Barcode(), barcode.AutoCheckDigit(), fullEncoded);
  return EscapeText(fullEncoded) + "\t" + pattern;
}

int Run(const std::vector<std::string>& arguments, const TDbRunner& runDb) {
  TCommandLine command;
  Parse(arguments, command);
  switch (command.Action) {
    case TCommandLine::TAction::Help: std::fputs(command.HelpText.c_str(), stdout); return ExitOk;
    case TCommandLine::TAction::Classes:
      for (const TClassInfo* c : RegisteredClasses())
        if (IsSymbologyClass(*c)) PrintLine(stdout, std::string(c->Name));
      return ExitOk;
    case TCommandLine::TAction::List:
      for (const TBarcodeComponent& entry : Catalogue()) PrintLine(stdout, std::string(entry.Name));
      return ExitOk;
    case TCommandLine::TAction::Db:
      if (!runDb) throw TExit{ExitUsage, "--db is not available in this program"};
      return runDb(*command.Barcode, command.Db);
    case TCommandLine::TAction::Samples: return WriteSamples(command.Folder) ? ExitOk : ExitFile;
    case TCommandLine::TAction::Batch: return RunBatch(command);
    case TCommandLine::TAction::Symbol: break;
  }
  RequireValidText(*command.Barcode, command.Settings);
  if (command.Encode) PrintLine(stdout, Encoded(*command.Barcode));
  if (!command.Output.empty()) Write(*command.Barcode, command.Settings, command.Output, command.Format, command.Dpi);
  return ExitOk;
}

}  // namespace

// The window's status texts, "Inavlid" spelling included: scripts match them.
std::string InvalidTextMessage(const std::string& Barcode, int Error) {
  if (Error == ecInvalidLength) return "Inavlid barcode length: " + std::to_string(Barcode.size());
  const bool inText = Error >= 1 && Error <= static_cast<int>(Barcode.size());
  const std::string character = EscapeText(std::string(1, inText ? Barcode[Error - 1] : ' '));
  return "Inavlid character(" + std::to_string(inText ? Error : -Error) + "): " + character;
}

bool WantsDatabase(const std::vector<std::string>& Arguments) {
  for (std::size_t i = 1; i < Arguments.size() && Arguments[i] != "--"; ++i)
    if (Arguments[i] == "--db" || Arguments[i].starts_with("--db=")) return true;
  return false;
}

int ParseCommandLine(const std::vector<std::string>& Arguments, TCommandLine& Command, std::string& Message) {
  try {
    Parse(Arguments, Command);
    return ExitOk;
  } catch (const TExit& e) {
    Message = e.Message;
    return e.Status;
  }
}

int EncodeCommand(const TCommandLine& Command, std::string& Line, std::string& Message) {
  try {
    RequireValidText(*Command.Barcode, Command.Settings);
    Line = Encoded(*Command.Barcode);
    return ExitOk;
  } catch (const TExit& e) {
    Message = e.Message;
    return e.Status;
  }
}

int RunCommandLine(const std::vector<std::string>& Arguments, const TDbRunner& RunDb) {
  try {
    return Run(Arguments, RunDb);
  } catch (const TExit& e) {
    std::fprintf(stderr, "stripemaker: %s\n", e.Message.c_str());
    return e.Status;
  }
}

}  // namespace tessel::generator
