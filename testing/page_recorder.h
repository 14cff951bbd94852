#pragma once
// A copy of the page each time the program waits for a key: shots[k] is the
// screen just before key k is taken (k from 0).
#include <vector>

#include "platform/console/headless_console.h"
#include "screen/screen.h"
#include "testing/headless_program.h"

namespace tessavar::testing {

struct PageRecorder {
  std::vector<platform::Page> shots;

  void Attach(platform::HeadlessConsole& console, screen::Screen& s) {
    console.onWait = [this, &s](const platform::DisplaySource&) { shots.push_back(s.page()); };
  }
  void Attach(HeadlessScreen& h) { Attach(h.console, h.screen); }
};

}  // namespace tessavar::testing
