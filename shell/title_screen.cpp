#include "shell/title_screen.h"

#include "screen/windows.h"

namespace tessavar::shell {

// Placeholder until the title screen lands: the text form only.
void ShowTitleScreen(Program& program) {
  auto& s = program.screen;
  program.GraphicsTitle = false;
  s.text().ClrScr();
  s.text().TextColor(15);
  screen::DrawFrame(s, 20, 11, 60, 15, 1);
  s.WriteAt(24, 13, "H a l v o r n");
}

void CloseTitleScreen(Program&) {}

}  // namespace tessavar::shell
