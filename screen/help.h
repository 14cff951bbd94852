#pragma once
// The help viewer: F1 on any screen opens one of seven fixed pages in a
// window over the middle of the screen; Esc gives back the screen under it.
#include <array>
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace tessavar::screen {

inline constexpr int kHelpPageCount = 7;
inline constexpr int kHelpLines = 19;
using HelpPage = std::array<std::string_view, kHelpLines>;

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
};

// A topic outside these gives an empty page.
const HelpPage& HelpPageText(HelpTopic topic);

// Returns when Esc is pressed, with the screen as it was before the call.
void ShowHelp(Screen& s, HelpTopic topic);

}  // namespace tessavar::screen
