#pragma once
// The notice screen shown after loading: the text of COPY in a frame.
#include "screen/screen.h"

namespace tessavar::shell {

// Shows the notice screen and returns without waiting.
void ShowIntroText(screen::Screen& s);

}  // namespace tessavar::shell
