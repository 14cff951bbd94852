#include "shell/intro_text.h"

#include "screen/keyboard_cursor.h"
#include "screen/windows.h"

namespace tessavar::shell {

// Placeholder until the notice reader lands: the frame and the prompt.
void ShowIntroText(screen::Screen& s) {
  s.keyboard().Flush();
  s.FullWindow();
  screen::ClearWindow(s, 0);
  s.text().TextColor(15);
  screen::DrawFrame(s, 1, 1, 80, 24, 1);
  screen::ShowBottomMessage(s, "PRESS ANY KEY TO CONTINUE ....");
}

}  // namespace tessavar::shell
