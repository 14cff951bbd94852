#pragma once
// The names of the five files of a database and the layout of the logo file.
// Letter case is ignored where they are opened, as on the PC.
#include <cstddef>
#include <iterator>

namespace tessavar::database {

inline constexpr const char* kCountsFile = "VELDRIN.Q";          // the section counts
inline constexpr const char* kDictionariesFile = "VELDRIN.ARR";  // the value dictionaries
inline constexpr const char* kDevicesFile = "VELDRIN.DAT";       // the device records
inline constexpr const char* kNoticeFile = "COPY";               // the notice screen's text
inline constexpr const char* kLogoFile = "GHV.BIN";              // the title screen's logo

// All five, in the order the database tool writes them; any one of them
// marks a database folder.
inline constexpr const char* kDatabaseFileNames[] = {kCountsFile, kDictionariesFile, kDevicesFile,
                                                     kNoticeFile, kLogoFile};
inline constexpr size_t kDatabaseFileCount = std::size(kDatabaseFileNames);

// The logo: 65 columns by 45 rows of cells, stored column by column, 46
// bytes a column (the last row of each is read only as a lower neighbour),
// after two unused bytes; the file is 3360 bytes long.
inline constexpr int kLogoColumns = 65;
inline constexpr int kLogoRows = 45;
inline constexpr int kLogoBytesPerColumn = 46;
inline constexpr size_t kLogoBytes = 3360;
// Where cell (column, row) lies in the file, both counted from 0; row may be
// kLogoRows, the row read only as a neighbour.
inline constexpr size_t LogoByteIndex(int column, int row) {
  return 2 + static_cast<size_t>(kLogoBytesPerColumn * column + row);
}

}  // namespace tessavar::database
