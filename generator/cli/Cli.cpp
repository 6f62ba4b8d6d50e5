#include "generator/cli/Cli.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "components/pBarcode.h"
#include "generator/Catalogue.h"
#include "generator/PropertyApply.h"
#include "generator/TextEscape.h"
#include "generator/cli/CheckOptions.h"
#include "generator/cli/OptionParser.h"
#include "generator/cli/OptionValues.h"
#include "generator/cli/Progress.h"
#include "generator/cli/RecordBatch.h"
#include "generator/cli/Samples.h"
#include "generator/cli/SheetRun.h"
#include "generator/cli/StandardOutput.h"
#include "generator/cli/TextCodec.h"
#include "generator/cli/VerifyOptions.h"
#include "gs1/pGS1.h"
#include "output/OutputFile.h"
#include "output/OutputSettings.h"
#include "output/SymbolFile.h"
#include "symbologies/pEAN128.h"

namespace tessel::generator {
namespace {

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
                "Writes the symbol to this file (PNG, BMP, TIFF, SVG, PDF or EPS by extension), to standard output "
                "with - (in the --format), or with a batch into this folder.",
                "path"},
    TOptionSpec{"", "dpi",
                "Resolution of the output in dots per inch, recorded in every file (default 96, or 300 with --xdim, "
                "--height or --bwr).",
                "n"},
    TOptionSpec{"", "xdim",
                "The X dimension (narrow bar), e.g. 0.33mm, 13mil, 0.013in or 4 (dots): the module becomes the "
                "nearest whole number of dots at --dpi.",
                "length"},
    TOptionSpec{"", "height", "The bar height, e.g. 15mm, 0.6in or 120 (dots), in whole dots at --dpi.", "length"},
    TOptionSpec{"", "bwr",
                "Bar width reduction, e.g. 1 (dots) or 0.03mm: every bar narrower and every space wider by it, the "
                "symbol's width kept (whole dots in images, exact in SVG, PDF and EPS).",
                "length"},
    TOptionSpec{"", "quiet-zone",
                "Quiet zones left and right: standard (each symbology's minimum), none, or a number of modules "
                "(default: the LeftMargin property).",
                "zone"},
    TOptionSpec{"v", "verbose", "Reports the X dimension, bar height and reduction each symbol was drawn with."},
    TOptionSpec{"", "batch", "Writes one symbol per line of this file (numbered 000001.png ...).", "file"},
    TOptionSpec{"", "csv",
                "Writes one symbol per row of this CSV file, whose header row names the fields (numbered "
                "000001.png ...; the text is the first field unless --text says otherwise).",
                "file"},
    TOptionSpec{"", "range",
                "Writes one symbol per serial number FIRST, FIRST+STEP, ... up to LAST, each as wide as FIRST is "
                "written (0098-0102 gives 0098 ... 0102); the field is {serial}.",
                "FIRST-LAST[/STEP]"},
    TOptionSpec{"", "text",
                "The barcode text of each record of a batch: {field} or {2} (a field by name or column), {n} (the "
                "record number), {n:06} (padded with zeros to 6 digits), {{ and }} for braces.",
                "template"},
    TOptionSpec{"", "name", "Names each file of a batch, as --text (e.g. \"{sku}-{lot}\"); default: record numbers.",
                "template"},
    TOptionSpec{"", "caption", "A line of text beside each symbol on label sheets, as --text (repeatable).",
                "template"},
    TOptionSpec{"", "shard",
                "Draws only the records whose number less one leaves K when divided by N, named as one run names "
                "them, so that N runs with K = 0 ... N-1 share a batch.",
                "K/N"},
    TOptionSpec{"", "resume", "Skips the records of a batch whose file is already in the output folder."},
    TOptionSpec{"q", "quiet", "Shows no progress line (failed records are still reported)."},
    TOptionSpec{"", "jobs",
                "Writes a batch on this many threads (default: the number of processor cores); the files and "
                "messages are the same as with one.",
                "n"},
    TOptionSpec{"", "sync",
                "Syncs every file of a batch to disk before it takes its name, instead of the whole batch once at "
                "its end (slower; a single -o file is always synced)."},
    TOptionSpec{"", "format",
                "File format of batches and -o - output: png, bmp, tiff, svg, pdf or eps (default png); of --verify's "
                "report: text or json.",
                "format", "png"},
    TOptionSpec{"", "background",
                "none: no background, the margins and spaces transparent (PNG, BMP and TIFF with alpha; SVG, PDF "
                "and EPS without their fills). For a colour use -p SpaceColor=.",
                "none"},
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
    TOptionSpec{"", "field", "The field holding the barcode text for --db (or give --text).", "name"},
    TOptionSpec{"", "key", "The field naming the files of --db (default: record numbers 000001 ...).", "name"},
    TOptionSpec{"", "db-timeout",
                "Seconds --db waits for the database to connect and to answer each read; 0 for no limit (default "
                "30).",
                "seconds", "30"},
    TOptionSpec{"", "sheet",
                "Puts the batch's records one a label on sheets of this stock, as one PDF (-o labels.pdf): a name "
                "from --sheets or page=A4,cols=3,rows=8,w=70mm,h=37mm[,left=,top=,hpitch=,vpitch=].",
                "stock"},
    TOptionSpec{"", "sheets", "Lists the label stocks --sheet knows."},
    TOptionSpec{"", "skip", "Leaves the first K labels of the first sheet empty (a sheet partly used).", "K"},
    TOptionSpec{"",
                "print",
                "Sends the label sheets to this CUPS print queue (none: the default one) with the stock's page size.",
                "queue",
                {},
                true},
    TOptionSpec{"", "copies", "The number of copies --print prints (default 1).", "n"},
    TOptionSpec{"", "verify",
                "Reads the image files given (PNG, BMP, TIFF) and prints the symbology, text and print-quality grade "
                "of each (with -c or -s: the class each must read as; --format json for programs)."},
    TOptionSpec{"", "check",
                "Reads back every symbol before it is written, in a batch too, and fails it when it does not read "
                "to its text or grades below --min-grade."},
    TOptionSpec{"", "min-grade", "The lowest grade --check passes: A, B, C or D (default C).", "grade"},
    TOptionSpec{"", "spread",
                "Verification's ink spread: bars printed wider by this length, e.g. 1 (dot) or 0.03mm at --dpi; "
                "negative: narrower.",
                "length"},
    TOptionSpec{"", "aperture", "Verification's measuring aperture in X dimensions (default 0.5).", "x"},
    TOptionSpec{"", "noise", "Verification's print noise: its standard deviation in grey levels (default 0).",
                "levels"},
    TOptionSpec{"", "gs1",
                "A GS1 element string, \"(01)09501101530003(10)ABC123\" or with [], checked and drawn as EAN-128 "
                "with the bracketed text under it (implies -c TBarcode_EAN128); with a batch, \"-\": each "
                "record's text is one.",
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

// The -v line: the sizes a symbol was drawn with, in the units given.
std::string SizesLine(const TOutputOptions& options, const TSymbolGeometry& geometry) {
  const auto size = [&geometry](const TLength& given, int dots) {
    const TLengthUnit unit = given.Given() ? given.Unit : TLengthUnit::Millimetres;
    const TLength used = InUnit(TLength{1.0 * dots, TLengthUnit::Dots}.Millimetres(geometry.Dpi), unit, geometry.Dpi);
    return unit == TLengthUnit::Dots ? DotsText(dots) : LengthText(used) + " = " + DotsText(dots);
  };
  std::string line = "X dimension " + size(options.XDimension, geometry.ModuleDots) + ", bar height " +
                     size(options.BarHeight, geometry.BarHeightDots) + " at " + std::to_string(geometry.Dpi) + " dpi";
  if (options.BarWidthReduction.Given()) {
    const TLength dots = Dots(geometry.ReductionDots);
    line += ", bar width reduction " + (options.BarWidthReduction.Unit == TLengthUnit::Dots
                                            ? LengthText(dots)
                                            : LengthText(options.BarWidthReduction) + " = " + LengthText(dots));
  }
  return line;
}

// -o -: the file goes to standard output.
constexpr std::string_view StandardOutputName = "-";

// True when --check reads back the very image the command writes: a
// raster file's; else a raster drawing of the symbol is checked.
bool ReadsBackWrittenImage(const TCommandLine& command) {
  return command.Check && !command.Output.empty() && ChecksWrittenImage(command.OutputOptions.Format);
}

// Writes the command's symbol to its -o file or standard output, a raster
// image read back first with --check; failures end in TExit with the
// status of their kind.
void Write(const TCommandLine& command) {
  TBarcode& barcode = *command.Barcode;
  const bool toStandardOutput = command.Output == StandardOutputName;
  TSymbolWriter writer;
  if (ReadsBackWrittenImage(command))
    writer.SetImageCheck(
        [&barcode, &check = *command.Check](const TRasterImage& image) { return CheckImage(barcode, image, check); });
  TWriteResult result = toStandardOutput ? writer.Encode(barcode, command.OutputOptions)
                                         : writer.Write(barcode, command.Output, command.OutputOptions);
  const std::string target = toStandardOutput ? "standard output" : command.Output;
  if (result && toStandardOutput) {
    result.Message = WriteStandardOutput(writer.Contents());
    if (!result.Message.empty()) result.Failure = TWriteFailure::File;
  }
  switch (result.Failure) {
    case TWriteFailure::None:
      if (command.Verbose) PrintLine(stderr, SizesLine(command.OutputOptions, result.Geometry));
      return;
    case TWriteFailure::InvalidText:
      throw TExit{ExitInvalidBarcode,
                  InvalidTextMessage(barcode.Barcode(), result.Error) + Culprit(command.Settings, std::nullopt)};
    case TWriteFailure::InvalidOption: throw TExit{ExitUsage, result.Message};
    case TWriteFailure::Refused: throw TExit{ExitInvalidBarcode, result.Message + "; not written"};
    case TWriteFailure::TooLarge:
    case TWriteFailure::File: throw TExit{ExitFile, "cannot write " + target + ": " + result.Message};
  }
}

// --gs1 - with --batch or --db: every record is an element string.
constexpr std::string_view GS1FromRecords = "-";

// Sets an element string on an EAN-128 component; gives what is wrong with
// it, or "".
std::string SetElementString(TBarcode_EAN128& barcode, const std::string& text) {
  const std::string error = SetGS1Text(barcode, text);
  return error.empty() ? error : Latin1ToUtf8(EscapeText(error));
}

// A record's element string on a worker's component, an EAN-128 as the
// command's (SetUpGS1 checked it).
std::string GS1RecordText(TBarcode& barcode, const std::string& text) {
  return SetElementString(static_cast<TBarcode_EAN128&>(barcode), text);
}

// A record's text set on a worker's component by Set (none: as its
// Barcode) and, with --check of a vector format, a raster drawing of the
// symbol read back: why the record cannot be written, or "".
decltype(TRecordBatch::SetText) WithCheck(decltype(TRecordBatch::SetText) set, const TCommandLine& command) {
  if (!command.Check || ChecksWrittenImage(command.OutputOptions.Format)) return set;
  return [set, &command](TBarcode& barcode, const std::string& text) {
    std::string problem;
    if (set)
      problem = set(barcode, text);
    else
      barcode.SetBarcode(text);
    if (problem.empty()) problem = CheckSymbol(barcode, command.OutputOptions, *command.Check);
    return problem;
  };
}

// With --check of a raster format: each record's image read back as it
// is drawn for its file; else none.
decltype(TRecordBatch::CheckImage) ImageCheckOf(const TCommandLine& command) {
  if (!command.Check || !ChecksWrittenImage(command.OutputOptions.Format)) return {};
  return [&check = *command.Check](TBarcode& barcode, const TRasterImage& image) {
    return CheckImage(barcode, image, check);
  };
}

// The batch loop's setup for this command: a component per worker set up
// as the command's, and the generator's message for an invalid record.
TRecordBatch RecordBatchOf(const TCommandLine& command) {
  return {.Folder = command.Folder,
          .Output = command.OutputOptions,
          .Jobs = command.Jobs,
          .Sync = command.Sync,
          .ShowProgress = !command.Records.Quiet && StandardErrorIsTerminal(),
          .CreateBarcode = [&settings = command.Settings] { return CreateSymbol(settings); },
          .SetText = WithCheck(command.GS1Records ? GS1RecordText : nullptr, command),
          .InvalidText = [&settings = command.Settings](
                             const std::string& text,
                             int error) { return InvalidTextMessage(text, error) + Culprit(settings, text); },
          .CheckImage = ImageCheckOf(command)};
}

// The records of a batch on label sheets: its PDF written to -o and sent to
// --print's queue; its shard is of pages.
int RunSheetBatch(TRecordSource& source, const TCommandLine& command) {
  const TLabelSheetRun& sheet = *command.Sheet;
  const TRecordOptions& records = command.Records;
  if (records.Resume && !command.Output.empty() && std::filesystem::is_regular_file(command.Output)) {
    if (!records.Quiet)
      std::fprintf(stderr, "stripemaker: %s is there already: nothing to do\n", command.Output.c_str());
    return ExitOk;
  }
  const TShard shard = records.Shard.value_or(TShard{});
  if (shard.Count > std::numeric_limits<int>::max()) throw TExit{ExitUsage, "--shard: too many shards for a sheet"};
  TProgressLine progress(!records.Quiet && StandardErrorIsTerminal());
  const TRecordBatch batch = RecordBatchOf(command);
  TSheetRun run{.Stock = sheet.Stock,
                .Skip = sheet.Skip,
                .ShardIndex = static_cast<int>(shard.Index),
                .ShardCount = static_cast<int>(shard.Count),
                .Output = command.Output,
                .Symbol = command.OutputOptions,
                .CreateBarcode = batch.CreateBarcode,
                .SetText = batch.SetText,
                .InvalidText = batch.InvalidText,
                .Progress = [&progress](std::int64_t done) { progress.Update(done, std::nullopt); },
                .Deliver = {}};
  if (sheet.Print)
    run.Deliver = [&job = *sheet.Print](const std::string& pdf, const TLabelStock&) { return PrintPdf(pdf, job); };
  return RunRecordsOnSheet(source, records, run);
}

// Writes one symbol per record of the command's source through the batch
// loop (see RunRecords), on the command's worker threads.
int RunBatch(const TCommandLine& command, const TDbOpener& openDb) {
  if (command.Action == TCommandLine::TAction::Db && !openDb)
    throw TExit{ExitUsage, "--db is not available in this program"};
  const std::unique_ptr<TRecordSource> source =
      command.Action == TCommandLine::TAction::Db ? openDb(command.Db) : OpenRecordSource(command.Records);
  if (command.Sheet) return RunSheetBatch(*source, command);
  return RunRecords(*source, command.Records, RecordBatchOf(command));
}

// The --jobs value: a whole number from 1 to MaxJobs, or the number of cores.
constexpr int MaxJobs = 256;
int JobsOption(const TOptionParser& parser) {
  if (!parser.IsSet("jobs")) return std::clamp(int(std::thread::hardware_concurrency()), 1, MaxJobs);
  return NumberOption(parser, "jobs", 1, MaxJobs, "--jobs needs a whole number from 1 to " + std::to_string(MaxJobs));
}

// The file format of --batch, --db and -o - output.
TFileFormat FormatOption(const TOptionParser& parser) {
  const auto format = FormatFromName(parser.Value("format"));
  if (!format) throw TExit{ExitUsage, "unknown file format '" + parser.Value("format") + "'"};
  return *format;
}

// A length option's value: a number of dots, or with mm, in or mil.
TLength LengthOption(const TOptionParser& parser, std::string_view name) {
  const std::string text = parser.Value(name);
  const std::optional<TLength> length = ParseLength(text);
  if (!length || length->Value < 0)
    throw TExit{ExitUsage, "--" + std::string(name) +
                               " needs a length such as 0.33mm, 13mil, 0.013in or 4 (dots), not '" + text + "'"};
  return *length;
}

// --quiet-zone: standard, none or a number of modules.
TQuietZone QuietZoneOption(const TOptionParser& parser) {
  if (!parser.IsSet("quiet-zone")) return {};
  const std::string text = Trimmed(parser.Value("quiet-zone"));
  if (EqualsIgnoringCase(text, "standard")) return {.Kind = TQuietZone::TKind::Standard};
  if (EqualsIgnoringCase(text, "none")) return {.Kind = TQuietZone::TKind::Modules, .Modules = 0};
  const int modules = NumberOption(
      parser, "quiet-zone", 0, MaxQuietZoneModules,
      "--quiet-zone needs standard, none or a number of modules from 0 to " + std::to_string(MaxQuietZoneModules));
  return {.Kind = TQuietZone::TKind::Modules, .Modules = modules};
}

// The sizes of every symbol written: resolution, X dimension, bar height,
// reduction and quiet zones.
void ParseSizes(const TOptionParser& parser, TOutputOptions& options) {
  options.Dpi = DpiOption(parser);
  if (parser.IsSet("xdim")) options.XDimension = LengthOption(parser, "xdim");
  if (parser.IsSet("height")) options.BarHeight = LengthOption(parser, "height");
  if (parser.IsSet("bwr")) options.BarWidthReduction = LengthOption(parser, "bwr");
  if (parser.IsSet("xdim") && !options.XDimension.Given()) throw TExit{ExitUsage, "--xdim needs a length above 0"};
  options.QuietZone = QuietZoneOption(parser);
}

// --background none: a transparent background; it takes no colour.
bool TransparentOption(const TOptionParser& parser) {
  if (!parser.IsSet("background")) return false;
  const std::string value = parser.Value("background");
  if (value != "none")
    throw TExit{ExitUsage, "--background takes none only, not '" + value + "' (use -p SpaceColor= for a colour)"};
  return true;
}

// The -o folder of a batch: standard output takes one symbol only.
std::string OutputFolder(const TOptionParser& parser, const std::string& option) {
  if (!parser.IsSet("output")) throw TExit{ExitUsage, option + " needs an output folder (-o folder/)"};
  if (parser.Value("output") == StandardOutputName)
    throw TExit{ExitUsage, option + " writes a file per record: -o - (standard output) takes one symbol"};
  return parser.Value("output");
}

// The options that give a batch its records, and those only a batch takes.
constexpr std::array<std::string_view, 4> SourceOptions{"batch", "csv", "range", "db"};
constexpr std::array<std::string_view, 9> BatchOnlyOptions{"text",  "name", "caption", "shard", "resume",
                                                           "sheet", "skip", "print",   "copies"};

// The source of records the options name, or none; two are a usage error,
// and so is an option only a batch takes without one.
std::optional<std::string_view> BatchSource(const TOptionParser& parser) {
  std::optional<std::string_view> found;
  for (std::string_view option : SourceOptions) {
    if (!parser.IsSet(option)) continue;
    if (found)
      throw TExit{ExitUsage, "--" + std::string(*found) + " and --" + std::string(option) +
                                 " are two sources of records: give one"};
    found = option;
  }
  if (!found)
    for (std::string_view option : BatchOnlyOptions)
      if (parser.IsSet(option))
        throw TExit{ExitUsage, "--" + std::string(option) + " needs a batch: --batch, --csv, --range or --db"};
  return found;
}

// The listings that need no symbology: --classes and --list. False when
// neither was asked for.
bool ParseListing(const TOptionParser& parser, TCommandLine& command) {
  if (parser.IsSet("classes")) {
    command.Action = TCommandLine::TAction::Classes;
  } else if (parser.IsSet("list")) {
    command.Action = TCommandLine::TAction::List;
  } else if (parser.IsSet("sheets")) {
    command.Action = TCommandLine::TAction::Sheets;
  } else {
    return false;
  }
  return true;
}

// --gs1: the element string on an EAN-128 component, after the -p settings;
// with --batch or --db, "-" takes each record's text as one.
void SetUpGS1(const std::string& text, const TOptionParser& parser, TCommandLine& command) {
  auto* ean128 = dynamic_cast<TBarcode_EAN128*>(command.Barcode.get());
  if (!ean128) throw TExit{ExitUsage, "--gs1 draws EAN-128: give -c TBarcode_EAN128, -s EAN-128 or neither"};
  if (BatchSource(parser)) {
    if (text != GS1FromRecords) throw TExit{ExitUsage, "with a batch, give --gs1 - : each record is an element string"};
    command.GS1Records = true;
    return;
  }
  if (const std::string error = SetElementString(*ean128, ToLatin1(text, "the element string")); !error.empty())
    throw TExit{ExitUsage, error};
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

// --db: one symbol per record of a table, its columns named by --field and
// --key, or all of them for templates.
constexpr int MaxDbTimeout = 86400;
void ParseDb(const TOptionParser& parser, TCommandLine& command) {
  if (!parser.IsSet("table") || !(parser.IsSet("field") || parser.IsSet("text")))
    throw TExit{ExitUsage, "--db needs --table NAME and --field NAME (or --text TEMPLATE)"};
  if (parser.IsSet("key") && parser.IsSet("name"))
    throw TExit{ExitUsage, "--key and --name both name the files: give one"};
  const int timeout =
      NumberOption(parser, "db-timeout", 0, MaxDbTimeout,
                   "--db-timeout needs a whole number of seconds from 0 (no limit) to " + std::to_string(MaxDbTimeout));
  const bool templates = parser.IsSet("text") || parser.IsSet("name") || parser.IsSet("caption");
  command.Action = TCommandLine::TAction::Db;
  command.Records.Source = TRecordOptions::TSource::Db;
  command.Db = {
      parser.Value("db"), parser.Value("table"), parser.Value("field"), parser.Value("key"), templates, timeout};
}

// The source of a batch that is no database: the lines of --batch, the rows
// of --csv or the numbers of --range.
void ParseBatchSource(const TOptionParser& parser, std::string_view option, TRecordOptions& records) {
  if (option == "range") {
    records.Source = TRecordOptions::TSource::Range;
    if (const std::string problem = ParseSerialRange(parser.Value("range"), records.Range); !problem.empty())
      throw TExit{ExitUsage, problem};
    return;
  }
  records.Source = option == "csv" ? TRecordOptions::TSource::Csv : TRecordOptions::TSource::Lines;
  records.Input = parser.Value(option);
}

// --sheet: the batch on label sheets, written to -o as one PDF or printed.
void ParseSheet(const TOptionParser& parser, TCommandLine& command) {
  command.Sheet = SheetRunOf(parser);
  command.Output = SheetOutputOf(parser, *command.Sheet);
  command.OutputOptions.Format = TFileFormat::Pdf;
}

// --verify FILE...: -c or -s name the class the files must read as.
void ParseVerify(const TOptionParser& parser, TCommandLine& command) {
  command.Action = TCommandLine::TAction::Verify;
  command.Verify = VerifyRunOf(parser, [&parser, &command] {
    ParseSymbology(parser, command);
    return std::string(command.Barcode->ClassName());
  });
}

// A batch: its source, its output, and which records it draws how.
void ParseBatch(const TOptionParser& parser, std::string_view option, TCommandLine& command) {
  if (parser.IsSet("sheet")) {
    ParseSheet(parser, command);
  } else {
    RefuseSheetOnlyOptions(parser);
    command.Folder = OutputFolder(parser, "--" + std::string(option));
    command.OutputOptions.Format = FormatOption(parser);
  }
  command.Jobs = JobsOption(parser);
  command.Sync = parser.IsSet("sync");
  TRecordOptions& records = command.Records;
  if (parser.IsSet("text")) records.Templates.Text = parser.Value("text");
  if (parser.IsSet("name")) records.Templates.Name = parser.Value("name");
  records.Templates.Caption = parser.Values("caption");
  if (parser.IsSet("shard")) {
    TShard shard;
    if (const std::string problem = ParseShard(parser.Value("shard"), shard); !problem.empty())
      throw TExit{ExitUsage, problem};
    records.Shard = shard;
  }
  records.Resume = parser.IsSet("resume");
  records.Quiet = parser.IsSet("quiet");
  if (option == "db") {
    ParseDb(parser, command);
    return;
  }
  command.Action = TCommandLine::TAction::Batch;
  ParseBatchSource(parser, option, records);
}

// --encode and -o FILE: one symbol; -o - writes it to standard output in
// the --format.
void ParseSymbol(const TOptionParser& parser, TCommandLine& command) {
  if (!parser.IsSet("encode") && !parser.IsSet("output"))
    throw TExit{ExitUsage, "nothing to do: give --encode, -o FILE or a batch (--batch, --csv, --range or --db)"};
  command.Action = TCommandLine::TAction::Symbol;
  command.Encode = parser.IsSet("encode");
  command.Output = parser.Value("output");
  if (command.Output == StandardOutputName) {
    if (command.Encode) throw TExit{ExitUsage, "--encode and -o - both write to standard output: give one"};
    command.OutputOptions.Format = FormatOption(parser);
  } else if (!command.Output.empty()) {
    const auto format = FormatFromName(command.Output);
    // A device, pipe or folder (/dev/full) is no file to write, whatever its
    // name: refused as with a known extension, not as a usage error.
    if (const std::string refusal = format ? std::string() : ExistingEntryRefusal(command.Output); !refusal.empty())
      throw TExit{ExitFile, "cannot write " + command.Output + ": " + refusal};
    if (!format)
      throw TExit{ExitUsage,
                  "unknown file format of '" + command.Output + "' (use .png, .bmp, .tiff, .svg, .pdf or .eps)"};
    command.OutputOptions.Format = *format;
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
  if (parser.IsSet("verify")) {
    ParseVerify(parser, command);
    return;
  }
  if (!parser.Positional().empty()) throw TExit{ExitUsage, "unexpected argument '" + parser.Positional().front() + "'"};
  if (ParseListing(parser, command)) return;
  ParseSizes(parser, command.OutputOptions);
  command.OutputOptions.TransparentBackground = TransparentOption(parser);
  command.Verbose = parser.IsSet("verbose");
  if (parser.IsSet("samples")) {
    command.Action = TCommandLine::TAction::Samples;
    command.Folder = parser.Value("samples");
    return;
  }
  const std::optional<std::string_view> source = BatchSource(parser);
  ParseSymbology(parser, command);
  if (source)
    ParseBatch(parser, *source, command);
  else
    ParseSymbol(parser, command);
  command.Check = CheckOf(parser, command.OutputOptions.Dpi);
}

// The --encode line: the escaped full-encoded text, a TAB and the pattern.
std::string Encoded(TBarcode& barcode) {
  std::string fullEncoded;
  const std::string pattern = barcode.MakeData(barcode.Barcode(), barcode.AutoCheckDigit(), fullEncoded);
  return EscapeText(fullEncoded) + "\t" + pattern;
}

int Run(const std::vector<std::string>& arguments, const TDbOpener& openDb) {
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
    case TCommandLine::TAction::Sheets: std::fputs(LabelStockListing().c_str(), stdout); return ExitOk;
    case TCommandLine::TAction::Verify: return RunVerify(command.Verify);
    case TCommandLine::TAction::Samples: return WriteSamples(command.Folder) ? ExitOk : ExitFile;
    case TCommandLine::TAction::Db:
    case TCommandLine::TAction::Batch: return RunBatch(command, openDb);
    case TCommandLine::TAction::Symbol: break;
  }
  RequireValidText(*command.Barcode, command.Settings);
  if (command.Encode) PrintLine(stdout, Encoded(*command.Barcode));
  if (command.Check && !ReadsBackWrittenImage(command))
    if (std::string refusal = CheckSymbol(*command.Barcode, command.OutputOptions, *command.Check); !refusal.empty())
      throw TExit{ExitInvalidBarcode, refusal + "; not written"};
  if (!command.Output.empty()) Write(command);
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

int RunCommandLine(const std::vector<std::string>& Arguments, const TDbOpener& OpenDb) {
  try {
    return Run(Arguments, OpenDb);
  } catch (const TExit& e) {
    std::fprintf(stderr, "stripemaker: %s\n", e.Message.c_str());
    return e.Status;
  } catch (const TBatchError& e) {
    std::fprintf(stderr, "stripemaker: %s\n", e.Message.c_str());
    return e.Status;
  }
}

}  // namespace tessel::generator
