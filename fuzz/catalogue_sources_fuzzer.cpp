// Fuzzes the database tool's build from the text sources: the input is the
// catalogue, the notice and the logo, parted by the marker line (see
// fuzz_input.h). A build may refuse its input, but never crash; a build that
// succeeds is dumped and built again, and that must succeed and give the
// same texts and, when the dump kept everything, the same files. Numeric
// columns are checked as with --lenient, so that texts which are no number
// go round too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "database/catalogue_build.h"
#include "fuzz/fuzz_input.h"
#include "tools/tessavar_db/number_texts.h"

using namespace tessavar::database;

namespace {

// Stops the run with what went wrong, so that libFuzzer keeps the input.
[[noreturn]] void Fault(const char* what, const Diagnostics& d) {
  std::fprintf(stderr, "round trip fault: %s\n", what);
  for (const auto& e : d.errors)
    std::fprintf(stderr, "  %s\n", FormatDiagnostic(e, "error").c_str());
  std::abort();
}

bool Build(const CatalogueSources& sources, DatabaseImage& image, Diagnostics& d) {
  return BuildDatabaseImage(
      sources, image, d,
      [](const std::vector<CatalogueRow>& rows, std::string_view file, Diagnostics& diagnostics) {
        tessavar::tools::CheckNumberTexts(rows, file, tessavar::tools::NumberTexts::Taken,
                                          diagnostics);
      });
}

bool SameImage(const DatabaseImage& a, const DatabaseImage& b) {
  return a.q == b.q && a.arr == b.arr && a.dat == b.dat && a.copy == b.copy && a.ghv == b.ghv;
}

std::string Text(std::span<const uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessavar::fuzz::FuzzInput input = tessavar::fuzz::SplitFuzzInput(data, size);
  CatalogueSources sources;
  std::string* texts[] = {&sources.catalogue, &sources.notice, &sources.logo};
  for (size_t k = 0; k < input.files.size() && k < std::size(texts); ++k)
    *texts[k] = Text(input.files[k]);

  DatabaseImage image;
  Diagnostics built;
  if (!Build(sources, image, built)) {
    if (built.errors.empty()) Fault("a refused build without an error", built);
    for (const auto& e : built.errors)
      if (e.file.empty() || e.text.empty()) Fault("an error that names no file", built);
    return 0;
  }
  if (!built.errors.empty()) Fault("a build that succeeded with errors", built);

  CatalogueSources dumped;
  Diagnostics dumping;
  DumpDatabaseImage(image, dumped, dumping);
  DatabaseImage again;
  Diagnostics rebuilt;
  if (!Build(dumped, again, rebuilt)) Fault("the dump of a build does not build", rebuilt);
  if (dumping.warnings.empty() && !SameImage(image, again))
    Fault("the dump kept everything, yet builds other files", rebuilt);

  // From then on the texts are a fixed point.
  CatalogueSources twice;
  Diagnostics dumpingTwice;
  DumpDatabaseImage(again, twice, dumpingTwice);
  if (twice.catalogue != dumped.catalogue || twice.notice != dumped.notice ||
      twice.logo != dumped.logo)
    Fault("a second dump differs from the first", dumpingTwice);
  return 0;
}
