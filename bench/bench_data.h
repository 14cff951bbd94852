#pragma once
// What the benchmarks run on: the demo catalogue compiled into the five
// runtime files, a generated database of 1000 devices, the three criteria
// selections, and a screen on the headless console.
#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue_file/catalogue_sqlite.h"
#include "criteria/criteria.h"
#include "database/database.h"
#include "platform/console/headless_console.h"
#include "platform/pc/platform.h"
#include "screen/screen.h"

namespace tessavar::bench {

// Folders holding VELDRIN.Q, VELDRIN.ARR, VELDRIN.DAT, COPY and GHV.BIN, made
// once in a temporary folder that is removed when the program ends. The demo
// is data/ as the database tool builds it; the generated one has 1000
// devices: the demo's rows, then rows derived from them under new names with
// their figures scaled, so that the dictionaries hold more distinct values.
const std::filesystem::path& DemoFolder();
const std::filesystem::path& ThousandFolder();

// The database of a folder, loaded as the program loads it.
void LoadFolder(const std::filesystem::path& folder, database::Database& db);
// The two databases, loaded once.
const database::Database& DemoDatabase();
const database::Database& ThousandDatabase();

// Every criterion "ANY".
criteria::CriteriaSelection AnyCriteria();
// The six major criteria of the standard screen (supply type, VIO, IIB, AVD,
// slew rate, band width), and all sixteen. Each criterion is set to the
// choice that the most devices of db pass, so that most devices are tested
// far down the list: the costliest searches of their kind.
criteria::CriteriaSelection SixCriteria(const database::Database& db);
criteria::CriteriaSelection SixteenCriteria(const database::Database& db);
// The first count criteria (in the screens' order) at those choices.
criteria::CriteriaSelection LooseCriteria(const database::Database& db, int count);

// The generated catalogue database of that many devices, loaded the first
// time it is asked for; nullptr, and why, when it cannot be. The one of
// 100,000 devices is the large one of the search's figures.
const database::Database* GeneratedCatalogueDatabase(size_t devices, std::string& why);
const database::Database* HundredThousandDatabase(std::string& why);

// A catalogue database of that many generated devices (catalogue_generator,
// with the demo's notice and logo), written once in the temporary folder;
// with its model image, or without (opened by its rows).
const std::filesystem::path& GeneratedCatalogueFile(
    size_t devices, catalogue_file::ImageKept image = catalogue_file::ImageKept::Kept);

// A program's screen on the headless console, display detected (colour).
struct HeadlessScreen {
  explicit HeadlessScreen(const std::filesystem::path& folder = ".");
  platform::HeadlessConsole console;
  platform::Platform platform;
  screen::Screen screen;
};

// The match list: every device, as "DISPLAY ALL DEVICES" makes it.
void ListAllDevices(database::Database& db);

}  // namespace tessavar::bench
