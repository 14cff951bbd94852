#include "platform/console/browser_console.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>

#include "platform/console/browser_keys.h"
#include "platform/console/browser_rows.h"
#include "platform/pc/vga_colours.h"

// The page's side (web/page.js): Module.tessavarPage shows rows, the picture
// or nothing, and waits for input.
EM_JS(void, tessavar_show_row, (int row, const char* html),
      { Module["tessavarPage"].showRow(row, UTF8ToString(html)); });
EM_JS(void, tessavar_show_kind, (int kind), { Module["tessavarPage"].showKind(kind); });
EM_JS(void, tessavar_show_picture, (const uint8_t* pixels, const int* palette), {
  Module["tessavarPage"].showPicture(HEAPU8.subarray(pixels, pixels + 320 * 200),
                                     HEAP32.subarray(palette >> 2, (palette >> 2) + 12));
});
// Resolves when the page has input for the program, or after timeoutMs
// (none when negative).
EM_ASYNC_JS(void, tessavar_wait_for_input, (double timeoutMs),
            { await Module["tessavarPage"].waitForInput(timeoutMs); });

namespace tessavar::platform {
namespace {

class BrowserConsole;
// The page's events come in through exported functions, without context.
BrowserConsole* theConsole = nullptr;
char keyName[64];

class BrowserConsole : public Console {
 public:
  BrowserConsole() { theConsole = this; }
  ~BrowserConsole() override { theConsole = nullptr; }

  Adapter FittedAdapter() const override { return Adapter::Colour; }
  bool CanShowGraphics() const override { return true; }

  KeyPress ReadKey(const DisplaySource& source) override {
    Present(source);
    while (waiting_.empty()) tessavar_wait_for_input(-1);
    return TakeKey();
  }

  bool KeyWaiting() override { return !waiting_.empty(); }

  std::optional<KeyPress> PollKey() override {
    if (!KeyWaiting()) return std::nullopt;
    return TakeKey();
  }

  void Pause(const DisplaySource& source, int milliseconds) override {
    Present(source);
    double deadline = emscripten_get_now() + milliseconds;
    for (;;) {
      if (!waiting_.empty()) return;
      double now = emscripten_get_now();
      if (now >= deadline) return;
      tessavar_wait_for_input(deadline - now);
    }
  }

  std::optional<CellPress> LastCellPress() const override { return lastPress_; }

  // The page keeps what the program left on it, without a cursor.
  void Close(const DisplaySource& source, bool) override {
    DisplayState display = source.display ? *source.display : DisplayState{};
    display.cursorVisible = false;
    DisplaySource last = source;
    last.display = &display;
    Present(last);
    closed_ = true;
  }

  bool Typed(BrowserModifiers modifiers) {
    if (closed_) return false;
    auto key = KeyOfBrowserKey(keyName, modifiers);
    if (!key) return false;
    waiting_.push_back({*key, std::nullopt});
    return true;
  }

  // A press on an entry of the key bar is that entry's key; on any other
  // cell it is a cell press, for the screen to act on.
  bool Clicked(int column, int row) {
    if (closed_ || column < 1 || column > kColumns || row < 1 || row > kRows) return false;
    if (row == kRows && shown_.kind == BrowserView::Kind::Text) {
      if (auto key = KeyOfKeyBarClick(shownPage_, column)) {
        waiting_.push_back({*key, std::nullopt});
        return true;
      }
    }
    waiting_.push_back({kCellPressKey, CellPress{.column = column, .row = row}});
    return true;
  }

 private:
  struct Input {
    KeyPress key;
    std::optional<CellPress> press;
  };

  KeyPress TakeKey() {
    Input input = waiting_.front();
    waiting_.pop_front();
    if (input.press) lastPress_ = input.press;
    return input.key;
  }

  // Sends the page only the rows that changed, the picture only when it did.
  void Present(const DisplaySource& source) {
    BrowserView view = ComposeBrowserView(source);
    bool kindChanged = view.kind != shown_.kind;
    if (kindChanged) tessavar_show_kind(static_cast<int>(view.kind));
    if (view.kind == BrowserView::Kind::Text) {
      for (int row = 0; row < kRows; ++row)
        if (kindChanged || view.rows[row] != shown_.rows[row])
          tessavar_show_row(row + 1, view.rows[row].c_str());
      shownPage_ = source.video->Active();
    }
    if (view.kind == BrowserView::Kind::Picture) {
      const Framebuffer& picture = *source.framebuffer;
      if (kindChanged || picture.pixels != shownPicture_.pixels ||
          picture.palette != shownPicture_.palette) {
        std::array<int, 12> palette{};
        for (int i = 0; i < 4; ++i) {
          Rgb rgb = VgaColour(picture.palette[i]);
          palette[i * 3] = rgb.r;
          palette[i * 3 + 1] = rgb.g;
          palette[i * 3 + 2] = rgb.b;
        }
        tessavar_show_picture(picture.pixels.data(), palette.data());
        shownPicture_ = picture;
      }
    }
    shown_ = std::move(view);
  }

  std::deque<Input> waiting_;
  std::optional<CellPress> lastPress_;
  BrowserView shown_;
  Page shownPage_{};
  Framebuffer shownPicture_;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<Console> CreateBrowserConsole() {
  return std::make_unique<BrowserConsole>();
}

}  // namespace tessavar::platform

// What the page's script calls. Each returns whether the program took the
// input, so that the page keeps the browser's own action (preventDefault)
// only for keys the program uses.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* tessavar_key_name() {
  return tessavar::platform::keyName;
}

// The key whose KeyboardEvent.key the page wrote to tessavar_key_name(), as
// UTF-8; modifiers bit 0 Shift, 1 Ctrl, 2 Alt, 3 Meta.
EMSCRIPTEN_KEEPALIVE int tessavar_key(int modifiers) {
  using tessavar::platform::theConsole;
  tessavar::platform::keyName[sizeof tessavar::platform::keyName - 1] = '\0';
  if (!theConsole) return 0;
  return theConsole->Typed({.shift = (modifiers & 1) != 0,
                            .control = (modifiers & 2) != 0,
                            .alt = (modifiers & 4) != 0,
                            .meta = (modifiers & 8) != 0});
}

// A click on the cell (column, row) of the page, both counted from 1.
EMSCRIPTEN_KEEPALIVE int tessavar_click(int column, int row) {
  using tessavar::platform::theConsole;
  return theConsole ? theConsole->Clicked(column, row) : 0;
}
}
