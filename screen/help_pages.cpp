/*
 * Holds the help texts and picks one by topic. Seven pages sit in an array indexed by the topic's
 * value, the later ones are constants of their own, and ShowHelp writes the chosen page one entry
 * to a row, skipping empty entries. A page has 19 entries: one too many fails to compile, one too
 * few leaves an empty last row. Code page 437 takes one byte per character, so a line's size is
 * its width in columns. A literal is split after \xF8 where C follows, since C is a hex digit and
 * would join the escape.
 */
#include "screen/help.h"

namespace tessavar::screen {
namespace {

// Texts are code page 437; \xF8 is the degree sign.
constexpr std::array<HelpPage, kHelpPageCount> kHelpPages{{
    // 0: MAIN MENU
    {
        "",
        "       You are on the main menu screen :",
        "",
        "    You can select one of the three options:",
        "",
        "            - Standard Selection :",
        "       Used to select Halvorn Op Amp with ",
        "       6 major criteria.",
        "",
        "            - Customer Selection :",
        "       Used to select Halvorn Op Amp with ",
        "       13 detailed criteria.",
        "",
        "            - Data Book :",
        "       Used to select a Halvorn Op Amp by ",
        "       entering its name or a part of it.",
        "       You can also have a look at the ",
        "       full device list.",
        "",
    },
    // 1: standard selection screen and its choice lists
    {
        "   You are on the Standard Selection ",
        "   screen :",
        "   You can define a selection interval",
        "   one or several criteria:",
        "",
        " * Supply : The way the Op Amp can be",
        "   supplied ( Single: positive supply,",
        "   Dual: positive and negative supply,",
        "   Any: either single or dual).",
        " * VIO : Input Offset Voltage.",
        " * IIB : Typical Input Bias Current at 25\xF8"
        "C.",
        " * AVD : Minimum Differential Voltage",
        "   Amplification at 25\xF8"
        "C.",
        " * Slew Rate : Typical Positive Slew Rate at 25\xF8"
        "C.",
        " * Band Width : Band Width.",
        "",
        " Use the function keys described at the",
        " bottom of the screen to process actions.",
        "",
    },
    // 2: customer selection screen and its choice lists
    {
        "  You are on the Customer Selection screen. You ",
        " can define criterion intervals: the six first",
        " criteria are described in Standard Selection ",
        " help. The others :",
        "   * Alpha VIO: Average Temperature ",
        "         coefficient at 25\xF8"
        "C. ",
        "   * IIO: Typical Input Offset Current at 25\xF8"
        "C.",
        "   * VICR: Positive Common Mode Input ",
        "         Voltage at 25\xF8"
        "C.",
        "   * CMRR: Minimum Common Mode Rejection ",
        "         Ratio at 25\xF8"
        "C.",
        "   * IOS: Typical Short Circuit Output ",
        "         Current at 25\xF8"
        "C.",
        "   * ICC: Maximum Input Supply Current at 25\xF8"
        "C.",
        "   * Vn Max 10Hz : Maximum Equivalent Input",
        "         Noise Voltage at 10Hz and 25\xF8"
        "C.",
        "   * Vn Max 10KHz : Maximum Equivalent Input",
        "         Noise Voltage at 10KHz and 25\xF8"
        "C.",
        " Use described function keys to process actions.",
    },
    // 3: DATA BOOK MENU
    {
        "",
        "      You are on the Databook Menu screen:",
        "",
        "    You can select one of the three options:",
        "",
        "       - Display all devices:",
        "     Display all devices with their",
        "     parameters in alphanumeric order.",
        "     You have approximatively 600 Op Amp",
        "     and 41 parameters.",
        "",
        "       - Device Reference Search:",
        "     While entering the exact name of a",
        "     device, you will get its parameters.",
        "",
        "       - Partial Device Reference Search:",
        "     While entering a part of a device name,",
        "     you will get its (or their) parameters.",
        "",
    },
    // 4: device name entry of the two reference searches
    {
        "",
        "",
        "",
        "     On this screen you can use alphanumeric",
        "     keys or space bar to enter the device",
        "     name.  ",
        "",
        "",
        "     To clear the last character, you",
        "     can use backspace.",
        "",
        "     You are limited to 11 characters.",
        "",
        "",
        "     You can also use the function keys",
        "     described at the bottom of the screen.",
        "",
        "",
        "",
    },
    // 5: data book pages
    {
        "",
        "     You are on one of the six DataBook",
        "     screens:",
        "     You can use function keys described at",
        "     the bottom of the screen. In addition",
        "     to these keys, you can also use :",
        "",
        "            Tab: To go directly to the next",
        "                 screen.",
        "    <Shift> Tab: To go to previous screen",
        "           Home: To go to the first page.",
        "            End: To go to the last page.",
        "",
        "    The screen and page numbers are at the",
        "    top of the main window.",
        "    Moving your cursor on each parameter,",
        "    you can get further information in the",
        "    information window.",
        "",
    },
    // 6: data sheets
    {
        "",
        "",
        "     You are on one of the two datasheet ",
        "     screens: ",
        "",
        "",
        "     You have on these screens, all the",
        "     parameters of your selected device.",
        "",
        "     Moving your cursor on each parameter,",
        "     you can get further information in",
        "     the information window.",
        "",
        "",
        "     You can also use the function keys ",
        "     described at the bottom of the screen.",
        "",
        "",
        "",
    },
}};

// The criteria screens' counts and own bounds, while they are shown.
constexpr HelpPage kCountsPage{
    "   The counts and your own bounds:",
    " * Beside the title: the devices the selection",
    "   keeps (F5 lists them); in an open list, those",
    "   each choice would keep; a dim one keeps none.",
    " * B on a row: type a bound of your own as",
    "   tessavar find takes it: vio<=0.5mV, sr>=5,",
    "   gbw=1..3MHz. The count shows as you type;",
    "   ENTER keeps the bound (refused with a",
    "   message if it is none), Esc leaves the row.",
    " * F5 finding nothing, or M on the results:",
    "   the near misses, failing one or two criteria.",
    " * D on the Customer Selection: your circuit",
    "   (gain, bandwidth, swing ...) as tessavar",
    "   design takes it; ENTER fills the criteria it",
    "   derives as own bounds, with the arithmetic.",
    " * A on a data sheet: its alternatives.",
    " * N: all of this off (the classic screens) or",
    "   on again; --classic starts with it off.",
    " * F1 in a list of choices: the criteria.",
};

// The near misses of a search.
constexpr HelpPage kNearMissesPage{
    "",
    "   The near misses:",
    "",
    " The devices that fail one or two of your",
    " criteria, the fewest failed first, then the",
    " smallest miss: as tessavar find --near 2",
    " ranks them. Beside each device, what it",
    " fails: its figure against the bound, and by",
    " how much (x1.5: a factor of 1.5 beyond it).",
    "",
    " They show when F5 finds nothing, and with M",
    " on the results of a search.",
    "",
    " * Arrow keys, PgUp, PgDn, Home, End: move.",
    " * ENTER: the device's data sheets; A there",
    "   lists the device's alternatives.",
    " * Esc: back; N on the criteria screen",
    "   switches them off with the counts.",
    " The other keys are those of the key bar.",
};

// The facts sheet of a catalogue database; \xFB is the root sign.
constexpr HelpPage kFactsPage{
    "   The third datasheet: the catalogue's facts",
    "",
    " * Part Number: the full orderable number; the",
    "   pages show a longer one cut, marked \xAF.",
    " * Maker, Package: as the catalogue names them.",
    " * Amplifiers per package: the channels.",
    " * Technology: the catalogue's process text.",
    " * Rail-to-Rail Input: the common mode range",
    "   reaches both supply rails; Output: the",
    "   output swings close to both rails.",
    " * Vn at 1KHz: input noise voltage (nV/\xFBHz).",
    " * Datasheet: its link, whole in the",
    "   information window; Source Part Number: the",
    "   distributor's own number.",
    " An empty value: the catalogue does not say.",
    "",
    " PgDn, PgUp: the next or previous datasheet.",
    " Under the information window: the part",
    " number, maker and package of the device.",
};

// The device name entry's page where the entry takes a catalogue's full part
// numbers (any printable character, up to 40).
constexpr HelpPage kPartNumberEntryPage = {
    "",
    "",
    "",
    "     On this screen you can type the part",
    "     number, or a part of it, with any",
    "     printable character.",
    "",
    "",
    "     To clear the last character, you",
    "     can use backspace.",
    "",
    "     You are limited to 40 characters; the",
    "     field shows the last 11 of them.",
    "",
    "     You can also use the function keys",
    "     described at the bottom of the screen.",
    "",
    "",
    "",
};

}  // namespace

// The page comes back by reference and each possible result has static storage, so ShowHelp can
// keep the reference while it waits for a key. The first seven topics serve as indexes into
// kHelpPages, from MainMenu at 0 to DataSheets at 6, so the enum and the array have to keep the
// same order. A topic put between them moves the later ones: DataSheets would become 7 and get the
// empty page. A new topic therefore goes at the end of the enum, with a page and a test of its own
// here.
const HelpPage& HelpPageText(HelpTopic topic) {
  // Static, because a reference to a local page would dangle after the return. The braces leave
  // all 19 entries as empty views; ShowHelp writes none of them, so such a topic opens a window
  // with just its title and the prompt, and Esc still closes it.
  static constexpr HelpPage kEmpty{};
  // This and the next three topics have the values 7 to 10, past the end of the array of seven, so
  // they are matched by name before the index is used. Without its test a topic would drop through
  // to the last line and give the empty page, with no error to show for it.
  if (topic == HelpTopic::SelectionCounts) return kCountsPage;
  if (topic == HelpTopic::NearMisses) return kNearMissesPage;
  // DataSheets, at 6, has a text about two sheets, so a viewer showing the facts sheet has to pass
  // FactSheet to get the right page.
  if (topic == HelpTopic::FactSheet) return kFactsPage;
  // Nothing here looks at the database: the caller chooses between this topic and DeviceNameEntry,
  // at index 4. The two texts state different limits, 40 characters and 11, so a changed input
  // limit has to be changed in its page too.
  if (topic == HelpTopic::PartNumberEntry) return kPartNumberEntryPage;
  // HelpTopic is stored as uint8_t, so the value is 0 to 255 and can't be negative; the one
  // comparison below is enough to bound it.
  auto page = static_cast<size_t>(topic);
  // Both sides are lvalues of type const HelpPage, so the expression refers to the page itself;
  // with differing types it would make a temporary and return a dangling reference. DataBookPages,
  // 5, passes 5 < 7 and gives the sixth page, while a value such as 11 fails and gives kEmpty.
  return page < kHelpPages.size() ? kHelpPages[page] : kEmpty;
}

}  // namespace tessavar::screen
