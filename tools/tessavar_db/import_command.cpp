/*
 * Turns the arguments after "import" into a Command, reads the CSV files through one row filter
 * into a single table, and then takes one of three ways: print how the columns map, write one
 * catalogue database, or write four text files into a folder. Read errors are gathered over the
 * inputs, and any of them ends the run before output begins. The import date goes into the options
 * after reading and before either importer runs, since both receive it there.
 */
#include "tools/tessavar_db/import_command.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "catalogue_file/catalogue_sqlite.h"
#include "catalogue_import/imported_catalogue.h"
#include "importer/csv_table.h"
#include "importer/importer.h"
#include "importer/row_pattern.h"
#include "platform/text/shown_text.h"
#include "tools/tessavar_db/messages.h"
#include "tools/tessavar_db/output_file.h"
#include "tools/tessavar_db/output_folder.h"
#include "tools/tessavar_db/source_files.h"

namespace tessavar::tools {
namespace {

namespace fs = std::filesystem;

using platform::ExitStatus;

// Filled by Parse, except for the date in options, which RunImport sets later. With --columns the
// output stays empty, as nothing is written.
struct Command {
  importer::ImportOptions options;
  bool columnsOnly = false;
  bool classic = false;  // the five files' sources instead of the catalogue database
  bool help = false;
  std::vector<std::string> inputs;
  std::string output;
  std::string report;  // --report FILE: the import report beside the database
};

ExitStatus Usage(const std::string& message) {
  std::fprintf(stderr, "tessavar-db import: %s\n\n%s", message.c_str(), kImportHelp);
  return ExitStatus::Usage;
}

// For use only while no output has been put in place, because its last line says so. A report that
// fails after the database was written is told separately in WriteCatalogue.
ExitStatus Failed(const std::vector<std::string>& errors) {
  for (const auto& e : errors) Say(e);
  Say("nothing written");
  return ExitStatus::Failure;
}

// "COLUMN=VALUE": the column is everything before the first "=".
bool SplitOption(const std::string& text, importer::ColumnOption& out) {
  // Only the first "=" splits, so a regular expression may hold more of them: "Type=a=b" gives
  // column "Type" and value "a=b". "=x" is refused for its empty column, while "Type=" passes with
  // an empty value.
  size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  out = {text.substr(0, eq), text.substr(eq + 1)};
  return true;
}

// The date of the import: SOURCE_DATE_EPOCH when set (reproducible output),
// else today, as YYYY-MM-DD.
std::string Today() {
  std::time_t now = std::time(nullptr);
  bool utc = false;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    long long seconds = 0;
    const char* end = epoch + std::char_traits<char>::length(epoch);
    // The whole text must be one number. "12x" stops before the end and an empty text gives an
    // error, and both fall back to the current time in the local zone.
    if (auto [p, e] = std::from_chars(epoch, end, seconds); e == std::errc() && p == end) {
      now = static_cast<std::time_t>(seconds);
      // A given epoch is turned into a date in UTC, so the result does not depend on the machine's
      // time zone: 86400 gives 1970-01-02 everywhere.
      utc = true;
    }
  }
  std::tm parts{};
  if (utc)
    gmtime_r(&now, &parts);
  else
    localtime_r(&now, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

// Parses the arguments; an empty text when they are fine, else the fault.
std::string Parse(const std::vector<std::string>& args, Command& c) {
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" counts as a file name, and so does everything after "--": "-- -a.csv out" gives
    // two positionals. The empty test comes before a[0] and sends an empty argument the same way.
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      positional.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      c.help = true;
      // Returns at once, so faults in later arguments go untold; a fault before --help has already
      // ended the parse.
      return "";
    }
    if (a == "--columns") {
      c.columnsOnly = true;
      continue;
    }
    if (a == "--classic") {
      c.classic = true;
      continue;
    }
    if (a != "--where" && a != "--map" && a != "--limit" && a != "--report")
      return "unknown option " + a;
    if (i + 1 >= args.size()) return a + " needs a value";
    // The next argument is taken as the value whatever it starts with: "--limit -5" reads "-5"
    // here and refuses it as a number, not as an unknown option.
    const std::string& value = args[++i];
    if (a == "--report") {
      if (value.empty()) return "--report needs a file name";
      c.report = value;
      continue;
    }
    if (a == "--limit") {
      size_t n = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
      // "10x" leaves end short of the text's end, a number too large for size_t sets error, and
      // "0" parses but would keep no rows; all three are refused.
      if (error != std::errc() || end != value.data() + value.size() || n == 0)
        return "--limit needs a number of rows greater than 0, not \"" + value + "\"";
      c.options.limit = n;
      continue;
    }
    importer::ColumnOption option;
    if (!SplitOption(value, option))
      return a + " needs COLUMN=" + (a == "--map" ? "PARAMETER" : "REGEX") + ", not \"" + value +
             "\"";
    // A pattern too large to compile safely is wrong usage, as a bad option is.
    if (a == "--where") {
      if (std::string fault = importer::PatternSizeFault(option.value); !fault.empty())
        return "--where " + option.column + ": " + fault;
    }
    (a == "--where" ? c.options.where : c.options.maps).push_back(option);
  }
  if (c.columnsOnly) {
    // The output may stay on the command line; nothing is written to it.
    std::error_code ec;
    // The last name is dropped only when it cannot be another input: it is no regular file, or it
    // is a catalogue database. "a.csv b.csv" keeps both if both exist as CSV files; "a.csv new.db"
    // keeps the first when new.db does not exist. A single name is never dropped, so a mistyped
    // one is still reported by the read. The error code form makes a missing file count as not
    // regular instead of throwing.
    if (positional.size() >= 2 && (!fs::is_regular_file(positional.back(), ec) ||
                                   catalogue_file::IsCatalogueFile(positional.back())))
      positional.pop_back();
    if (positional.empty()) return "no CSV file given";
    c.inputs = positional;
    return "";
  }
  // Checked after the --columns branch has returned, so that mode accepts both options together.
  if (c.classic && !c.report.empty())
    return "--report belongs to the catalogue database; --classic writes import-report.txt "
           "into SRC_DIR";
  if (positional.size() < 2)
    return c.classic ? "give one or more CSV files and the folder SRC_DIR"
                     : "give one or more CSV files and the catalogue database OUT";
  // The output is the last positional and must come off before the rest become the inputs.
  c.output = positional.back();
  positional.pop_back();
  c.inputs = positional;
  return "";
}

// A whole distributor's category fits: the file is streamed, and only the
// rows --where and --limit keep are held.
constexpr size_t kCsvFileLimit = size_t{1} << 30;  // 1 GiB

// A CSV file is read as the sources are (regular files only, with the
// system's reason when it cannot be read), in pieces into the table.
bool ReadCsvFile(const std::string& name, importer::SourceTable& table,
                 const importer::RowFilter& keep, std::string& error) {
  database::Diagnostics d;
  SourcePieces file;
  // Reads the first entry of d.errors, so it may run only when there is one: after a failed Open,
  // which is relied on to add it, or after the explicit check below.
  auto systemError = [&] {
    error = d.errors.front().file + ": " + d.errors.front().text;
    return false;
  };
  if (!file.Open(name, kCsvFileLimit, d)) return systemError();
  // The table is passed on from file to file and gains the rows of each. The parser pulls its
  // input through the callback, so the file is never held whole here.
  bool read = importer::ReadCsvStream([&](std::string& piece) { return file.Next(piece, d); }, name,
                                      table, error, keep);
  // A read error in the middle of the file lands in d, not in error. It is looked at before the
  // parser's own result, so the system's reason wins over whatever the parser made of the input
  // cut short.
  if (!d.errors.empty()) return systemError();
  return read;
}

// Whether a file is an import report, which --report may replace.
bool IsImportReport(const fs::path& path) {
  constexpr std::string_view kFirstLine = "Import report\n";
  std::ifstream in(path, std::ios::binary);
  std::string start(kFirstLine.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  // A missing file, or one shorter than the 14 bytes of the first line, puts the stream in a
  // failed state, so it does not count as a report.
  return in && start == kFirstLine;
}

// The import as the catalogue database, swapped in whole over OUT.
ExitStatus WriteCatalogue(const importer::SourceTable& table, const Command& c) {
  importer::ImportResult result = importer::ImportCatalogue(table, c.inputs, c.options);
  if (result.outcome != importer::ImportOutcome::Done) return Failed(result.errors);
  std::string error;
  std::optional<std::vector<uint8_t>> bytes =
      catalogue_import::ImportedCatalogueFile(result, error);
  if (!bytes) return Failed({error});
  // A view into bytes, not a copy; bytes must stay alive and unchanged until the write below has
  // returned.
  std::string_view written(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // IsCatalogueFile is passed as the test that an existing OUT has to meet before it is replaced.
  // The report below uses IsImportReport in the same way.
  if (!WriteFileAtomically(c.output, written, catalogue_file::IsCatalogueFile, error))
    return Failed({error});
  std::fputs(platform::ShownText(result.summary).c_str(), stderr);
  std::fprintf(stderr, "  written to %s\n", platform::ShownText(c.output).c_str());
  if (c.report.empty()) return ExitStatus::Success;
  // The database is already in place here and stays there. The message therefore says which of the
  // two files is missing, and the status is still Failure.
  if (!WriteFileAtomically(c.report, result.report, IsImportReport, error)) {
    Say(error + "; the report was not written (the catalogue database was)");
    return ExitStatus::Failure;
  }
  std::fprintf(stderr, "  the report in %s\n", platform::ShownText(c.report).c_str());
  return ExitStatus::Success;
}

}  // namespace

// Printed by fputs or as a "%s" argument, so a percent sign in it needs no escaping. The option
// names are spelled again in Parse; a change to one belongs in both. The tool's general help ends
// with this text too.
const char* const kImportHelp =
    "Usage: tessavar-db import [OPTIONS] CSV... OUT\n"
    "       tessavar-db import --classic [OPTIONS] CSV... SRC_DIR\n"
    "\n"
    "import  reads distributors' parametric CSV exports (UTF-8; comma, semicolon\n"
    "        or tab separated; one header row, one device a row) as one table and\n"
    "        writes the catalogue database OUT (one file; tessavar --db OUT opens\n"
    "        it): every row a device under its full part number (a number that\n"
    "        comes again: the first row kept), any number of devices, every\n"
    "        figure as read, maker, package, amplifiers, rail-to-rail input and\n"
    "        output, noise at 1 kHz, datasheet link, the distributor's part\n"
    "        number and the row; what a row does not say is unknown. OUT is\n"
    "        replaced in one step, and only when it is a catalogue database.\n"
    "        A file may have up to 1 GiB, read as it comes: only the rows kept\n"
    "        are held.\n"
    "  --report FILE         also write the import report (what was mapped, left\n"
    "                        out or in conflict, and why) to FILE\n"
    "  --classic             write catalogue.tsv, notice.txt, logo.txt and\n"
    "                        import-report.txt into the folder SRC_DIR instead,\n"
    "                        for tessavar-db build and the five classic files: at\n"
    "                        most 1000 devices, names of 11 characters, figures\n"
    "                        fitted to their fields\n"
    "  --where COLUMN=REGEX  keep the rows whose COLUMN matches REGEX (repeatable;\n"
    "                        a row is kept when every one matches); at most 1000\n"
    "                        characters, groups 100 deep, no back-references\n"
    "  --limit N             the first N rows that pass\n"
    "  --map COLUMN=PARAMETER[:UNIT]  read COLUMN as a catalogue column (VioMax25,\n"
    "                        Name, TemperatureRange, ...), or - to leave it out;\n"
    "                        UNIT is the unit of its bare figures (V/us, mA)\n"
    "  --columns             print how every column maps and the unit of its bare\n"
    "                        figures, and write nothing\n"
    "  --help                print this help\n";

platform::ExitStatus RunImport(const std::vector<std::string>& args) {
  Command c;
  std::string fault = Parse(args, c);
  if (!fault.empty()) return Usage(fault);
  if (c.help) {
    std::fputs(kImportHelp, stdout);
    // Output may still sit in the stream's buffer, so a full disk or a closed pipe can show only
    // at the flush.
    return std::fflush(stdout) == 0 ? ExitStatus::Success : ExitStatus::Failure;
  }
  importer::SourceTable table;
  std::vector<std::string> errors;
  // Built once and applied while reading, so that rejected rows need not be held in the table.
  const importer::RowFilter keep = importer::KeepRows(c.options);
  for (const std::string& name : c.inputs) {
    std::string error;
    // The loop goes on after a failed file, so that one run names each input that cannot be read.
    if (!ReadCsvFile(name, table, keep, error)) errors.push_back(error);
  }
  if (!errors.empty()) return Failed(errors);
  // Comes before the date is set and before either importer, so this way ends with text on
  // standard output alone.
  if (c.columnsOnly) {
    std::string text;
    if (!importer::DescribeColumns(table, c.options, text, errors)) return Failed(errors);
    text = platform::ShownText(text);  // the headers as the file has them, escaped
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? ExitStatus::Success : ExitStatus::Failure;
  }
  // Has to come before both import calls below, which take the date from the options.
  c.options.date = Today();
  if (!c.classic) return WriteCatalogue(table, c);
  importer::ImportResult result = importer::Import(table, c.inputs, c.options);
  if (result.outcome != importer::ImportOutcome::Done) return Failed(result.errors);
  std::string error;
  // The report goes in the same call as the sources it describes, so they are replaced together.
  if (!WriteFilesAtomically(c.output,
                            {{"catalogue.tsv", result.sources.catalogue},
                             {"notice.txt", result.sources.notice},
                             {"logo.txt", result.sources.logo},
                             {"import-report.txt", result.report}},
                            error))
    return Failed({error});
  // The summary goes to standard error, which leaves standard output to --help and --columns.
  std::fputs(platform::ShownText(result.summary).c_str(), stderr);
  std::fprintf(stderr, "  written to %s (see import-report.txt there)\n", c.output.c_str());
  return ExitStatus::Success;
}

}  // namespace tessavar::tools
