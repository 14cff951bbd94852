// Axes: their ranges, the figures' places on them and the tick labels with
// SI prefixes; and the rule of which scale and direction a field takes.
#include "plot/axis.h"

#include <gtest/gtest.h>

#include "finder/fields.h"
#include "plot/axis_rules.h"
#include "plot/si_text.h"

namespace tessavar::plot {
namespace {

using database::Dimension;

// The prefix is chosen after rounding: 999.7 would round to 1000, so it reads "1k". Temperatures,
// decibels and plain numbers are expected without a prefix, and zero and negative figures keep
// their plain form.
TEST(SiText, PrefixesBringTheFigureTo1To999) {
  struct Case {
    double value;
    Dimension dimension;
    std::string_view text;
  };
  for (Case c : {Case{1e-6, Dimension::Voltage, "1\xC2\xB5"},
                 Case{2.5e-6, Dimension::Current, "2.5\xC2\xB5"},
                 Case{0.001, Dimension::Voltage, "1m"}, Case{100e3, Dimension::Frequency, "100k"},
                 Case{999.7, Dimension::Frequency, "1k"}, Case{12e6, Dimension::Frequency, "12M"},
                 Case{0, Dimension::Voltage, "0"}, Case{-5, Dimension::Voltage, "-5"},
                 Case{-40, Dimension::Temperature, "-40"}, Case{120, Dimension::Decibels, "120"},
                 Case{4, Dimension::None, "4"}, Case{3e-15, Dimension::Current, "3f"}})
    EXPECT_EQ(SiText(c.value, c.dimension), c.text) << c.value;
  // The prefix joins the unit after the blank; a figure without a dimension has neither blank nor
  // unit.
  EXPECT_EQ(SiQuantity(2.5e6, Dimension::Frequency), "2.5 MHz");
  EXPECT_EQ(SiQuantity(120, Dimension::Decibels), "120 dB");
  EXPECT_EQ(SiQuantity(2, Dimension::None), "2");
}

TEST(Axis, ALogAxisSpansWholeDecadesWithDecadeTicks) {
  std::vector<double> values = {3e-6, 2e-4};
  Axis a(Scale::Log, values, Dimension::Voltage);
  // The range widens outwards to whole decades: 3e-6 goes down to 1e-6 and 2e-4 up to 1e-3, three
  // decades in all.
  EXPECT_DOUBLE_EQ(a.low(), 1e-6);
  EXPECT_DOUBLE_EQ(a.high(), 1e-3);
  EXPECT_DOUBLE_EQ(a.Fraction(1e-6), 0);
  // 1e-5 lies one decade into three, so a third of the way along; the quotient is not exact in
  // binary, hence the tolerance.
  EXPECT_NEAR(a.Fraction(1e-5), 1.0 / 3, 1e-12);
  EXPECT_DOUBLE_EQ(a.Fraction(1e-3), 1);
  std::vector<std::string> labels;
  // Minor ticks carry an empty label, which is how drawing code tells them from the decades.
  for (const Tick& t : a.Ticks())
    if (!t.label.empty()) labels.push_back(t.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"1\xC2\xB5", "10\xC2\xB5", "100\xC2\xB5", "1m"}));
  // Four decade ticks close off three decades, with eight minor ticks in each: 28.
  EXPECT_EQ(a.Ticks().size(), 4u + 3 * 8);  // the minor ticks at 2..9
  // One figure, or one exactly on a decade: still a decade wide.
  std::vector<double> one = {10};
  Axis b(Scale::Log, one, Dimension::Frequency);
  // The low end stays on the figure itself and only the high end moves, since a range of no width
  // could not place a point.
  EXPECT_DOUBLE_EQ(b.low(), 10);
  EXPECT_DOUBLE_EQ(b.high(), 100);
}

TEST(Axis, ALinearAxisSpansRoundSteps) {
  std::vector<double> values = {-12.5, 18};
  Axis a(Scale::Linear, values, Dimension::Voltage);
  // A span of 30.5: a step of 10 (1, 2 or 5 times a power of ten near a fifth of it).
  EXPECT_DOUBLE_EQ(a.low(), -20);
  // The ends go outwards to multiples of the step, -12.5 to -20 and 18 to 20, so no figure lies
  // outside.
  EXPECT_DOUBLE_EQ(a.high(), 20);
  std::vector<std::string> labels;
  for (const Tick& t : a.Ticks()) labels.push_back(t.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"-20", "-10", "0", "10", "20"}));
  // Equal figures have a span of zero. The axis must open on both sides of them; how far is left
  // free by the test.
  std::vector<double> same = {5, 5};
  Axis b(Scale::Linear, same, Dimension::None);
  EXPECT_LT(b.low(), 5);
  EXPECT_GT(b.high(), 5);
  // With no figures at all the range must still have a width, so that an empty plot can be drawn.
  Axis empty(Scale::Linear, {}, Dimension::None);
  EXPECT_LT(empty.low(), empty.high());
}

TEST(AxisRules, EachFieldHasItsScaleAndDirection) {
  struct Case {
    std::string_view field;
    Scale scale;
    Direction better;
  };
  // A field with Direction::Neither can be plotted, but ParetoEdge returns no edge for a plot that
  // has it on either axis.
  for (Case c :
       {Case{"vio", Scale::Log, Direction::Lower}, Case{"gbw", Scale::Log, Direction::Higher},
        Case{"icc", Scale::Log, Direction::Lower}, Case{"iib", Scale::Log, Direction::Lower},
        Case{"cmrr", Scale::Linear, Direction::Higher},
        Case{"vccmin", Scale::Linear, Direction::Lower},
        Case{"vccmax", Scale::Linear, Direction::Higher},
        Case{"TemperatureMin", Scale::Linear, Direction::Lower},
        Case{"TemperatureMax", Scale::Linear, Direction::Higher},
        Case{"amps", Scale::Linear, Direction::Neither},
        Case{"ChopperFrequency", Scale::Log, Direction::Neither}}) {
    const finder::Field* f = finder::FindField(c.field);
    // Ends the test at an unknown name, before the pointer is used below.
    ASSERT_NE(f, nullptr) << c.field;
    EXPECT_EQ(DefaultScale(*f), c.scale) << c.field;
    EXPECT_EQ(BetterDirection(*f), c.better) << c.field;
  }
}

}  // namespace
}  // namespace tessavar::plot
