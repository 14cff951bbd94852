/*
 * Builds the help texts of the two commands. The design text is a fixed string, while the
 * alternatives text ends in a heading under which AnswerHelpText adds the names of the comparable
 * fields, wrapped into lines. Those names come from ComparableFields, which also decides what
 * --only accepts, so the list follows the field table by itself. The rest of the wording is typed
 * by hand and has to be kept in step with the option reader and the input reader.
 */
#include "answers/answer_help.h"

#include "answers/alternatives.h"

namespace tessavar::answers {
namespace {

// The symbols are written as UTF-8 bytes in hex escapes. A hex escape swallows every hex digit
// after it, so a literal is closed and reopened where a digit or a letter from A to F follows: the
// plus-minus sign before "15" and the degree sign before "C". Joining those pieces would change
// the bytes or fail to compile. Limits given here, such as 1, 2 or 4 channels and a margin of at
// least 1, repeat checks made in ReadSetting, so change both together.
constexpr std::string_view kDesign =
    "Usage: tessavar design [INPUT...] [OPTIONS]\n"
    "\n"
    "Derives the bounds an application puts on an amplifier by the standard\n"
    "first-order formulas, prints each with its arithmetic, and lists the\n"
    "devices that meet them all, the most headroom first: the margin column\n"
    "is how far the tightest bound that carries the margin is exceeded.\n"
    "Every input is optional; each bound needs the inputs of its formula.\n"
    "\n"
    "Inputs (a number in the unit shown, or with an SI prefix and unit):\n"
    "  --gain G            signal gain, V/V or dB (negative: inverting)\n"
    "  --config C          noninverting (default) or inverting; the noise\n"
    "                      gain is G, or |G| + 1 when inverting\n"
    "  --noise-gain N      the noise gain itself, V/V (instead of --gain)\n"
    "  --bandwidth F       signal bandwidth, Hz (20k)\n"
    "  --swing V           output swing, Vpp or Vpk (10Vpp, 5Vpk)\n"
    "  --supply V          single supply, V (5); dual as \xC2\xB1V or +-V (\xC2\xB1"
    "15)\n"
    "  --source R          source impedance, \xCE\xA9 (10k)\n"
    "  --accuracy-out V    DC error allowed at the output, V (10m)\n"
    "  --accuracy-in V     DC error allowed at the input, V (100u)\n"
    "  --noise D           input noise density allowed, nV/\xE2\x88\x9AHz (20)\n"
    "  --temperature L..H  operating range, \xC2\xB0"
    "C (-40..85)\n"
    "  --channels N        amplifiers per package: 1, 2 or 4\n"
    "  --margin M          factor on the bounds that scale, at least 1 (default 2)\n"
    "  --headroom V        how near the rails an output swings without a\n"
    "                      rail-to-rail output, V (default 1.5)\n"
    "\n"
    "Bounds:\n"
    "  gbw      \xE2\x89\xA5 noise gain \xC3\x97 bandwidth \xC3\x97 margin\n"
    "  sr       \xE2\x89\xA5 2\xCF\x80 \xC3\x97 bandwidth \xC3\x97 Vpk \xC3\x97 margin\n"
    "  supply, vccmin, vccmax: the supply range covers the supply\n"
    "  vio, iib, alphavio: the DC error budget at the input (the output's\n"
    "           divided by the noise gain), divided by the margin, shared\n"
    "           equally by the offset, the bias current through the source\n"
    "           (with --source) and the drift over the largest step from\n"
    "           25 \xC2\xB0"
    "C (with --temperature)\n"
    "  vn10khz  \xE2\x89\xA4 \xE2\x88\x9A(budget\xC2\xB2 - 4kTR of the source) \xC3\xB7 margin\n"
    "  TemperatureMin, TemperatureMax: the range covers --temperature\n"
    "  amps     = --channels\n"
    "Each bound is printed as a criterion of tessavar find, rounded to three\n"
    "digits towards the safe side: that search finds the same devices.\n"
    "\n"
    "Options:\n"
    "  --explain NAME            for one device: each bound, its figure and\n"
    "                            the margin\n"
    "  --near N                  also the devices that fail at most N bounds\n"
    "  --format table|csv|json   table on a terminal, csv otherwise; beside\n"
    "                            csv and json the arithmetic goes to standard\n"
    "                            error\n"
    "  --columns A,B,...         the columns, as for tessavar find\n"
    "  --limit N                 at most N devices (and N near misses)\n"
    "  --db DIR                  the database folder\n"
    "\n"
    "Exit status: 0 when a device meets every bound, 1 when none does or the\n"
    "application cannot be met, 2 on wrong usage.\n";

// Ends with a heading and a line break because AnswerHelpText puts the field names right after it;
// text added at the end would land between the heading and its list. The distance described here
// is the sum built in FindAlternatives: a figure twice NAME's adds about 0.69, and so does one
// half as large. A figure that is missing, or is 0 where NAME's is not, adds 1. The options listed
// are those that Lookup takes for this question, apart from --help, --mono and --color.
constexpr std::string_view kAlternatives =
    "Usage: tessavar alternatives NAME [OPTIONS]\n"
    "\n"
    "Lists the devices at least as good as NAME on every figure NAME has:\n"
    "lower where lower is better (offset, bias, noise, drift, supply current,\n"
    "lowest supply), higher where higher is better (gain-bandwidth, slew\n"
    "rate, gain, CMRR, highest supply), a temperature range that covers\n"
    "NAME's; with the same number of amplifiers and, on a catalogue database\n"
    "that gives NAME's package, in the same package. The closest come first:\n"
    "the distance column sums |ln(figure / NAME's figure)| over the figures\n"
    "compared.\n"
    "\n"
    "Options:\n"
    "  --only A,B,...            compare these figures only (names below)\n"
    "  --any-package             devices in any package, not NAME's alone\n"
    "  --near N                  also the devices worse on at most N figures,\n"
    "                            with which and by how much\n"
    "  --format table|csv|json   table on a terminal, csv otherwise\n"
    "  --columns A,B,...         the columns, as for tessavar find\n"
    "  --limit N                 at most N devices (and N near ones)\n"
    "  --db DIR                  the database folder\n"
    "\n"
    "Exit status: 0 when some device is at least as good, 1 when none is (the\n"
    "near ones are still listed) or NAME is not found, 2 on wrong usage.\n"
    "\n"
    "Figures compared:\n";

}  // namespace

// Needs no database, since the comparable fields depend on the field table and the parameter
// catalogue alone. That lets RunAnswer print the help before it opens one.
std::string AnswerHelpText(Question question) {
  if (question == Question::Design) return std::string(kDesign);
  std::string text(kAlternatives);
  // One blank here and one before each name give every line an indent of two.
  std::string line = " ";
  for (const finder::Field* f : ComparableFields()) {
    // Counts the blank that goes before the name, so a line holds at most 76 characters without
    // its line break: at 70 characters a name of 5 still fits, and one of 6 starts a new line.
    if (line.size() + f->name.size() + 1 > 76) {
      text += line + '\n';
      line = " ";
    }
    line += " " + std::string(f->name);
  }
  // The loop writes a line out when the next name does not fit, so the last line is still pending
  // here and has to be added.
  return text + line + '\n';
}

}  // namespace tessavar::answers
