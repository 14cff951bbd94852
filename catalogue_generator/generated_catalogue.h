#pragma once
// A catalogue of invented op-amps of any size, the same on every run, shaped
// like a distributor's listing: makers with their own part number styles,
// families of single, dual and quad versions in several packages, grades and
// reel options (long part numbers that share their first characters), and
// figures of two or three significant digits typical of each technology,
// many of them unknown as in real listings.
#include <cstddef>
#include <filesystem>
#include <string>

#include "catalogue_file/catalogue.h"
#include "catalogue_file/catalogue_sqlite.h"

namespace tessavar::catalogue_generator {

// Devices 1..devices; the notice and the logo are left empty.
catalogue_file::Catalogue GeneratedCatalogue(size_t devices);

// The catalogue written whole as a catalogue database file at path (with
// its model image, unless image says it is left out); false, with the
// reason, when it cannot be made or written.
bool WriteCatalogueFile(const catalogue_file::Catalogue& catalogue,
                        const std::filesystem::path& path, std::string& error,
                        catalogue_file::ImageKept image = catalogue_file::ImageKept::Kept);

}  // namespace tessavar::catalogue_generator
