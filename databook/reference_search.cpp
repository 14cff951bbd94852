/*
 * Reads a device reference from the keyboard and fills the database's match list.
 * EnterDeviceReference returns the typed text and the way the entry ended, and a caller passes
 * confirmed text on to SelectByReference. Both Select functions replace the previous list, storing
 * device numbers from slot 1 and the count in matchCount.
 */
#include "databook/reference_search.h"

#include <algorithm>
#include <optional>

#include "database/device_names.h"
#include "database/lookups.h"
#include "platform/pc/keys.h"
#include "screen/bars.h"
#include "screen/help.h"
#include "screen/keyboard_cursor.h"
#include "screen/text_utils.h"
#include "screen/windows.h"

namespace tessavar::databook {
namespace {

namespace key = platform::key;

constexpr screen::Rect kEntryFrame{.left = 20, .top = 10, .right = 61, .bottom = 16};
// Twelve columns for eleven characters, so the text cursor still has a cell after a full field.
constexpr screen::Rect kField{.left = 35, .top = 14, .right = 46, .bottom = 14};

// Small letters fail the classic test, so the caller must turn them into capitals first.
bool Allowed(uint8_t c, ReferenceAlphabet alphabet) {
  if (alphabet == ReferenceAlphabet::PartNumber) return c >= ' ' && c != 0x7F && c != 0xFF;
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '-';
}

size_t LengthOf(ReferenceAlphabet alphabet) {
  return alphabet == ReferenceAlphabet::PartNumber ? kPartReferenceLength : kReferenceLength;
}

void FieldWindow(screen::Screen& s) {
  s.Window(kField);
}

// The text, or the last 11 characters of a longer one.
void ShowField(screen::Screen& s, const std::string& text) {
  s.text().ClrScr();
  // Of a 14-character part number, characters 4 to 14 are shown.
  s.text().Write(text.size() > kReferenceLength ? text.substr(text.size() - kReferenceLength)
                                                : text);
}

}  // namespace

ReferenceEntry EnterDeviceReference(screen::Screen& s, ReferenceKind kind,
                                    ReferenceAlphabet alphabet) {
  auto& t = s.text();
  screen::ClearBox(s, screen::kBelowHeader, platform::TextColour::Black);
  screen::ShowStatusText(s, screen::StatusMessage::ReferenceEntry);
  screen::ShowKeyBar(s, screen::KeyBar::HelpExit);
  screen::DrawMenuFrame(s, kEntryFrame, "");
  s.Colours(s.scheme.menuTitleColour, s.scheme.menuTitleBackground);
  if (kind == ReferenceKind::Exact)
    s.WriteAt(30, 11, "ENTER DEVICE REFERENCE");
  else
    s.WriteAt(25, 11, "ENTER PARTIAL DEVICE REFERENCE");
  screen::PaintBar(s, kField.left, kField.top, kField.Width(), screen::BarState::Highlighted,
                   screen::BarScheme::Menu);
  FieldWindow(s);
  t.TextColor(platform::TextColour::Black);

  std::string text;
  std::optional<EntryEnd> end;
  while (!end) {
    platform::KeyPress k = screen::ReadTextKey(s);
    uint8_t code = k.code;
    // Code 0 marks an extended key, identified by its scan code. Those other than F1 and F3 are
    // ignored.
    if (code == 0) {
      if (k.scan == key::kF1) {
        // The help puts the screen back; the field keeps its window and
        // colours for the next characters.
        uint8_t attr = t.TextAttr();
        screen::ShowHelp(s, alphabet == ReferenceAlphabet::PartNumber
                                ? screen::HelpTopic::PartNumberEntry
                                : screen::HelpTopic::DeviceNameEntry);
        FieldWindow(s);
        t.SetTextAttr(attr);
      } else if (k.scan == key::kF3) {
        end = EntryEnd::Exit;
      }
      continue;
    }
    switch (code) {
      case key::kEnter:
        end = EntryEnd::Confirmed;
        break;
      case key::kEsc:
        end = EntryEnd::Cancelled;
        break;
      case key::kBackspace:
        if (!text.empty()) {
          // Copies all but the last character, counting from 1. The test for empty text is needed
          // because size() - 1 would wrap around at size 0.
          text = screen::CopySubstring(text, 1, static_cast<uint8_t>(text.size() - 1));
          ShowField(s, text);
        }
        break;
      default:
        if (code >= 'a' && code <= 'z') code -= 32;
        // A character that is not allowed, or one typed when the text is full, is dropped without
        // a message.
        if (text.size() < LengthOf(alphabet) && Allowed(code, alphabet)) {
          text += static_cast<char>(code);
          ShowField(s, text);
        }
        break;
    }
  }
  s.FullWindow();
  // The text is returned after Esc and F3 too, so callers must check end before using it. The box
  // stays on the screen for the caller to replace.
  return {screen::CompactBlanks(text), *end};
}

void SelectAllDevices(database::Database& db) {
  int count = db.DeviceCount();
  // Slot 0 is not used, so matchList needs room for DeviceCount() + 1 entries.
  for (int i = 1; i <= count; ++i) db.matchList[i] = i;
  db.matchCount = count;
}

void SelectByReference(database::Database& db, std::string_view text, ReferenceKind kind) {
  database::NameMatch match =
      kind == ReferenceKind::Exact ? database::NameMatch::Exact : database::NameMatch::Partial;
  int count = 0;
  int devices = db.DeviceCount();
  for (int i = 1; i <= devices; ++i) {
    // The count goes up before the store, so the first match lands in slot 1. Without a match
    // matchCount becomes 0, which the browser answers with its no-data message.
    if (database::DeviceMatches(db, i, text, match)) db.matchList[++count] = i;
  }
  db.matchCount = count;
}

}  // namespace tessavar::databook
