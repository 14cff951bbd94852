/*
 * Builds the help text from a fixed part and a table of the figures. The table is made from the
 * finder's fields and the axis rules, so a new numeric field shows up there by itself, while the
 * options and exit statuses are plain text to be kept in step by hand.
 */
#include "plot/plot_help.h"

#include "finder/fields.h"
#include "plot/axis_rules.h"

namespace tessavar::plot {

std::string PlotHelpText() {
  std::string text =
      "usage: tessavar plot X Y [CRITERION...] [OPTIONS]\n"
      "\n"
      "The devices as a scatter plot of two figures: X across, Y up. Devices that\n"
      "pass every criterion (as tessavar find reads them) are drawn apart from the\n"
      "rest; the Pareto edge (the devices no other beats on both figures) is drawn\n"
      "and listed. Devices without a figure are counted in a note, not drawn.\n"
      "\n"
      "Options:\n"
      "  -o, --output FILE      write to FILE instead of standard output (- for it)\n"
      "  --format svg|png       the picture's format (default svg)\n"
      "  --terminal             a coarse scatter in the terminal's width instead\n"
      "  --xscale log|linear    override the axis's scale; also --yscale\n"
      "  --label NAME...        name these devices on the plot (after the criteria)\n"
      "  --db DIR|FILE          the database folder or catalogue database\n"
      "\n"
      "Figures (scale, better):\n";
  for (const finder::Field& f : finder::Fields()) {
    // Text fields are passed over, as AxisField refuses them for an axis.
    if (!f.numeric) continue;
    Direction better = BetterDirection(f);
    // The name is padded to 22 columns: "gbw" gets 19 blanks, and a name of 22 or more still gets
    // one. Both scale words fill eight columns, so the last column lines up.
    text += "  " + std::string(f.name) +
            std::string(f.name.size() < 22 ? 22 - f.name.size() : 1, ' ') +
            (DefaultScale(f) == Scale::Log ? "log     " : "linear  ") +
            (better == Direction::Lower    ? "lower"
             : better == Direction::Higher ? "higher"
                                           : "-") +
            "\n";
  }
  // Restates in words what RunPlot returns; a change there belongs here too.
  text +=
      "\n"
      "Exit status: 0 when a device that passes is drawn, 1 when none is, 2 on\n"
      "wrong usage, a database that cannot be read or an output not written.\n";
  return text;
}

}  // namespace tessavar::plot
