/*
 * Runs the application form as one key loop over an array of field texts, and turns what was typed
 * into criteria. The texts are code page 437 while edited, go to the deriver as UTF-8, and its
 * messages and arithmetic come back through Shown. ENTER either leaves the form open with a
 * message or stores the inputs, fills the selection and own bounds, and returns a page describing
 * the result. Nothing the caller passed in changes before a derivation has been accepted.
 */
#include "selection/application_form.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/pc/keys.h"
#include "platform/text/cp437.h"
#include "screen/bars.h"
#include "screen/help.h"
#include "screen/keyboard_cursor.h"
#include "screen/shared_keys.h"
#include "screen/windows.h"

namespace tessavar::selection {
namespace {

namespace key = platform::key;

// The position in kFields ties a field to its screen row and to its text in the form's array. The
// name does double duty: it goes to the deriver as the input's name and is looked for in the
// deriver's messages.
struct FormField {
  std::string_view name;   // the option of tessavar design
  std::string_view label;  // code page 437
  std::string_view example;
};

// \xEA is the ohm sign, \xFB the root, \xF8 the degree sign.
constexpr std::array<FormField, 10> kFields{{
    {"noise-gain", "NOISE GAIN (V/V)", "e.g. 100"},
    {"bandwidth", "SIGNAL BANDWIDTH (Hz)", "e.g. 20k"},
    {"swing", "OUTPUT SWING (Vpp or Vpk)", "e.g. 10Vpp"},
    {"supply", "SUPPLY (V; +-V for dual)", "5 or +-15"},
    {"source", "SOURCE IMPEDANCE (\xEA)", "e.g. 10k"},
    {"accuracy-out", "DC ACCURACY AT OUTPUT (V)", "e.g. 10m"},
    {"noise", "NOISE BUDGET (nV/\xFBHz)", "e.g. 20"},
    {"temperature",
     "TEMPERATURE RANGE (\xF8"
     "C)",
     "e.g. -40..85"},
    {"channels", "CHANNELS (1, 2 or 4)", "e.g. 2"},
    {"margin", "MARGIN (factor)", "default 2"},
}};

// The panel over the criteria: labels in column 6, fields in columns 38
// to 57 from row 10, examples from column 60.
constexpr screen::Rect kPanel{.left = 4, .top = 8, .right = 77, .bottom = 21};
constexpr int kLabelColumn = 6;
constexpr int kFirstFieldRow = 10;
// Only the columns count here; the row comes from kFirstFieldRow plus the field's index.
constexpr screen::Rect kField{.left = 38, .top = 0, .right = 57, .bottom = 0};
constexpr int kExampleColumn = 60;
// Columns 38 to 57 are 20 cells, so a typed text ends at 19 characters.
constexpr size_t kLongest = static_cast<size_t>(kField.Width()) - 1;  // room for the cursor

constexpr std::string_view kHint =
    "Type the circuit as tessavar design takes it.  ENTER:derive  Esc:stop";

// The form's own help page.
const std::vector<std::string>& FormHelp() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<std::string> kLines = {
      "",
      "   The application form:",
      "",
      " Type what you know of the circuit; a field left",
      " empty is not given. Figures take SI prefixes",
      " (20k, 10m); the swing ends in pp or pk, a dual",
      " supply starts with +- and the temperature is",
      " LOW..HIGH.",
      "",
      " ENTER derives the criteria as tessavar design",
      " does: each becomes your own bound on its row",
      " (the supply type its choice), and the",
      " arithmetic is shown. Esc leaves the form and",
      " changes nothing. Up and Down move; F5 on the",
      " screen then lists the devices.",
      "",
      " N on the screen switches the additions (this",
      " form among them) off: the classic screen.",
  };
  return kLines;
}

// UTF-8 as code page 437 for the screen; a character the code page lacks
// shows as '?', the multiplication sign as 'x'.
std::string Shown(std::string_view utf8) {
  std::string out;
  for (;;) {
    platform::Utf8Error error{};
    if (std::optional<std::string> whole = platform::Utf8ToCp437(utf8, &error)) return out + *whole;
    out += platform::Utf8ToCp437(utf8.substr(0, error.offset)).value_or("");
    // Counts the continuation bytes (10xxxxxx) too, so a three-byte character such as the euro
    // sign gives one '?' and not three.
    size_t length = 1;
    while (error.offset + length < utf8.size() && (utf8[error.offset + length] & 0xC0) == 0x80)
      ++length;
    out += utf8.substr(error.offset, length) == "\xC3\x97" ? 'x' : '?';
    utf8.remove_prefix(error.offset + length);
  }
}

void ShowField(screen::Screen& s, int index, const std::string& text, bool current) {
  int row = kFirstFieldRow + index;
  screen::PaintBar(s, kField.left, row, kField.Width(),
                   current ? screen::BarState::Highlighted : screen::BarState::Normal,
                   screen::BarScheme::Panel);
  if (current)
    s.Colours(platform::TextColour::Black, s.scheme.highlightBackground);
  else
    s.Colours(s.scheme.panelItemColour, s.scheme.panelBackground);
  // The padding overwrites what a longer text left behind. The text must not be wider than the
  // field: the subtraction is unsigned and would wrap to a huge count.
  s.WriteAt(kField.left, row, text + std::string(kField.Width() - text.size(), ' '));
}

void DrawForm(screen::Screen& s, const std::array<std::string, kFields.size()>& texts,
              size_t current) {
  screen::DrawPanelFrame(s, kPanel, "APPLICATION");
  for (size_t i = 0; i < kFields.size(); ++i) {
    // Set again for each row, because ShowField leaves its own colours behind.
    s.Colours(s.scheme.panelItemColour, s.scheme.panelBackground);
    s.WriteAt(kLabelColumn, kFirstFieldRow + static_cast<int>(i), kFields[i].label);
    s.WriteAt(kExampleColumn, kFirstFieldRow + static_cast<int>(i), kFields[i].example);
    ShowField(s, static_cast<int>(i), texts[i], i == current);
  }
}

// The move among the fields: Up and Down (and PgUp, PgDn, F7, F8), Tab and
// Shift-Tab; Left and Right are no move.
screen::Step FieldStep(platform::KeyPress k) {
  if (k == platform::KeyPress::Plain(key::kTab)) return screen::Step::Next;
  if (k == platform::KeyPress::Extended(key::kShiftTab)) return screen::Step::Previous;
  if (k == platform::KeyPress::Extended(key::kLeft) ||
      k == platform::KeyPress::Extended(key::kRight))
    return screen::Step::None;
  return screen::StepOf(k);
}

// The field an error message names ("--swing takes ..."), if one.
std::optional<size_t> FieldNamedIn(std::string_view message) {
  // The space after the name keeps "--noise" from matching a message that starts with
  // "--noise-gain".
  for (size_t i = 0; i < kFields.size(); ++i)
    if (message.starts_with("--" + std::string(kFields[i].name) + " ")) return i;
  return std::nullopt;
}

// The row's text of a filled criterion: its finder name and bound or choice.
std::string FilledText(const criteria::CriteriaSelection& selection, const OwnBounds& own,
                       criteria::CriterionId c) {
  std::string name(criteria::RowOf(c).finderName);
  // The name is padded to 9 columns, so "gbw" gets six spaces; a name of 9 or more still gets one.
  // An own bound goes before the chosen slot's text.
  return "  " + name + std::string(name.size() < 9 ? 9 - name.size() : 1, ' ') +
         (own[c] ? own[c]->text : std::string(criteria::ChosenText(selection, c)));
}

// Expects the selection and own bounds as they stand after filling, since the filled rows are read
// back from them. An impossible application still shows its arithmetic, then the reason, and stops
// before the list.
std::vector<std::string> PageOf(const ApplicationDerivation& d,
                                const criteria::CriteriaSelection& selection,
                                const OwnBounds& own) {
  std::vector<std::string> page = {"The criteria of the application,",
                                   "as tessavar design derives them:", ""};
  for (const std::string& line : d.arithmetic) page.push_back(Shown(line));
  page.emplace_back();
  if (!d.impossible.empty()) {
    page.push_back("Nothing was filled: " + Shown(d.impossible) + ".");
    return page;
  }
  if (!d.bounds.empty()) page.emplace_back("Filled on the screen:");
  for (const DerivedCriterion& b : d.bounds)
    page.push_back(FilledText(selection, own, b.criterion));
  if (!d.elsewhere.empty()) {
    std::string names;
    for (const std::string& e : d.elsewhere) names += (names.empty() ? "" : ", ") + Shown(e);
    page.push_back("No criterion of the screen takes " + names + "; tessavar design judges them.");
  }
  page.emplace_back("F5 lists the devices the selection keeps.");
  return page;
}

}  // namespace

std::vector<std::string_view> ApplicationFieldNames() {
  std::vector<std::string_view> names;
  for (const FormField& f : kFields) names.push_back(f.name);
  return names;
}

ApplicationEntry EnterApplication(screen::Screen& s, criteria::CriteriaSelection& selection,
                                  Additions& add) {
  std::array<std::string, kFields.size()> texts;
  // Inputs are matched by name, so their order does not matter; a value that code page 437 cannot
  // hold leaves its field empty.
  for (const ApplicationInput& input : add.application)
    for (size_t i = 0; i < kFields.size(); ++i)
      if (kFields[i].name == input.name) texts[i] = platform::Utf8ToCp437(input.value).value_or("");
  size_t current = 0;
  screen::ShowStatusLine(s, kHint);
  screen::ShowKeyBar(s, screen::KeyBar::HelpExit);
  DrawForm(s, texts, current);
  // The old field must be redrawn before current changes, or its highlight would stay on the
  // screen.
  auto moveTo = [&](size_t field) {
    ShowField(s, static_cast<int>(current), texts[current], false);
    current = field;
    ShowField(s, static_cast<int>(current), texts[current], true);
  };
  for (;;) {
    platform::KeyPress k = screen::ReadWholeKey(s);
    if (screen::Step step = FieldStep(k); step != screen::Step::None) {
      moveTo(static_cast<size_t>(
          screen::Stepped(static_cast<int>(current), 0, kFields.size() - 1, step)));
      continue;
    }
    if (k == platform::KeyPress::Extended(key::kF1)) {
      screen::ShowHelpLines(s, FormHelp());
      continue;
    }
    if (k == platform::KeyPress::Extended(key::kF3)) return {screen::Outcome::Exit, {}};
    // Drops the remaining extended keys, which carry no character, so the tests below see only
    // plain keys.
    if (k.code == 0) continue;
    if (k.code == key::kEsc) return {screen::Outcome::Back, {}};
    if (k.code == key::kBackspace) {
      if (!texts[current].empty()) texts[current].pop_back();
      ShowField(s, static_cast<int>(current), texts[current], true);
      screen::ShowStatusLine(s, kHint);
      continue;
    }
    if (k.code != key::kEnter) {
      // Control characters, 0x7F and typing beyond the limit are ignored. An accepted key also
      // brings the hint back over an earlier refusal.
      if (k.code >= ' ' && k.code != 0x7F && texts[current].size() < kLongest) {
        texts[current] += static_cast<char>(k.code);
        ShowField(s, static_cast<int>(current), texts[current], true);
        screen::ShowStatusLine(s, kHint);
      }
      continue;
    }
    std::vector<ApplicationInput> inputs;
    for (size_t i = 0; i < kFields.size(); ++i)
      if (!texts[i].empty())
        inputs.push_back({std::string(kFields[i].name), platform::Cp437ToUtf8(texts[i])});
    ApplicationDerivation d;
    if (add.deriveApplication)
      d = add.deriveApplication(inputs);
    else
      d.error = "No derivation in this program";
    // Arithmetic alone is not a result: without a bound, an elsewhere entry or a reason for
    // impossibility, the form reports an error and stays open.
    if (d.error.empty() && d.bounds.empty() && d.elsewhere.empty() && d.impossible.empty())
      d.error = "No bound follows from what was given";
    if (!d.error.empty()) {
      // Converted before it is cut, so the width counts screen cells and not UTF-8 bytes.
      screen::ShowStatusLine(s, Shown(d.error).substr(0, screen::kStatusRow.Width()));
      // A message starting with "--swing " moves the highlight to the swing field, ready for
      // correction.
      if (std::optional<size_t> named = FieldNamedIn(d.error)) moveTo(*named);
      continue;
    }
    // Stored for an impossible application as well, so the next opening shows the same inputs
    // again.
    add.application = std::move(inputs);
    if (d.impossible.empty()) {
      for (const DerivedCriterion& b : d.bounds) {
        // A criterion holds either a slot or an own bound. A derived slot clears the own bound,
        // and a derived interval puts the slot back to 0; leaving both set would mix an old choice
        // with the new one.
        selection[b.criterion] = b.slot.value_or(0);
        if (b.slot)
          add.ownBounds[b.criterion].reset();
        else
          add.ownBounds[b.criterion] = OwnBoundOf(b.low, b.high);
      }
    }
    // The page must be built after the loop above, as it quotes the values just filled in.
    return {screen::Outcome::Back, PageOf(d, selection, add.ownBounds)};
  }
}

}  // namespace tessavar::selection
