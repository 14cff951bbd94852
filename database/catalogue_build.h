#pragma once
// The database tool's two directions, on bytes in memory: the source texts
// of the catalogue to the five files the program reads, and back.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/catalogue.h"
#include "database/file_names.h"
#include "platform/pc/files.h"

namespace tessavar::database {

// The UTF-8 sources, with the names that messages give them.
struct CatalogueSources {
  std::string catalogue, notice, logo;
  std::string catalogueName = "catalogue.tsv";
  std::string noticeName = "notice.txt";
  std::string logoName = "logo.txt";
};

// The files beside the program.
struct DatabaseImage {
  std::vector<uint8_t> q, arr, dat, copy, ghv;
};

inline constexpr const char* kSourceFileNames[] = {"catalogue.tsv", "notice.txt", "logo.txt"};

// A further check of the catalogue's rows, beside the limits of the files.
using RowCheck = std::function<void(const std::vector<CatalogueRow>& rows, std::string_view file,
                                    Diagnostics& d)>;

// False, with every error found, when any limit is broken or the check
// finds an error.
bool BuildDatabaseImage(const CatalogueSources& sources, DatabaseImage& image, Diagnostics& d,
                        const RowCheck& check = {});

// The sources that build this image again (warnings for what they cannot
// keep). The image is read as the program reads it.
void DumpDatabaseImage(const DatabaseImage& image, CatalogueSources& sources, Diagnostics& d);

// The five files of a folder, names matched without regard to case, each
// read up to what the program reads of it (the device file one record
// further, to tell of records that are ignored). False when one is missing.
bool ReadDatabaseImage(const platform::FileSystem& folder, DatabaseImage& image, Diagnostics& d);

}  // namespace tessavar::database
