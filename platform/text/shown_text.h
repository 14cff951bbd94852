#pragma once
// Text from input files (CSV headers and cells, catalogue texts) as it may
// be shown on a terminal: control characters, which a terminal would obey
// (Esc starts a sequence that can recolour, move or retitle it), and bytes
// that are no UTF-8 are written as escapes instead ("\e", "\x07", "\u009b").
#include <string>
#include <string_view>

namespace tessavar::platform {

enum class LineEnds : uint8_t { Kept, Escaped };

// The UTF-8 text with its C0 controls, DEL and C1 controls escaped; a line
// end stays one unless lineEnds says otherwise (a line of a report).
std::string ShownText(std::string_view text, LineEnds lineEnds = LineEnds::Kept);

}  // namespace tessavar::platform
