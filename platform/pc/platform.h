#pragma once
// The stand-in for the PC: video memory, the text screen services, the
// keyboard, cursor and display control, the graphics picture and files. One
// record per program, so that tests can run many programs side by side.
#include <cstddef>
#include <functional>

#include "platform/pc/console.h"
#include "platform/pc/display_state.h"
#include "platform/pc/files.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/text_screen.h"
#include "platform/pc/video_memory.h"

namespace tessavar::platform {

struct Platform {
  Platform(Console& console, FileSystem files);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Console& console;
  VideoMemory video;
  TextScreen text;
  DisplayState display;
  Framebuffer framebuffer;
  Keyboard keyboard;
  FileSystem files;
  std::function<size_t()> largestFreeBlock = LargestFreeBlock;

  // What the console is to show now.
  DisplaySource Source() const;

  // Shows the screen and waits up to milliseconds or until a key is waiting.
  void Pause(int milliseconds) { console.Pause(Source(), milliseconds); }
  // Ends the full-screen mode; see Console::Close.
  void Close(bool leaveText) { console.Close(Source(), leaveText); }
};

}  // namespace tessavar::platform
