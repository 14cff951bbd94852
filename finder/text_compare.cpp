#include "finder/text_compare.h"

#include "platform/ascii_case.h"
#include "screen/text_utils.h"

namespace tessavar::finder {

bool SameWords(std::string_view a, std::string_view b) {
  return platform::SameIgnoringCase(screen::CompactBlanks(a), screen::CompactBlanks(b));
}

}  // namespace tessavar::finder
