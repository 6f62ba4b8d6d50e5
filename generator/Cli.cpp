#include "generator/Cli.h"

#include <unistd.h>

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <string>

#include "components/pBarcode.h"
#include "generator/Catalogue.h"
#include "generator/DbBatch.h"
#include "generator/PropertyApply.h"
#include "generator/Samples.h"
#include "generator/SymbolFile.h"
#include "generator/TextEscape.h"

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
                              "Sets a published property from text, as the generator's grid does (repeatable).",
                              "name=value"};
  QCommandLineOption Encode{"encode", "Prints the escaped full-encoded text, a TAB and the pattern."};
  QCommandLineOption Output{{"o", "output"},
                            "Writes the symbol to this file (PNG, BMP, SVG or PDF by extension), "
                            "or with --batch into this folder.",
                            "path"};
  QCommandLineOption Dpi{"dpi", "Resolution recorded in PNG/BMP files and the PDF page scale (default 96).", "n", "96"};
  QCommandLineOption Batch{"batch", "Writes one symbol per line of this file (numbered 000001.png ...).", "file"};
  QCommandLineOption Format{"format", "File format of --batch output: png, bmp, svg or pdf (default png).", "format",
                            "png"};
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

  void AddTo(QCommandLineParser& parser) const {
    parser.addOptions({Classes, Class, Property, Encode, Output, Dpi, Batch, Format, Samples, List, Symbology, Db,
                       Table, Field, Key});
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

bool IsSymbologyClass(const TClassInfo& info) {
  for (const TClassInfo* c = &info; c; c = c->Parent)
    if (c == &TBarcode::ClassInfo) return true;
  return false;
}

std::unique_ptr<TBarcode> CreateBarcode(const QString& className) {
  std::unique_ptr<TComponent> component(CreateComponent(className.toStdString(), nullptr));
  auto* barcode = dynamic_cast<TBarcode*>(component.get());
  if (!barcode) throw TExit{ExitUsage, QString("unknown symbology class '%1' (see --classes)").arg(className)};
  component.release();
  return std::unique_ptr<TBarcode>(barcode);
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
                               .arg(QString::fromLatin1(barcode.ClassName()), QString::fromStdString(name))};
  const bool isText = info->Kind == TTypeKind::tkString || info->Kind == TTypeKind::tkChar;
  const std::string value = isText ? UnescapeText(ToLatin1(rawValue, "the value of " + QString::fromStdString(name)))
                                   : ToLatin1(rawValue.trimmed(), "the value of " + QString::fromStdString(name));
  if (!isText && value.empty()) return;
  try {
    if (QString::fromStdString(name).compare("BarColors", Qt::CaseInsensitive) == 0 &&
        ApplyBarColorsList(barcode, value))
      return;
    SetPropValue(barcode, name, value);
  } catch (const std::exception& e) {
    throw TExit{ExitUsage, QString::fromStdString(e.what())};
  }
}

// Validates the component's text; raises the generator's message.
void RequireValidText(TBarcode& barcode) {
  int error = 0;
  barcode.OnInvalidChar = [&](TObject*, int index, char) { error = index; };
  barcode.OnInvalidLength = [&](TObject*, const std::string&) { error = ecInvalidLength; };
  barcode.DefaultDisplayWidth(0, -1);
  barcode.OnInvalidChar = nullptr;
  barcode.OnInvalidLength = nullptr;
  if (error != ecValid) throw TExit{ExitInvalidBarcode, InvalidTextMessage(barcode.Barcode(), error)};
}

void Write(TBarcode& barcode, const QString& path, TFileFormat format, int dpi) {
  QString fileError;
  const int error = WriteSymbol(barcode, path, format, dpi, fileError);
  if (error != ecValid) throw TExit{ExitInvalidBarcode, InvalidTextMessage(barcode.Barcode(), error)};
  if (!fileError.isEmpty()) throw TExit{ExitFile, QString("cannot write %1: %2").arg(path, fileError)};
}

int RunBatch(TBarcode& barcode, const QString& inputPath, const QString& folder, TFileFormat format, int dpi) {
  QFile input(inputPath);
  if (!input.open(QIODevice::ReadOnly)) throw TExit{ExitFile, QString("cannot read %1").arg(inputPath)};
  QList<QByteArray> lines = input.readAll().split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (!QDir().mkpath(folder)) throw TExit{ExitFile, QString("cannot create folder %1").arg(folder)};

  const bool terminal = isatty(fileno(stderr));
  int failures = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    if (line.endsWith('\r')) line.chop(1);
    barcode.SetBarcode(UnescapeText(line.toStdString()));
    const QString path = QDir(folder).filePath(QString("%1.%2").arg(i + 1, 6, 10, QChar('0')).arg(Extension(format)));
    try {
      Write(barcode, path, format, dpi);
    } catch (const TExit& e) {
      if (e.Status != ExitInvalidBarcode) throw;
      ++failures;
      if (terminal) std::fputs("\n", stderr);
      std::fprintf(stderr, "stripemaker: line %lld: %s\n", static_cast<long long>(i + 1), qPrintable(e.Message));
    }
    if (terminal)
      std::fprintf(stderr, "\r%lld/%lld symbols", static_cast<long long>(i + 1), static_cast<long long>(lines.size()));
  }
  if (terminal) std::fputs("\n", stderr);
  return failures > 0 ? ExitInvalidBarcode : ExitOk;
}

TDbBatchOptions DbBatchOptions(const QCommandLineParser& parser, const TOptions& options, int dpi) {
  if (!parser.isSet(options.Output)) throw TExit{ExitUsage, "--db needs an output folder (-o folder/)"};
  if (!parser.isSet(options.Table) || !parser.isSet(options.Field))
    throw TExit{ExitUsage, "--db needs --table NAME and --field NAME"};
  const auto format = FormatFromName(parser.value(options.Format));
  if (!format) throw TExit{ExitUsage, QString("unknown file format '%1'").arg(parser.value(options.Format))};
  return {parser.value(options.Db),
          parser.value(options.Table),
          parser.value(options.Field),
          parser.value(options.Key),
          parser.value(options.Output),
          *format,
          dpi};
}

int Run(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription("Stripemaker: draws one-dimensional and postal barcodes.");
  parser.addHelpOption();
  const TOptions options;
  options.AddTo(parser);
  if (!parser.parse(arguments)) throw TExit{ExitUsage, parser.errorText()};
  if (parser.isSet("help")) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return ExitOk;
  }
  if (!parser.positionalArguments().isEmpty())
    throw TExit{ExitUsage, QString("unexpected argument '%1'").arg(parser.positionalArguments().first())};

  if (parser.isSet(options.Classes)) {
    for (const TClassInfo* c : RegisteredClasses())
      if (IsSymbologyClass(*c)) PrintLine(stdout, std::string(c->Name));
    return ExitOk;
  }
  bool dpiOk = false;
  const int dpi = parser.value(options.Dpi).toInt(&dpiOk);
  if (!dpiOk || dpi < 1 || dpi > 100000)
    throw TExit{ExitUsage,
                QString("--dpi needs a whole number from 1 to 100000, not '%1'").arg(parser.value(options.Dpi))};
  if (parser.isSet(options.Samples)) return WriteSamples(parser.value(options.Samples)) ? ExitOk : ExitFile;

  if (parser.isSet(options.List)) {
    for (const TBarcodeComponent& entry : Catalogue()) PrintLine(stdout, std::string(entry.Name));
    return ExitOk;
  }
  if (parser.isSet(options.Class) && parser.isSet(options.Symbology))
    throw TExit{ExitUsage, "-s and -c exclude each other: give one symbology"};
  if (!parser.isSet(options.Class) && !parser.isSet(options.Symbology))
    throw TExit{ExitUsage, "no symbology given (use -s NAME, see --list; or -c CLASS, see --classes)"};
  const std::unique_ptr<TBarcode> barcode = parser.isSet(options.Symbology)
                                                ? CreateCatalogueEntry(parser.value(options.Symbology))
                                                : CreateBarcode(parser.value(options.Class));
  for (const QString& assignment : parser.values(options.Property)) ApplyProperty(*barcode, assignment);

  if (parser.isSet(options.Db)) return RunDbBatch(*barcode, DbBatchOptions(parser, options, dpi));
  if (parser.isSet(options.Batch)) {
    if (!parser.isSet(options.Output)) throw TExit{ExitUsage, "--batch needs an output folder (-o folder/)"};
    const auto format = FormatFromName(parser.value(options.Format));
    if (!format) throw TExit{ExitUsage, QString("unknown file format '%1'").arg(parser.value(options.Format))};
    return RunBatch(*barcode, parser.value(options.Batch), parser.value(options.Output), *format, dpi);
  }
  if (!parser.isSet(options.Encode) && !parser.isSet(options.Output))
    throw TExit{ExitUsage, "nothing to do: give --encode, -o FILE or --batch FILE"};
  RequireValidText(*barcode);
  if (parser.isSet(options.Encode)) {
    std::string fullEncoded;
    const std::string pattern = barcode->MakeData(barcode->Barcode(), barcode->AutoCheckDigit(), fullEncoded);
    PrintLine(stdout, EscapeText(fullEncoded) + "\t" + pattern);
  }
  if (parser.isSet(options.Output)) {
    const QString path = parser.value(options.Output);
    const auto format = FormatFromName(path);
    if (!format)
      throw TExit{ExitUsage, QString("unknown file format of '%1' (use .png, .bmp, .svg or .pdf)").arg(path)};
    Write(*barcode, path, *format, dpi);
  }
  return ExitOk;
}

}  // namespace

QString InvalidTextMessage(const std::string& Barcode, int Error) {
  if (Error == ecInvalidLength)
    return QString::asprintf("Inavlid barcode length: %d", static_cast<int>(Barcode.size()));
  const bool inText = Error >= 1 && Error <= static_cast<int>(Barcode.size());
  const std::string character = EscapeText(std::string(1, inText ? Barcode[Error - 1] : ' '));
  return QString::asprintf("Inavlid character(%d): %s", inText ? Error : -Error, character.c_str());
}

bool WantsCommandLine(const QStringList& Arguments) { return Arguments.size() > 1; }

int RunCommandLine(const QStringList& Arguments) {
  try {
    return Run(Arguments);
  } catch (const TExit& e) {
    std::fprintf(stderr, "stripemaker: %s\n", qPrintable(e.Message));
    return e.Status;
  }
}

}  // namespace tessel::generator
