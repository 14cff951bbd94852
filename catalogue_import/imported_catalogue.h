#pragma once
// What tessavar-db import read, as the rows of the catalogue database: one
// record per device under its full part number, every figure as read, NULL
// for every fact the source does not give.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue_file/catalogue.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "importer/importer.h"

namespace tessavar::catalogue_import {

// The devices of an import done by importer::ImportCatalogue, in their
// order, with the import's notice and logo.
catalogue_file::Catalogue ImportedCatalogue(const importer::ImportResult& result);

// The catalogue database's file of the same (CatalogueFileBytes of
// ImportedCatalogue), each record made as it is written, one at a time.
std::optional<std::vector<uint8_t>> ImportedCatalogueFile(
    const importer::ImportResult& result, std::string& error,
    catalogue_file::ImageKept image = catalogue_file::ImageKept::Kept);

}  // namespace tessavar::catalogue_import
