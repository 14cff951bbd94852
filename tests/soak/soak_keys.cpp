#include "tests/soak/soak_keys.h"

#include <algorithm>
#include <cstdio>

#include "platform/console/terminal_keys.h"

namespace tessavar::soak {
namespace {

namespace key = platform::key;
using platform::KeyPress;
using platform::TerminalInput;

// ncurses numbers its key codes below this.
constexpr int kKeyCodeLimit = 01000;

// How often a key comes, against 1 for a character that only types.
double Weight(KeyPress k) {
  if (k.code == 0) {
    switch (k.scan) {
      case key::kF1:
        return 8;  // help, which only Esc leaves
      case key::kF2:
      case key::kF4:
        return 20;  // back to the menus
      default:
        return 40;
    }
  }
  switch (k.code) {
    case key::kEsc:
      return 20;
    case key::kEnter:
    case key::kTab:
    case key::kBackspace:
    case 'c':
    case 'C':
    case 'r':
    case 'R':
      return 40;
    default:
      return 1;
  }
}

// One key in eight is held down, for 2 to 12 presses in all.
constexpr double kHeldShare = 0.125;
constexpr int kMostRepeats = 11;

}  // namespace

std::vector<KeyPress> TerminalKeys() {
  std::vector<KeyPress> keys;
  auto add = [&](const TerminalInput& input) {
    if (input.kind != TerminalInput::Kind::Key) return;
    if (input.key == KeyPress::Extended(key::kF3)) return;
    if (std::find(keys.begin(), keys.end(), input.key) == keys.end()) keys.push_back(input.key);
  };
  // Code page 437's characters all lie in the basic plane.
  for (char32_t c = 1; c <= 0xFFFF; ++c) add(platform::InputOfCharacter(c));
  for (int code = 0; code < kKeyCodeLimit; ++code) add(platform::InputOfKeyCode(code));
  return keys;
}

std::string KeyName(KeyPress k) {
  char name[16];
  if (k.code == 0)
    std::snprintf(name, sizeof name, "0+%02X", k.scan);
  else if (k.code >= 32 && k.code < 127)
    std::snprintf(name, sizeof name, "'%c'", k.code);
  else
    std::snprintf(name, sizeof name, "#%d", k.code);
  return name;
}

KeyStream::KeyStream(uint32_t seed) : random_(seed), keys_(TerminalKeys()) {
  std::vector<double> weights;
  for (KeyPress k : keys_) weights.push_back(Weight(k));
  pick_ = std::discrete_distribution<size_t>(weights.begin(), weights.end());
}

KeyPress KeyStream::Next() {
  if (repeats_ > 0) {
    --repeats_;
    return held_;
  }
  held_ = keys_[pick_(random_)];
  if (std::bernoulli_distribution(kHeldShare)(random_))
    repeats_ = std::uniform_int_distribution<int>(1, kMostRepeats)(random_);
  return held_;
}

}  // namespace tessavar::soak
