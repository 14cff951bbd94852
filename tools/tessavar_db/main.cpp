// tessavar-db: compiles the catalogue sources into the files the program
// reads, and turns such files back into sources.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/catalogue_build.h"
#include "tools/tessavar_db/import_command.h"
#include "tools/tessavar_db/output_folder.h"

namespace {

using namespace tessavar;

constexpr int kOk = 0;
constexpr int kBadInput = 1;
constexpr int kUsage = 2;
constexpr size_t kMessagesShown = 100;

constexpr const char* kHelp =
    "Usage: tessavar-db build SRC_DIR OUT_DIR\n"
    "       tessavar-db dump DB_DIR [OUT_DIR]\n"
    "       tessavar-db import [OPTIONS] CSV... SRC_DIR\n"
    "       tessavar-db --help\n"
    "\n"
    "build  reads catalogue.tsv, notice.txt and logo.txt from SRC_DIR and writes\n"
    "       VELDRIN.Q, VELDRIN.ARR, VELDRIN.DAT, COPY and GHV.BIN into OUT_DIR\n"
    "       (made if missing). Every limit of the files is checked first; on any\n"
    "       error nothing is written.\n"
    "dump   reads those five files from DB_DIR and writes catalogue.tsv,\n"
    "       notice.txt and logo.txt into OUT_DIR, or the catalogue alone to\n"
    "       standard output. What the text form cannot keep is told as a warning.\n"
    "\n"
    "The sources are UTF-8. catalogue.tsv: a header row of the column names, then\n"
    "one row per device, cells separated by tabs, every field as its display\n"
    "text; condition phrases separated by \"|\". notice.txt: the lines of the\n"
    "notice screen (at most 22 of at most 78 characters). logo.txt: 45 rows of\n"
    "65 cells, \".\" blank and \"#\" ink.\n"
    "\n"
    "Exit status: 0 done, 1 bad input (nothing written), 2 wrong usage.\n";

void Report(const database::Diagnostics& d) {
  size_t shown = 0;
  for (const auto& w : d.warnings)
    if (shown++ < kMessagesShown) std::fprintf(stderr, "warning: %s\n", w.c_str());
  for (const auto& e : d.errors)
    if (shown++ < kMessagesShown) std::fprintf(stderr, "error: %s\n", e.c_str());
  if (shown > kMessagesShown)
    std::fprintf(stderr, "... and %zu more messages\n", shown - kMessagesShown);
}

bool ReadText(const std::filesystem::path& path, std::string& text, database::Diagnostics& d) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    d.errors.push_back(path.string() + ": cannot be read");
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::string_view Bytes(const std::vector<uint8_t>& v) {
  return {reinterpret_cast<const char*>(v.data()), v.size()};
}

int Build(const std::filesystem::path& source, const std::filesystem::path& output) {
  database::Diagnostics d;
  database::CatalogueSources sources;
  sources.catalogueName = (source / "catalogue.tsv").string();
  sources.noticeName = (source / "notice.txt").string();
  sources.logoName = (source / "logo.txt").string();
  bool ok = ReadText(sources.catalogueName, sources.catalogue, d);
  ok = ReadText(sources.noticeName, sources.notice, d) && ok;
  ok = ReadText(sources.logoName, sources.logo, d) && ok;
  database::DatabaseImage image;
  if (ok) ok = database::BuildDatabaseImage(sources, image, d);
  Report(d);
  if (!ok) {
    std::fprintf(stderr, "tessavar-db: %zu error%s; nothing written\n", d.errors.size(),
                 d.errors.size() == 1 ? "" : "s");
    return kBadInput;
  }
  std::string error;
  if (!tools::WriteFilesAtomically(output,
                                   {{"VELDRIN.Q", Bytes(image.q)},
                                    {"VELDRIN.ARR", Bytes(image.arr)},
                                    {"VELDRIN.DAT", Bytes(image.dat)},
                                    {"COPY", Bytes(image.copy)},
                                    {"GHV.BIN", Bytes(image.ghv)}},
                                   error)) {
    std::fprintf(stderr, "error: %s\ntessavar-db: nothing written\n", error.c_str());
    return kBadInput;
  }
  return kOk;
}

int Dump(const std::filesystem::path& database, const char* output) {
  database::Diagnostics d;
  database::DatabaseImage image;
  if (!database::ReadDatabaseImage(platform::FileSystem(database), image, d)) {
    Report(d);
    return kBadInput;
  }
  database::CatalogueSources sources;
  database::DumpDatabaseImage(image, sources, d);
  Report(d);
  if (!output) {
    std::fwrite(sources.catalogue.data(), 1, sources.catalogue.size(), stdout);
    return std::fflush(stdout) == 0 ? kOk : kBadInput;
  }
  std::string error;
  if (!tools::WriteFilesAtomically(output,
                                   {{"catalogue.tsv", sources.catalogue},
                                    {"notice.txt", sources.notice},
                                    {"logo.txt", sources.logo}},
                                   error)) {
    std::fprintf(stderr, "error: %s\ntessavar-db: nothing written\n", error.c_str());
    return kBadInput;
  }
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kHelp, stdout);
    std::fputs("\n", stdout);
    std::fputs(tools::kImportHelp, stdout);
    return kOk;
  }
  if (!args.empty() && args[0] == "import") return tools::RunImport({args.begin() + 1, args.end()});
  if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
  if ((args.size() == 2 || args.size() == 3) && args[0] == "dump")
    return Dump(args[1], args.size() == 3 ? args[2].c_str() : nullptr);
  std::fputs(kHelp, stderr);
  return kUsage;
}
