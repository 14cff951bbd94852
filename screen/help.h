#pragma once
// The help viewer: F1 on any screen opens one of seven fixed pages in a
// window over the middle of the screen; Esc gives back the screen under it.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen.h"

namespace tessavar::screen {

inline constexpr int kHelpPageCount = 7;
inline constexpr int kHelpLines = 19;
using HelpPage = std::array<std::string_view, kHelpLines>;
using HelpPageLines = std::vector<std::string>;  // at most kHelpLines

// The screen a help page explains, in the order of the pages.
enum class HelpTopic : uint8_t {
  MainMenu,
  StandardSelection,
  CustomerSelection,
  DataBookMenu,
  DeviceNameEntry,
  DataBookPages,
  DataSheets,
  // Beside the seven: the criteria screens' counts and own bounds.
  SelectionCounts,
  // The near misses of a search.
  NearMisses,
  // The third data sheet of a catalogue database: its facts.
  FactSheet,
  // The name entry on a catalogue database, which takes full part numbers.
  PartNumberEntry,
};

// A topic outside these gives an empty page.
const HelpPage& HelpPageText(HelpTopic topic);

// Returns when Esc is pressed, with the screen as it was before the call.
void ShowHelp(Screen& s, HelpTopic topic);

// Any text in the help window (code page 437): lines wider than the window
// are wrapped at blanks (their rest indented), and more lines than a page
// holds are shown a page at a time (PgDn and PgUp turn, the prompt row
// numbers the pages). Esc closes as on the fixed pages.
void ShowHelpLines(Screen& s, std::span<const std::string> lines);

// The lines as ShowHelpLines shows them, a page per entry.
std::vector<HelpPageLines> HelpLinePages(std::span<const std::string> lines);

}  // namespace tessavar::screen
