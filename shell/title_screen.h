#pragma once
// The title shown while the database loads: the graphics picture with the
// logo, or a framed line of text.
#include "shell/program.h"

namespace tessavar::shell {

// Draws the title (graphics when the display can show them, else the text
// form), sets graphicsTitle, and keeps it in view for about a second or
// until a key is waiting (the key stays waiting).
void ShowTitleScreen(Program& program);
// Clears the picture and goes back to the text page; only after a graphics
// title.
void CloseTitleScreen(Program& program);

}  // namespace tessavar::shell
