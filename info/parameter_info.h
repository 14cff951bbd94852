#pragma once
// The information window: two lines in plain words about the parameter
// under the cursor of a data book page or a data sheet, for the device of
// that row or sheet.
#include <cstdint>
#include <optional>
#include <string>

#include "database/database.h"
#include "database/parameters.h"
#include "screen/screen.h"

namespace tessavar::info {

// The frame the browsers draw under their page, and the window's lines
// inside it: screen rows 21 and 22, columns 2 to 79.
inline constexpr screen::Rect kInformationFrame =
    screen::kWorkArea.Rows(screen::kBookFrame.bottom + 1, screen::kWorkArea.bottom);
inline constexpr screen::Rect kInfoLines = kInformationFrame.Inner();
inline constexpr int kFirstInfoRow = kInfoLines.top;
inline constexpr int kSecondInfoRow = kInfoLines.bottom;
inline constexpr int kInfoLeft = kInfoLines.left;
inline constexpr int kInfoRight = kInfoLines.right;
inline constexpr int kInfoWidth = kInfoLines.Width();

struct InfoLines {
  std::string first;   // row 21
  std::string second;  // row 22
};

// The sentence that explains parameter id for device number d (an index
// into the device table). The lines are not cut to the window's width.
InfoLines ParameterSentence(const database::Database& db, int device, database::ParameterId id);

// The parameter of a cell: a data book page cell when bookColumn is not 0,
// otherwise a data sheet line when sheetRow is not 0.
std::optional<database::ParameterId> ParameterOfCell(int page, int bookColumn, int sheetRow,
                                                     bool leftSide);

// Clears rows 21 and 22 (columns 2 to 79) in menuBackground and writes the
// sentence of the cell for the device at listPosition of the match list.
// A line longer than the window is cut at column 79, so that the frame
// around the window and the status line stay whole. Leaves the whole screen
// as the window and menuItemColour as the text colour.
void ShowParameterInfo(screen::Screen& s, const database::Database& db, int page, int bookColumn,
                       int sheetRow, int listPosition, bool leftSide);
// The same for device number d, which need not be in the match list.
void ShowDeviceParameterInfo(screen::Screen& s, const database::Database& db, int page,
                             int bookColumn, int sheetRow, int device, bool leftSide);

}  // namespace tessavar::info
