#pragma once
// Running a criteria screen on the headless console with a script of keys,
// keeping a copy of the page each time the program waits for a key: page k
// is the screen just before key k is taken (k from 0).
#include <initializer_list>
#include <vector>

#include "criteria/criteria.h"
#include "platform/pc/keys.h"
#include "selection/selection_screens.h"
#include "testing/device_fixture.h"
#include "testing/headless_program.h"
#include "testing/page_probe.h"
#include "testing/page_recorder.h"

namespace tessavar::selection {

inline platform::KeyPress Ext(uint8_t scan) {
  return platform::KeyPress::Extended(scan);
}
inline platform::KeyPress Key(uint8_t code) {
  return platform::KeyPress::Plain(code);
}

// Colour display attributes.
inline constexpr uint8_t kLabelAttr =
    tessavar::testing::Attr(tessavar::testing::kYellow, tessavar::testing::kBlue);
inline constexpr uint8_t kValueAttr =
    tessavar::testing::Attr(tessavar::testing::kWhite, tessavar::testing::kBlue);
inline constexpr uint8_t kHighlightAttr =
    tessavar::testing::Attr(tessavar::testing::kWhite, tessavar::testing::kLightGrey);
inline constexpr uint8_t kPanelItemAttr =
    tessavar::testing::Attr(tessavar::testing::kBlue, tessavar::testing::kCyan);
inline constexpr uint8_t kPanelFrameAttr =
    tessavar::testing::Attr(tessavar::testing::kGreen, tessavar::testing::kCyan);

struct ScreenRun {
  explicit ScreenRun(platform::Adapter adapter = platform::Adapter::Colour) : h(adapter) {
    recorder.Attach(h);
  }

  void Keys(std::initializer_list<platform::KeyPress> keys) {
    for (auto k : keys) h.console.Press(k);
  }
  void Standard() { outcome = StandardSelectionScreen(h.screen, fixture.db, selection); }
  void Customer() { outcome = CustomerSelectionScreen(h.screen, fixture.db, selection); }
  const platform::Page& page() { return h.page(); }

  tessavar::testing::HeadlessScreen h;
  tessavar::testing::DeviceFixture fixture;
  criteria::CriteriaSelection selection{};
  screen::Outcome outcome = screen::Outcome::Back;  // of the last screen run
  tessavar::testing::PageRecorder recorder;
  std::vector<platform::Page>& waits = recorder.shots;
};

// The screen row whose bar (columns 2 to 23) is highlighted; 0 when none is.
inline int HighlightedRow(const platform::Page& page) {
  for (int row = 8; row <= 21; ++row)
    if (tessavar::testing::RowHasAttr(page, row, 2, 23, kHighlightAttr)) return row;
  return 0;
}

// The item row of an open parameter menu whose bar (columns 43 to 75) is
// highlighted; 0 when none is.
inline int HighlightedItem(const platform::Page& page) {
  for (int row = 12; row <= 17; ++row)
    if (tessavar::testing::RowHasAttr(page, row, 43, 75, kHighlightAttr)) return row;
  return 0;
}

}  // namespace tessavar::selection
