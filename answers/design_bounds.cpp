/*
 * Turns the stated needs of a circuit into finder criteria, each paired with the arithmetic behind
 * it. DeriveBounds works out the noise gain first, because the speed and DC error steps need it.
 * The steps share one Builder, to which they append bounds and notes; where an input is missing,
 * the bound that needs it is left out. Figures are computed in SI units and converted to the
 * catalogue's unit as a bound is added. A swing beyond the rails, or source noise that uses up the
 * budget, sets the impossible text, yet the remaining steps still run.
 */
#include "answers/design_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace tessavar::answers {
namespace {

constexpr double kBoltzmann = 1.380649e-23;  // J/K
constexpr double kRoomKelvin = 298.15;       // 25 °C, for the source's thermal noise

constexpr std::string_view kTimes = " \xC3\x97 ";  // ×
constexpr std::string_view kOver = " \xC3\xB7 ";   // ÷
constexpr std::string_view kAtLeast = " \xE2\x89\xA5 ";
constexpr std::string_view kAtMost = " \xE2\x89\xA4 ";

// Four significant digits; %g turns to exponent form from 10000 up, which is why Si scales a
// figure before printing it.
std::string Plain(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", v);
  return buffer;
}

// A figure in an SI unit with the prefix that keeps it between 1 and 1000.
std::string Si(double v, std::string_view unit) {
  struct Prefix {
    double scale;
    std::string_view text;
  };
  constexpr Prefix kPrefixes[] = {{1e9, "G"},  {1e6, "M"},         {1e3, "k"},  {1, ""},
                                  {1e-3, "m"}, {1e-6, "\xC2\xB5"}, {1e-9, "n"}, {1e-12, "p"}};
  double magnitude = std::fabs(v);
  // Entry 3 is the empty prefix, kept for a figure of 0. Any other figure starts from the smallest
  // prefix, so one below 1 p still prints, as a fraction of it.
  const Prefix* chosen = &kPrefixes[3];
  if (magnitude > 0) {
    chosen = &kPrefixes[std::size(kPrefixes) - 1];
    for (const Prefix& p : kPrefixes) {
      // The prefix of the figure as it will be printed (999.96 µ is 1 m).
      if (std::stod(Plain(magnitude / p.scale)) >= 1) {
        chosen = &p;
        break;
      }
    }
  }
  return Plain(v / chosen->scale) + " " + std::string(chosen->text) + std::string(unit);
}

// Collects the result while the steps run. It holds the application by reference, so the
// application must outlive it.
struct Builder {
  const Application& a;
  Derivation d;

  // The caller converts the value to the catalogue's unit first. Only the criterion gets the value
  // rounded by BoundText; the arithmetic keeps its own figures. A lower bound of 4 on gbw becomes
  // "gbw:4..", an upper one of 166 on vio "vio:..166".
  void Bound(std::string_view name, bool atLeast, double valueInBookUnit, std::string arithmetic,
             bool scaled) {
    d.bounds.push_back(
        {std::string(name) + (atLeast ? ":" + BoundText(valueInBookUnit, atLeast) + ".."
                                      : ":.." + BoundText(valueInBookUnit, atLeast)),
         std::move(arithmetic), scaled});
  }
  void Note(std::string text) { d.notes.push_back(std::move(text)); }
};

// A noise gain given as such wins over one worked out from the signal gain. An inverting gain of
// 100 gives 101.
std::optional<double> NoiseGain(Builder& b) {
  const Application& a = b.a;
  if (a.noiseGain) {
    b.Note("noise gain = " + Plain(*a.noiseGain) + " (given)");
    return a.noiseGain;
  }
  if (!a.gain) return std::nullopt;
  if (a.configuration == Configuration::Inverting) {
    double ng = *a.gain + 1;
    b.Note("noise gain = |gain| + 1 = " + Plain(*a.gain) + " + 1 = " + Plain(ng) + " (inverting)");
    return ng;
  }
  // A non-inverting stage has a noise gain of at least 1, so a smaller gain is raised to 1 rather
  // than loosening the bandwidth bound.
  b.Note("noise gain = gain = " + Plain(std::max(*a.gain, 1.0)) + " (non-inverting)");
  return std::max(*a.gain, 1.0);
}

void Speed(Builder& b, std::optional<double> ng) {
  const Application& a = b.a;
  std::string m = Plain(a.margin);
  if (a.bandwidth && ng) {
    // A noise gain of 101 at 20 kHz with margin 2 needs 101 × 20 kHz × 2 = 4.04 MHz, written
    // "gbw:4.04..".
    double gbw = *ng * *a.bandwidth * a.margin;
    b.Bound("gbw", true, gbw / 1e6,
            "GBW" + std::string(kAtLeast) + "noise gain" + std::string(kTimes) + "bandwidth" +
                std::string(kTimes) + "margin = " + Plain(*ng) + std::string(kTimes) +
                Si(*a.bandwidth, "Hz") + std::string(kTimes) + m + " = " + Si(gbw, "Hz"),
            true);
  } else if (a.bandwidth || ng) {
    b.Note("gbw: needs both the noise gain (--gain or --noise-gain) and --bandwidth");
  }
  if (a.bandwidth && a.swingPeak) {
    // The steepest slope of a sine is 2πf times its peak. For 20 kHz, 5 Vpk and margin 2 that is
    // 1.257 V/µs, rounded up to "sr:1.26..".
    double sr = 2 * std::numbers::pi * *a.bandwidth * *a.swingPeak * a.margin;
    b.Bound("sr", true, sr / 1e6,
            "SR" + std::string(kAtLeast) + "2\xCF\x80" + std::string(kTimes) + "f" +
                std::string(kTimes) + "Vpk" + std::string(kTimes) + "margin = 2\xCF\x80" +
                std::string(kTimes) + Si(*a.bandwidth, "Hz") + std::string(kTimes) +
                Si(*a.swingPeak, "V") + std::string(kTimes) + m + " = " + Plain(sr / 1e6) +
                " V/\xC2\xB5s",
            true);
  } else if (a.bandwidth || a.swingPeak) {
    b.Note("sr: needs both --bandwidth and --swing");
  }
}

void SupplyRange(Builder& b) {
  const Application& a = b.a;
  if (!a.supply) {
    if (a.swingPeak) b.Note("rail-to-rail output: not judged without --supply");
    return;
  }
  const Supply& s = *a.supply;
  std::string given = s.dual ? "\xC2\xB1" + Si(s.volts, "V") : Si(s.volts, "V");
  b.d.bounds.push_back({s.dual ? "supply:dual" : "supply:single",
                        std::string("the supply is ") + (s.dual ? "dual" : "single"), false});
  // The device's range must enclose the supply, so its minimum gets an upper bound and its maximum
  // a lower one: 5 V gives "vccmin:..5" and "vccmax:5..". For a dual supply the figure is one
  // rail, not the sum of both. A range either covers the supply or does not, so no margin applies.
  b.Bound("vccmin", false, s.volts,
          "lowest supply" + std::string(kAtMost) + given + " (the range covers the supply)", false);
  b.Bound("vccmax", true, s.volts,
          "highest supply" + std::string(kAtLeast) + given + " (the range covers the supply)",
          false);
  if (!a.swingPeak) return;
  // The swing is peak to peak, so a dual supply counts with both rails: ±5 V spans 10 V.
  double span = s.dual ? 2 * s.volts : s.volts;
  double swing = 2 * *a.swingPeak;
  if (swing > span) {
    b.d.impossible = "the swing of " + Si(swing, "Vpp") + " is more than the supply's " +
                     Si(span, "V") + ": no amplifier swings beyond its rails";
    return;
  }
  // Headroom is lost at both rails: 5 V with 1.5 V of headroom leaves 2 V, so a 3 Vpp swing gets
  // the rail-to-rail note. This yields a note only and never a bound, so it excludes no device.
  double usable = span - 2 * a.headroom;
  if (swing > usable)
    b.Note("rail-to-rail output: the swing " + Si(swing, "Vpp") + " comes within " +
           Si(a.headroom, "V") + " of the rails (" + Si(span, "V") + " - 2" + std::string(kTimes) +
           Si(a.headroom, "V") + " = " + Si(usable, "V") +
           "); this catalogue does not say which outputs swing rail to rail: check the data "
           "sheets");
  else
    b.Note("output swing: " + Si(swing, "Vpp") + " within " + Si(usable, "V") + " (" +
           Si(span, "V") + " - 2" + std::string(kTimes) + Si(a.headroom, "V") +
           " headroom), no rail-to-rail output needed");
}

void DcError(Builder& b, std::optional<double> ng) {
  const Application& a = b.a;
  std::optional<double> budget;
  // An error stated at the input is used directly, even when one at the output is given too. The
  // output error has to be divided by the noise gain to refer it to the input.
  if (a.accuracyIn) {
    budget = a.accuracyIn;
    b.Note("DC error budget at the input = " + Si(*budget, "V") + " (given)");
  } else if (a.accuracyOut && ng) {
    budget = *a.accuracyOut / *ng;
    b.Note("DC error budget at the input = error at the output" + std::string(kOver) +
           "noise gain = " + Si(*a.accuracyOut, "V") + std::string(kOver) + Plain(*ng) + " = " +
           Si(*budget, "V"));
  } else if (a.accuracyOut) {
    b.Note("DC error: --accuracy-out needs the noise gain (--gain or --noise-gain)");
  }
  if (!budget) return;
  // The budget is shared equally by the terms: the offset, the bias
  // current through the source and, over temperature, the offset's drift.
  double span = 0;
  // Drift counts from 25 °C, so the further end of the range decides: -40 to 85 °C gives max(60,
  // 65) = 65.
  if (a.temperature) span = std::max(a.temperature->high - 25, 25 - a.temperature->low);
  int terms = 1 + (a.source && *a.source > 0 ? 1 : 0) + (span > 0 ? 1 : 0);
  // With a 1 mV budget, margin 2, a 10 kΩ source and a 65 °C step there are three terms, so each
  // gets 1 mV / 6 = 166.7 µV. That gives "vio:..166", "iib:..16.6" in nA and "alphavio:..2.56" in
  // µV/°C.
  double share = *budget / (a.margin * terms);
  std::string shareText = Si(*budget, "V") + std::string(kOver) + "(" + Plain(a.margin) +
                          std::string(kTimes) + std::to_string(terms) + ")";
  std::string shareWords = "budget" + std::string(kOver) + "(margin" + std::string(kTimes) +
                           (terms == 1 ? "1 term" : std::to_string(terms) + " terms") + ")";
  b.Bound("vio", false, share * 1e6,
          "VIO" + std::string(kAtMost) + shareWords + " = " + shareText + " = " + Si(share, "V"),
          true);
  if (terms > 1 && a.source && *a.source > 0) {
    double iib = share / *a.source;
    b.Bound("iib", false, iib * 1e9,
            "IIB" + std::string(kAtMost) + shareWords + std::string(kOver) +
                "source = " + Si(share, "V") + std::string(kOver) + Si(*a.source, "\xCE\xA9") +
                " = " + Si(iib, "A"),
            true);
  }
  if (span > 0) {
    double drift = share / span;
    // The literals are broken before the C because it is a hex digit: written together, \xB0C
    // would be read as one escape.
    b.Bound("alphavio", false, drift * 1e6,
            "\xCE\xB1VIO" + std::string(kAtMost) + shareWords + std::string(kOver) +
                "largest step from 25 \xC2\xB0"
                "C = " +
                Si(share, "V") + std::string(kOver) + Plain(span) +
                " \xC2\xB0"
                "C = " +
                Si(drift,
                   "V/\xC2\xB0"
                   "C"),
            true);
  }
}

void Noise(Builder& b) {
  const Application& a = b.a;
  if (!a.noise) return;
  // A source that is not given counts as 0 Ω and adds no thermal noise, so the whole budget is
  // left to the amplifier.
  double source = a.source.value_or(0);
  double thermal = std::sqrt(4 * kBoltzmann * kRoomKelvin * source);
  if (a.source)
    b.Note("source's thermal noise = \xE2\x88\x9A(4kTR) = \xE2\x88\x9A(4" + std::string(kTimes) +
           "k" + std::string(kTimes) + "298 K" + std::string(kTimes) + Si(source, "\xCE\xA9") +
           ") = " + Plain(thermal * 1e9) + " nV/\xE2\x88\x9AHz");
  // This must come before the square root below, which would otherwise take a negative number or
  // leave the amplifier a bound of 0.
  if (thermal >= *a.noise) {
    b.d.impossible = "the source's own thermal noise of " + Plain(thermal * 1e9) +
                     " nV/\xE2\x88\x9AHz is already at or above the budget of " +
                     Plain(*a.noise * 1e9) + " nV/\xE2\x88\x9AHz";
    return;
  }
  // Independent noises add as squares, so the source's share is subtracted as a square. A 20
  // nV/√Hz budget with a 10 kΩ source (12.83 nV/√Hz) leaves 15.34; margin 2 makes that 7.67.
  double vn = std::sqrt(*a.noise * *a.noise - thermal * thermal) / a.margin;
  b.Bound("vn10khz", false, vn * 1e9,
          "en" + std::string(kAtMost) + "\xE2\x88\x9A(budget\xC2\xB2 - thermal\xC2\xB2)" +
              std::string(kOver) + "margin = \xE2\x88\x9A(" + Plain(*a.noise * 1e9) +
              "\xC2\xB2 - " + Plain(thermal * 1e9) + "\xC2\xB2) nV/\xE2\x88\x9AHz" +
              std::string(kOver) + Plain(a.margin) + " = " + Plain(vn * 1e9) + " nV/\xE2\x88\x9AHz",
          true);
  if (a.source && source > 0)
    b.Note("current noise" + std::string(kTimes) +
           "source: this catalogue has no current noise figures; check the data sheets");
}

// The span -40 to 85 °C gives "TemperatureMin:40.." and "TemperatureMax:85..". Neither carries the
// margin.
void Temperature(Builder& b) {
  const Application& a = b.a;
  if (!a.temperature) return;
  const TemperatureSpan& t = *a.temperature;
  // The finder's bounds are on magnitudes: a minimum below 0 °C is one of
  // at least that magnitude (catalogue ranges start at or below 0 °C).
  if (t.low < 0)
    b.Bound("TemperatureMin", true, -t.low,
            "lowest temperature" + std::string(kAtMost) + Plain(t.low) +
                " \xC2\xB0"
                "C (on the magnitude: at least " +
                Plain(-t.low) + ")",
            false);
  else
    b.Note("lowest temperature: " + Plain(t.low) +
           " \xC2\xB0"
           "C is met by every range that starts at or below 0 \xC2\xB0"
           "C");
  if (t.high > 0)
    b.Bound("TemperatureMax", true, t.high,
            "highest temperature" + std::string(kAtLeast) + Plain(t.high) +
                " \xC2\xB0"
                "C",
            false);
}

}  // namespace

std::string BoundText(double value, bool atLeast) {
  // The logarithm below needs a positive value.
  if (value <= 0) return "0";
  // The exponent of the third significant digit: 1.257 gives -2, so q is 125.7, which rounds up to
  // 126 and prints as "1.26". For 1234 it is 1, and the result is 1240 upwards or 1230 downwards.
  int exponent = static_cast<int>(std::floor(std::log10(value))) - 2;
  double scale = std::pow(10.0, exponent);
  double q = value / scale;
  // A hair of tolerance keeps a figure that is already round as it is.
  q = atLeast ? std::ceil(q - 1e-9) : std::floor(q + 1e-9);
  char buffer[48];
  if (exponent >= 0)
    std::snprintf(buffer, sizeof buffer, "%.0f", q * scale);
  else
    std::snprintf(buffer, sizeof buffer, "%.*f", -exponent, q * scale);
  // Trailing zeros of the decimals say nothing.
  std::string text = buffer;
  // Only decimals may lose their zeros; without this test 1240 would become 124.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

Derivation DeriveBounds(const Application& application) {
  Builder b{application, {}};
  std::optional<double> ng = NoiseGain(b);
  Speed(b, ng);
  SupplyRange(b);
  DcError(b, ng);
  Noise(b);
  Temperature(b);
  // An exact match, so it is appended directly: Bound writes only open ranges.
  if (application.channels)
    b.d.bounds.push_back({"amps=" + std::to_string(*application.channels),
                          std::to_string(*application.channels) + " amplifiers per package",
                          false});
  return b.d;
}

}  // namespace tessavar::answers
