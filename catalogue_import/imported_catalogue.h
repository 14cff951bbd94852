#pragma once
// What tessavar-db import read, as the rows of the catalogue database: one
// record per device under its full part number, every figure as read, NULL
// for every fact the source does not give.
#include "catalogue_file/catalogue.h"
#include "importer/importer.h"

namespace tessavar::catalogue_import {

// The devices of an import done by importer::ImportCatalogue, in their
// order, with the import's notice and logo.
catalogue_file::Catalogue ImportedCatalogue(const importer::ImportResult& result);

}  // namespace tessavar::catalogue_import
