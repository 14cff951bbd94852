#pragma once
// The console of the tests: keys come from a script, and what the program
// shows is read back from the platform's video memory and framebuffer.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/console.h"

namespace tessavar::platform {

class HeadlessConsole : public Console {
 public:
  explicit HeadlessConsole(Adapter adapter = Adapter::Colour, bool graphics = true)
      : adapter_(adapter), graphics_(graphics) {}

  Adapter FittedAdapter() const override { return adapter_; }
  bool CanShowGraphics() const override { return graphics_; }

  // Throws ConsoleClosed{kScriptEnded} when the script has run out.
  KeyPress ReadKey(const DisplaySource& source) override;
  bool KeyWaiting() override { return !typedAhead_.empty(); }
  std::optional<KeyPress> PollKey() override;
  void Pause(const DisplaySource& source, int milliseconds) override;
  void Close(const DisplaySource& source, bool leaveText) override;
  std::optional<CellPress> LastCellPress() const override { return lastPress_; }

  static constexpr int kScriptEnded = -1;

  // The script: keys that arrive one by one, each when the program waits
  // for a key. Keys typed ahead are already waiting before that: polls and
  // flushes see them, and reads take them first.
  void Press(KeyPress key) { script_.push_back(key); }
  void TypeAhead(KeyPress key) { typedAhead_.push_back(key); }
  void Press(uint8_t plainCode) { Press(KeyPress::Plain(plainCode)); }
  void PressExtended(uint8_t scan) { Press(KeyPress::Extended(scan)); }
  void Type(std::string_view text);
  // A click or tap on the cell, arriving as the keys do.
  void PressCell(CellPress press) {
    Press(kCellPressKey);
    presses_.push_back(press);
  }
  size_t KeysLeft() const { return script_.size() + typedAhead_.size(); }

  // Called each time the program waits for a key, before the key is taken.
  std::function<void(const DisplaySource&)> onWait;

  // What the program left: the closing lines, whether Close was called.
  bool closed = false;
  std::vector<std::string> leftLines;
  int pausedMilliseconds = 0;
  long keysRead = 0;

 private:
  Adapter adapter_;
  bool graphics_;
  std::deque<KeyPress> script_;
  std::deque<KeyPress> typedAhead_;
  std::deque<CellPress> presses_;  // one for each kCellPressKey of the script
  std::optional<CellPress> lastPress_;
};

}  // namespace tessavar::platform
