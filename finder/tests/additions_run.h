#pragma once
// A criteria screen with the additions on the headless console, on a copy
// of a catalogue, its own bounds read by the finder's reader; each wait for
// a key keeps a copy of the page.
#include <initializer_list>
#include <string_view>

#include "criteria/criteria.h"
#include "database/database.h"
#include "finder/own_bound_reader.h"
#include "platform/pc/keys.h"
#include "selection/additions.h"
#include "selection/selection_screens.h"
#include "testing/headless_program.h"
#include "testing/page_recorder.h"

namespace tessavar::finder::testing {

struct AdditionsRun {
  explicit AdditionsRun(const database::Database& catalogue) : db(catalogue) {
    recorder.Attach(h);
    add.readBound = ReadOwnBound;
  }
  void Keys(std::initializer_list<platform::KeyPress> keys) {
    for (platform::KeyPress k : keys) h.console.Press(k);
  }
  void Type(std::string_view text) {
    for (char c : text) h.console.Press(platform::KeyPress::Plain(static_cast<uint8_t>(c)));
  }
  void Customer() { outcome = selection::CustomerSelectionScreen(h.screen, db, s, add); }
  void Standard() { outcome = selection::StandardSelectionScreen(h.screen, db, s, add); }

  tessavar::testing::HeadlessScreen h;
  tessavar::testing::PageRecorder recorder;
  database::Database db;
  criteria::CriteriaSelection s{};
  selection::Additions add;
  screen::Outcome outcome = screen::Outcome::Back;
};

}  // namespace tessavar::finder::testing
