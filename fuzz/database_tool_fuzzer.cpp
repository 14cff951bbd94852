// Fuzzes the database tool's reading of the five files (tessavar-db dump):
// the files of the input are turned into the catalogue, notice and logo
// texts, and those texts are compiled again as a build would. Whatever the
// program can load, the dump of it must build (numbers unchecked, as with
// --lenient): a dump cuts what a build would refuse.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "database/catalogue_build.h"
#include "fuzz/fuzz_input.h"

using namespace tessavar::database;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessavar::fuzz::FuzzInput input = tessavar::fuzz::SplitFuzzInput(data, size);
  DatabaseImage image;
  std::vector<uint8_t>* files[] = {&image.q, &image.arr, &image.dat, &image.copy, &image.ghv};
  for (size_t k = 0; k < input.files.size(); ++k)
    files[k]->assign(input.files[k].begin(), input.files[k].end());
  Diagnostics dumped;
  CatalogueSources sources;
  DumpDatabaseImage(image, sources, dumped);
  Diagnostics built;
  DatabaseImage rebuilt;
  if (!BuildDatabaseImage(sources, rebuilt, built)) {
    std::fprintf(stderr, "the dump does not build:\n");
    for (const auto& e : built.errors)
      std::fprintf(stderr, "  %s\n", FormatDiagnostic(e, "error").c_str());
    std::abort();
  }
  return 0;
}
