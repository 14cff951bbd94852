// tessavar-db: compiles the catalogue sources into the files the program
// reads, and turns such files back into sources.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue_file/catalogue_sqlite.h"
#include "catalogue_file/catalogue_tsv.h"
#include "database/catalogue_build.h"
#include "database/catalogue_text.h"
#include "platform/pc/exit_status.h"
#include "tools/tessavar_db/import_command.h"
#include "tools/tessavar_db/messages.h"
#include "tools/tessavar_db/number_texts.h"
#include "tools/tessavar_db/output_file.h"
#include "tools/tessavar_db/output_folder.h"
#include "tools/tessavar_db/source_files.h"

#ifndef TESSAVAR_VERSION
// A build may define its own value, which must be a string literal: --version joins it to the
// literals beside it at compile time.
#define TESSAVAR_VERSION "1.0.0"
#endif

namespace {

using namespace tessavar;

using platform::ExitCode;
using platform::ExitStatus;

// Kept apart from the long help because a usage error prints only these lines. The --help option
// prints them first, then kHelp, then the import command's help.
constexpr const char* kUsageLines =
    "Usage: tessavar-db build [--lenient] SRC_DIR OUT_DIR\n"
    "       tessavar-db build --catalogue [--lenient] SRC_DIR OUT_FILE\n"
    "       tessavar-db dump DB_DIR|DB_FILE [OUT_DIR]\n"
    "       tessavar-db import [--classic] [OPTIONS] CSV... OUT\n"
    "       tessavar-db --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "build  reads catalogue.tsv, notice.txt and logo.txt from SRC_DIR and writes\n"
    "       VELDRIN.Q, VELDRIN.ARR, VELDRIN.DAT, COPY and GHV.BIN into OUT_DIR.\n"
    "       Every limit of the files is checked first; on any error nothing is\n"
    "       written. OUT_DIR is replaced as a whole, in one step: it holds the\n"
    "       old files or the new ones, never a mix. It is made if missing, and\n"
    "       must hold nothing but those five files (in any letter case).\n"
    "       --lenient: a text that is no number in a numeric column (\"abc\",\n"
    "       \"1.2.3\") is a warning, not an error.\n"
    "       --catalogue: writes the catalogue database instead, one SQLite file\n"
    "       without the five files' limits (any number of devices, full part\n"
    "       numbers, figures at full precision); catalogue.tsv may then hold any\n"
    "       of its columns (data/catalogue-database.md). OUT_FILE is replaced in\n"
    "       one step, and only when it is a catalogue database itself.\n"
    "dump   reads those five files from DB_DIR and writes catalogue.tsv,\n"
    "       notice.txt and logo.txt into OUT_DIR (replaced in one step as\n"
    "       above), or the catalogue alone to standard output. What the text\n"
    "       form cannot keep is told as a warning. A catalogue database\n"
    "       (DB_FILE) is checked as the program opens it and dumped with every\n"
    "       one of its columns.\n"
    "\n"
    "The sources are UTF-8. catalogue.tsv: a header row of the column names, then\n"
    "one row per device, cells separated by tabs, every field as its display\n"
    "text; condition phrases separated by \"|\". notice.txt: the lines of the\n"
    "notice screen (at most 22 of at most 78 characters). logo.txt: 45 rows of\n"
    "65 cells, \".\" blank and \"#\" ink.\n"
    "\n"
    "Messages name the place as FILE:LINE:COLUMN. Exit status: 0 done, 1 bad\n"
    "input or a failed write (nothing written), 2 wrong usage; a build stopped\n"
    "by Ctrl-C or SIGTERM leaves OUT_DIR as it was and ends by that signal.\n";

// The fault comes first, then the short usage, all on standard error, so that a dump sent to a
// pipe never has it mixed in.
ExitStatus UsageError(const std::string& what) {
  tools::Say(what);
  std::fputs(kUsageLines, stderr);
  std::fputs("Try 'tessavar-db --help' for more.\n", stderr);
  return ExitStatus::Usage;
}

// Makes a view without copying. The vector must outlive the view and not be resized meanwhile; the
// callers here build it within the call that uses it.
std::string_view Bytes(const std::vector<uint8_t>& v) {
  return {reinterpret_cast<const char*>(v.data()), v.size()};
}

// For a fault that comes as a single text from building or writing the output. Faults gathered in
// Diagnostics are printed by ReportDiagnostics and closed by NothingWritten instead.
ExitStatus WriteFailed(const std::string& error) {
  tools::Say(error + "; nothing written");
  return ExitStatus::Failure;
}

// The three sources, each read whole; false after an error naming it.
bool ReadSources(const std::filesystem::path& source, database::CatalogueSources& sources,
                 database::Diagnostics& d) {
  // The names are set before any read because the parsers use them later as well, to say which
  // file a message belongs to.
  sources.catalogueName = (source / "catalogue.tsv").string();
  sources.noticeName = (source / "notice.txt").string();
  sources.logoName = (source / "logo.txt").string();
  bool ok = tools::ReadSourceFile(sources.catalogueName, sources.catalogue, d);
  // The call stands to the left of "&& ok" so that it runs even when an earlier read failed. If
  // catalogue.tsv and logo.txt are both missing, one run tells of both and the result is still
  // false.
  ok = tools::ReadSourceFile(sources.noticeName, sources.notice, d) && ok;
  return tools::ReadSourceFile(sources.logoName, sources.logo, d) && ok;
}

ExitStatus NothingWritten(const database::Diagnostics& d) {
  // The count covers errors and leaves warnings out: one gives "1 error; nothing written", three
  // give "3 errors; nothing written". The errors themselves must have been reported before.
  tools::Say(std::to_string(d.errors.size()) + (d.errors.size() == 1 ? " error" : " errors") +
             "; nothing written");
  return ExitStatus::Failure;
}

// Everything is made in memory first: the sources are read, the image is built and checked, the
// diagnostics are printed, and only then is the output folder touched. A failure at any earlier
// step returns with the old folder as it was.
ExitStatus Build(const std::filesystem::path& source, const std::filesystem::path& output,
                 bool lenient) {
  database::Diagnostics d;
  database::CatalogueSources sources;
  bool ok = ReadSources(source, sources, d);
  database::DatabaseImage image;
  // Handed to BuildDatabaseImage because this function never holds the parsed rows itself. The
  // lenient flag is captured by value and decides whether a text that is no number is taken or
  // refused.
  auto numbers = [lenient](const std::vector<database::CatalogueRow>& rows, std::string_view file,
                           database::Diagnostics& diagnostics) {
    tools::CheckNumberTexts(
        rows, file, lenient ? tools::NumberTexts::Taken : tools::NumberTexts::Refused, diagnostics);
  };
  // Skipped when a source could not be read, so an empty text is not parsed and its follow-on
  // errors do not hide the real cause.
  if (ok) ok = database::BuildDatabaseImage(sources, image, d, numbers);
  // Comes before the test of ok, so that warnings are shown for a build that succeeds as well.
  tools::ReportDiagnostics(d);
  if (!ok) return NothingWritten(d);
  std::string error;
  // All five files go in one call, because the folder is replaced as a whole; separate calls could
  // leave files of two builds side by side. The views point into image, which lives until the
  // function returns.
  if (!tools::WriteFilesAtomically(output,
                                   {{database::kCountsFile, Bytes(image.q)},
                                    {database::kDictionariesFile, Bytes(image.arr)},
                                    {database::kDevicesFile, Bytes(image.dat)},
                                    {database::kNoticeFile, Bytes(image.copy)},
                                    {database::kLogoFile, Bytes(image.ghv)}},
                                   error))
    return WriteFailed(error);
  return ExitStatus::Success;
}

// Follows the same order as Build, but parses the catalogue into a Catalogue without going through
// a DatabaseImage, and writes a single file.
ExitStatus BuildCatalogue(const std::filesystem::path& source, const std::filesystem::path& output,
                          bool lenient) {
  database::Diagnostics d;
  database::CatalogueSources sources;
  bool ok = ReadSources(source, sources, d);
  catalogue_file::Catalogue catalogue;
  if (ok) {
    // The notice and the logo are checked as for the five files, and kept
    // as their texts.
    std::vector<uint8_t> unused;
    // May overwrite ok, which is known to be true here. The two parsers after it run whatever this
    // one returns, so that one run reports the faults of all three sources. The parsed bytes are
    // thrown away; only the verdict and the messages count.
    ok = database::ParseNoticeText(sources.notice, sources.noticeName, unused, d);
    ok = database::ParseLogoText(sources.logo, sources.logoName, unused, d) && ok;
    ok = catalogue_file::ParseCatalogueTsv(
             sources.catalogue, sources.catalogueName,
             lenient ? catalogue_file::NumberTexts::Taken : catalogue_file::NumberTexts::Refused,
             catalogue, d) &&
         ok;
  }
  tools::ReportDiagnostics(d);
  if (!ok) return NothingWritten(d);
  // The texts are moved out only now, when the parsers have finished reading them; sources.notice
  // and sources.logo must not be used after this.
  catalogue.notice = std::move(sources.notice);
  catalogue.logo = std::move(sources.logo);
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = catalogue_file::CatalogueFileBytes(catalogue, error);
  // A catalogue that parsed may still fail to become a database file. That reason comes in error
  // and not in d, so it is told through WriteFailed.
  if (!bytes) return WriteFailed(error);
  // An existing OUT_FILE has to pass IsCatalogueFile before it is replaced.
  if (!tools::WriteFileAtomically(output, Bytes(*bytes), catalogue_file::IsCatalogueFile, error))
    return WriteFailed(error);
  return ExitStatus::Success;
}

// The catalogue alone to standard output, or the three sources into a
// folder replaced in one step.
ExitStatus WriteSources(const database::CatalogueSources& sources, const char* output) {
  // A null output means standard output, which gets the catalogue alone; the notice and the logo
  // are not written anywhere in that case.
  if (!output) {
    // Cleared so that the message below cannot name the cause of some earlier, unrelated failure.
    errno = 0;
    if (std::fwrite(sources.catalogue.data(), 1, sources.catalogue.size(), stdout) !=
        sources.catalogue.size()) {
      tools::Say("standard output: " + std::error_code(errno, std::generic_category()).message());
      return ExitStatus::Failure;
    }
    // A short catalogue may still sit in the stream's buffer after a successful fwrite, so the
    // exit status waits for the result of the close.
    return tools::CloseStandardOutput() ? ExitStatus::Success : ExitStatus::Failure;
  }
  std::string error;
  if (!tools::WriteFilesAtomically(output,
                                   {{"catalogue.tsv", sources.catalogue},
                                    {"notice.txt", sources.notice},
                                    {"logo.txt", sources.logo}},
                                   error, tools::CaseVariants::Refuse))
    return WriteFailed(error);
  return ExitStatus::Success;
}

// Reaches the same three sources as the dump of the five files, so that both end in WriteSources.
// The notice and the logo are copied as the database holds them; only the catalogue has to be
// formatted.
ExitStatus DumpCatalogue(const std::filesystem::path& file, const char* output) {
  catalogue_file::CatalogueOpening opened = catalogue_file::OpenCatalogueFile(file);
  if (!opened.catalogue) {
    tools::Say(opened.error);
    return ExitStatus::Failure;
  }
  database::Diagnostics d;
  database::CatalogueSources sources;
  sources.catalogue = catalogue_file::FormatCatalogueTsv(*opened.catalogue, d);
  sources.notice = opened.catalogue->notice;
  sources.logo = opened.catalogue->logo;
  // What formatting put into d is printed but does not stop the dump: d is not tested, and the
  // sources are written either way.
  tools::ReportDiagnostics(d);
  return WriteSources(sources, output);
}

ExitStatus Dump(const std::filesystem::path& database, const char* output) {
  std::error_code ec;
  // The regular file test comes first, so a folder is never probed as an SQLite file. With the
  // error code a missing path gives false instead of throwing, and goes on to ReadDatabaseImage,
  // whose failure is reported from d.
  if (std::filesystem::is_regular_file(database, ec) &&
      catalogue_file::LooksLikeSqliteFile(database))
    return DumpCatalogue(database, output);
  database::Diagnostics d;
  database::DatabaseImage image;
  if (!database::ReadDatabaseImage(platform::FileSystem(database), image, d)) {
    tools::ReportDiagnostics(d);
    return ExitStatus::Failure;
  }
  database::CatalogueSources sources;
  database::DumpDatabaseImage(image, sources, d);
  // Texts that a build refuses without --lenient are told where the
  // written catalogue has them.
  const std::string written =
      output ? (std::filesystem::path(output) / "catalogue.tsv").string() : "(standard output)";
  // The catalogue text just made is parsed back to get rows that match the written form, so a
  // warning can point to a place in the file the user will see and not in the old database.
  std::vector<database::CatalogueRow> rows;
  // Kept apart from d and never printed: this second parse serves only to fill rows, and its
  // messages would be about text the user did not write.
  database::Diagnostics reread;
  database::ParseCatalogueText(sources.catalogue, written, rows, reread);
  // Adds to d, which already holds what DumpDatabaseImage noted, so the single report below covers
  // both. As in DumpCatalogue, nothing in d stops the write.
  tools::CheckNumberTexts(rows, written, tools::NumberTexts::Dumped, d);
  tools::ReportDiagnostics(d);
  return WriteSources(sources, output);
}

// Collects options and operands in one pass and looks at the command afterwards, so options may
// stand before or after it: "--lenient build SRC OUT" equals "build --lenient SRC OUT". Import is
// the exception and is recognised only as the very first argument, since its options take values
// that this loop does not know.
ExitStatus RunTool(int argc, char** argv) {
  // The importer reads its own options.
  if (argc > 1 && std::string_view(argv[1]) == "import")
    return tools::RunImport(std::vector<std::string>(argv + 2, argv + argc));
  std::vector<std::string> operands;
  bool lenient = false, catalogue = false, options = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (options && arg == "--") {
      // From here on each argument is an operand, even one that starts with "-", so "build -- -src
      // out" names a folder "-src".
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      // Longer than the stream's buffer: a failed write is told by its cause.
      const std::string help = std::string(kUsageLines) + kHelp + "\n" + tools::kImportHelp;
      // Cleared for the same reason as in WriteSources: the message should name this write's
      // failure and not an older one.
      errno = 0;
      if (std::fwrite(help.data(), 1, help.size(), stdout) != help.size()) {
        tools::Say("standard output: " + std::error_code(errno, std::generic_category()).message());
        return ExitStatus::Failure;
      }
      return tools::CloseStandardOutput() ? ExitStatus::Success : ExitStatus::Failure;
    } else if (options && arg == "--version") {
      std::fputs("tessavar-db " TESSAVAR_VERSION "\n", stdout);
      return tools::CloseStandardOutput() ? ExitStatus::Success : ExitStatus::Failure;
    } else if (options && arg == "--lenient") {
      lenient = true;
    } else if (options && arg == "--catalogue") {
      catalogue = true;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // Reached only by texts longer than one character, so a lone "-" and an empty argument fall
      // through to the operands.
      return UsageError("unknown option \"" + arg + "\"");
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.empty()) return UsageError("no command given");
  const std::string& command = operands[0];
  // Leaves out the command's own name: "build a b" gives 2. The empty test above keeps the
  // subtraction from wrapping around.
  const size_t count = operands.size() - 1;
  if (command == "build") {
    if (count != 2)
      return UsageError("build takes SRC_DIR and OUT_DIR; " + std::to_string(count) + " given");
    return catalogue ? BuildCatalogue(operands[1], operands[2], lenient)
                     : Build(operands[1], operands[2], lenient);
  }
  if (command == "dump") {
    // Options of build are refused here and not ignored, so that nobody believes they changed the
    // dump.
    if (lenient) return UsageError("--lenient belongs to build");
    if (catalogue) return UsageError("--catalogue belongs to build");
    if (count != 1 && count != 2)
      return UsageError("dump takes DB_DIR and an optional OUT_DIR; " + std::to_string(count) +
                        " given");
    // The pointer stays valid for the whole call because operands outlives it; null asks for
    // standard output.
    return Dump(operands[1], count == 2 ? operands[2].c_str() : nullptr);
  }
  return UsageError("unknown command \"" + command + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  return ExitCode(RunTool(argc, argv));
}
