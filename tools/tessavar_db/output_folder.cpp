#include "tools/tessavar_db/output_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

namespace tessavar::tools {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Writes and flushes one file; false on any failure.
bool WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace

bool WriteFilesAtomically(const std::filesystem::path& folder, const std::vector<OutputFile>& files,
                          std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    error = folder.string() + ": cannot make the folder" + (ec ? ": " + ec.message() : "");
    return false;
  }
  const std::string suffix = ".tmp-" + std::to_string(::getpid());
  std::vector<std::filesystem::path> temporary;
  auto removeTemporary = [&] {
    for (const auto& t : temporary) std::filesystem::remove(t, ec);
  };
  for (const OutputFile& f : files) {
    auto path = folder / ("." + f.name + suffix);
    temporary.push_back(path);
    if (!WriteWhole(path, f.bytes)) {
      error = (folder / f.name).string() + ": cannot be written";
      removeTemporary();
      return false;
    }
  }
  // Other spellings of the same names would shadow or be shadowed by ours.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    for (const OutputFile& f : files)
      if (entry != f.name && SameIgnoringCase(entry, f.name))
        std::filesystem::remove(it->path(), ec);
  }
  for (size_t i = 0; i < files.size(); ++i) {
    std::filesystem::rename(temporary[i], folder / files[i].name, ec);
    if (ec) {
      error = (folder / files[i].name).string() + ": cannot be replaced: " + ec.message();
      removeTemporary();
      return false;
    }
  }
  return true;
}

}  // namespace tessavar::tools
