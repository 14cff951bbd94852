#include "shell/browser/selection_link.h"

#include <emscripten.h>

#include <string>

#include "selection/selection_digits.h"

namespace tessavar::shell {
namespace {

criteria::CriteriaSelection* offered = nullptr;
std::string digits;

}  // namespace

void OfferSelection(criteria::CriteriaSelection* selection) {
  offered = selection;
}

}  // namespace tessavar::shell

extern "C" {

// The selection's sixteen digits, valid until the next call; null when no
// program runs.
EMSCRIPTEN_KEEPALIVE const char* tessavar_selection() {
  using namespace tessavar;
  if (!shell::offered) return nullptr;
  shell::digits = selection::SelectionDigits(*shell::offered);
  return shell::digits.c_str();
}

// Sets the selection from sixteen digits (the page writes them where it
// writes key names, tessavar_key_name()); whether they named one. The page
// calls it while the MAIN MENU waits, before a selection screen is drawn.
EMSCRIPTEN_KEEPALIVE int tessavar_set_selection(const char* text) {
  using namespace tessavar;
  if (!shell::offered || !text) return 0;
  auto selection = selection::SelectionOfDigits(text);
  if (!selection) return 0;
  *shell::offered = *selection;
  return 1;
}
}
