#pragma once
// The title shown while the database loads: the graphics picture with the
// logo, or a framed line of text.
#include "shell/program.h"

namespace tessavar::shell {

void ShowTitleScreen(Program& program);
void CloseTitleScreen(Program& program);

}  // namespace tessavar::shell
