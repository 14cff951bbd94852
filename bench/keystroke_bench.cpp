// The work of one keystroke, timed from one wait for a key to the next on the
// headless console: a bar move in the MAIN MENU, a cell move in the result
// browser, and Right across a page edge there (which draws the next page).
// Beside them: the MAIN MENU drawn from its texts, the data book pages drawn
// from the database, and the whole screen put back from a saved image.
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"
#include "databook/data_book_pages.h"
#include "databook/result_browser.h"
#include "platform/pc/keys.h"
#include "screen/windows.h"
#include "shell/main_menu.h"

namespace tessavar::bench {
namespace {

namespace key = platform::key;

// Runs the benchmark's iterations as keys: whenever the program waits for a
// key and the prepared keys are used up, one iteration starts and nextKey()
// is pressed; when the iterations are done, lastKey is pressed.
template <typename NextKey>
void KeysAsIterations(benchmark::State& state, platform::HeadlessConsole& console, NextKey nextKey,
                      platform::KeyPress lastKey) {
  console.onWait = [&state, &console, nextKey, lastKey,
                    finished = false](const platform::DisplaySource&) mutable {
    if (console.KeysLeft() > 0 || finished) return;
    if (state.KeepRunning()) {
      console.Press(nextKey());
    } else {
      finished = true;
      console.Press(lastKey);
    }
  };
}

void BM_MenuBarMove(benchmark::State& state) {
  HeadlessScreen hs;
  KeysAsIterations(
      state, hs.console, [] { return platform::KeyPress::Extended(key::kDown); },
      platform::KeyPress::Extended(key::kF3));
  if (shell::RunMainMenu(hs.screen) != shell::MainMenuChoice::Leave)
    state.SkipWithError("the MAIN MENU did not end with F3");
}
BENCHMARK(BM_MenuBarMove);

// The MAIN MENU drawn from its texts, with one key read (F3 to leave).
void BM_MenuDrawn(benchmark::State& state) {
  HeadlessScreen hs;
  for (auto _ : state) {
    hs.console.PressExtended(key::kF3);
    benchmark::DoNotOptimize(shell::RunMainMenu(hs.screen));
  }
}
BENCHMARK(BM_MenuDrawn);

// The browser over all 1000 devices; the cursor is put on the last cell of
// page 1 first, then keys alternate between the two given.
void BrowseWithKeys(benchmark::State& state, int rightsFirst, uint8_t first, uint8_t second) {
  database::Database db = ThousandDatabase();
  ListAllDevices(db);
  HeadlessScreen hs;
  for (int i = 0; i < rightsFirst; ++i) hs.console.PressExtended(key::kRight);
  bool useFirst = true;
  KeysAsIterations(
      state, hs.console,
      [&useFirst, first, second] {
        uint8_t scan = useFirst ? first : second;
        useFirst = !useFirst;
        return platform::KeyPress::Extended(scan);
      },
      platform::KeyPress::Plain(key::kEsc));
  databook::BrowseResults(hs.screen, db);
}

// Right on the last cell of page 1 draws page 2; Left on its first cell
// draws page 1 again: every key crosses a page edge.
void BM_BrowserPageEdge(benchmark::State& state) {
  BrowseWithKeys(state, 7, key::kRight, key::kLeft);
}
BENCHMARK(BM_BrowserPageEdge);

// Right and Left between cells 1 and 2 of page 1: the bar moves and the
// information window is written again.
void BM_BrowserCellMove(benchmark::State& state) {
  BrowseWithKeys(state, 0, key::kRight, key::kLeft);
}
BENCHMARK(BM_BrowserCellMove);

void BM_DrawDataBookPage(benchmark::State& state) {
  database::Database db = ThousandDatabase();
  ListAllDevices(db);
  HeadlessScreen hs;
  const int page = static_cast<int>(state.range(0));
  for (auto _ : state) {
    databook::DrawnPage drawn = databook::DrawDataBookPage(hs.screen, db, page, 0);
    benchmark::DoNotOptimize(drawn);
  }
}
BENCHMARK(BM_DrawDataBookPage)->DenseRange(1, databook::kPageCount);

// What closing a pop-up costs: the saved cells of the whole screen put back.
void BM_RestoreWholeScreen(benchmark::State& state) {
  HeadlessScreen hs;
  screen::ScreenImage image{};
  screen::SaveScreen(hs.screen, image);
  for (auto _ : state) {
    screen::RestoreScreen(hs.screen, image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RestoreWholeScreen);

}  // namespace
}  // namespace tessavar::bench
