#pragma once
// The keys most screens read alike: the next and previous moves of a bar,
// and F1 (help), F2 (MAIN MENU) and F3 (EXIT).
#include <cstdint>
#include <optional>

#include "platform/pc/keys.h"
#include "screen/help.h"
#include "screen/outcome.h"
#include "screen/screen.h"

namespace tessavar::screen {

enum class Step : int8_t { None = 0, Next = 1, Previous = -1 };

// Down, Right, PgDn and F7 step to the next item; Up, Left, PgUp and F8 to
// the previous one.
Step StepOf(platform::KeyPress k);

// value moved by one stride in the step's direction over first .. last,
// wrapping at both ends.
int Stepped(int value, int first, int last, Step step, int stride = 1);

// F1 shows the help page and gives the screen back; F2 and F3 end the
// screen with MainMenu and Exit. Any other key is left to the screen.
std::optional<Outcome> SharedKey(Screen& s, platform::KeyPress k, HelpTopic helpPage);

}  // namespace tessavar::screen
