#pragma once
// The bytes that draw cells on the terminal, from the terminal's own
// strings: cursor moves, attributes and colours only where they change, the
// whole screen cleared to one look. Colours are always given, never left to
// the terminal's defaults (its background may be white). Nothing is held of
// the screen itself, so the memory does not grow with the terminal.
#include <string>
#include <string_view>

#include "platform/console/terminal_colours.h"

namespace tessavar::platform {

// The terminal description's strings the output needs; absent ones are
// empty. Parametrised ones are in their terminfo form.
struct TerminalStrings {
  std::string cursorAddress;   // cup
  std::string exitAttributes;  // sgr0
  std::string originalPair;    // op
  std::string bold, reverse, blink;
  std::string foreground, background;  // setaf, setab (ANSI colour order)
  bool foregroundIsDosOrder = false;   // setf, setb instead (blue is 1)
  std::string hideCursor, showCursor;  // civis, cnorm
  std::string clearScreen;             // clear
  bool clearTakesColour = false;       // bce: a clear fills with the background set
  bool lastColumnWaits = false;        // xenl: the last column does not wrap at once
};

// A string of the terminal description in force (after setupterm or
// newterm), in its terminfo form; empty when absent.
std::string TerminfoString(const char* name);

// The strings of the terminal description in force.
TerminalStrings TerminalStringsOfTerminfo();

class TerminalOutput {
 public:
  explicit TerminalOutput(TerminalStrings strings);

  void SetSize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
  }
  // The whole terminal cleared, by the one clear sequence. True when the
  // cells are now blank in look: the clear sets the background (bce), or
  // look is the terminal's own. Else they are blank in the terminal's own
  // colours, and the caller writes every cell that is to show otherwise
  // (blanks written over the whole window would cost bytes in proportion to
  // the window, not to what is drawn).
  bool ClearScreen(const CellLook& look);
  // One glyph at (column, row), counted from 0. On a terminal that wraps at
  // once the very last cell is not written: it would scroll the screen.
  void Put(int column, int row, const CellLook& look, char32_t glyph, bool utf8);
  void PlaceCursor(bool visible, int column, int row);
  // Attributes off and the cursor shown, as the terminal is to be left.
  void Reset();
  // Bytes of another kind (a title, the scroll region), after which the
  // cursor's place is not known.
  void Append(std::string_view bytes);
  // Forgets what the terminal is known to be in (after something else wrote
  // to it): the next output sets everything again.
  void Forget();

  // The bytes made so far; they are taken.
  std::string Take();

 private:
  // Colours -1 stand for the terminal's default colours.
  struct State {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool reverse = false;
    bool blink = false;
    bool operator==(const State&) const = default;
  };
  static State StateOf(const CellLook& look);
  void SetState(const State& state);
  void MoveTo(int column, int row);
  void Emit(std::string_view capability);
  void EmitColour(const std::string& capability, int colour);

  TerminalStrings strings_;
  int columns_ = 0;
  int rows_ = 0;
  std::string out_;
  bool stateKnown_ = false;
  State state_;
  int column_ = -1;  // where the cursor is, -1 when not known
  int row_ = -1;
  int cursorShown_ = -1;  // -1 not known
};

}  // namespace tessavar::platform
