/*
 * Turns the text inputs of design into the numbers of an Application. ReadApplication passes each
 * setting to ReadSetting, which picks the unit and the limits by name and stores the result;
 * Quantity and Positive do the parsing and word the errors. Reading stops at the first bad
 * setting, and inputs that exclude each other are checked after all are in. Values are kept in
 * base units, so a noise density typed in nV ends up in V.
 */
#include "answers/application.h"

#include <cmath>

#include "database/number_text.h"
#include "database/quantity.h"
#include "platform/text/ascii_case.h"

namespace tessavar::answers {
namespace {

using database::Dimension;
using database::Unit;

// Holds either a value or an error. A fresh one has neither, which ReadSetting uses to return "no
// error" for a setting that needed no quantity.
struct Read {
  std::optional<double> value;
  std::string error;
};

Read Quantity(std::string_view name, std::string_view text, Unit unit, std::string_view phrase) {
  database::Quantity q = database::ReadQuantity(text, unit);
  // A number that parses but is infinite or not a number gets the same message as unreadable text.
  if (q.status == database::QuantityStatus::Ok && std::isfinite(q.value)) return {q.value, {}};
  return {std::nullopt, "--" + std::string(name) + " takes " + std::string(phrase) + ", not '" +
                            std::string(text) + "'"};
}

Read Positive(std::string_view name, std::string_view text, Unit unit, std::string_view phrase) {
  Read r = Quantity(name, text, unit, phrase);
  // The phrase has to read well before " above 0", since it is used in both messages.
  if (r.value && *r.value <= 0)
    return {std::nullopt, "--" + std::string(name) + " takes " + std::string(phrase) +
                              " above 0, not '" + std::string(text) + "'"};
  return r;
}

// "±5", "+-5", "+/-5V": a dual supply.
bool StripDual(std::string_view& text) {
  for (std::string_view mark : {"\xC2\xB1", "+/-", "+-"}) {
    if (text.starts_with(mark)) {
      // The mark's size is in bytes: the plus-minus sign takes two in UTF-8.
      text.remove_prefix(mark.size());
      return true;
    }
  }
  return false;
}

// Returns an error text, or an empty one on success. A field may be set to no value when its text
// fails to read, but the error then ends the reading.
std::string ReadSetting(Application& a, const Setting& s) {
  std::string_view v = s.value;
  constexpr Unit kVolts{Dimension::Voltage, 0};
  Read r;
  if (s.name == "noise-gain" || s.name == "gain") {
    r = Quantity(s.name, v, {Dimension::Gain, 0}, "a gain in V/V (or dB)");
    if (!r.value) return r.error;
    if (s.name == "noise-gain") {
      if (*r.value < 1) return "--noise-gain is at least 1, not '" + s.value + "'";
      a.noiseGain = r.value;
    } else {
      if (*r.value == 0) return "--gain takes a gain other than 0";
      // The sign moves into the configuration and the magnitude stays: -10 becomes a gain of 10,
      // inverting. A positive gain leaves the configuration alone, so it can follow --config
      // inverting without undoing it.
      a.gain = std::fabs(*r.value);
      if (*r.value < 0) a.configuration = Configuration::Inverting;
    }
  } else if (s.name == "config") {
    if (platform::SameIgnoringCase(v, "inverting"))
      a.configuration = Configuration::Inverting;
    else if (platform::SameIgnoringCase(v, "noninverting") ||
             platform::SameIgnoringCase(v, "non-inverting"))
      a.configuration = Configuration::NonInverting;
    else
      return "--config takes inverting or noninverting, not '" + s.value + "'";
  } else if (s.name == "bandwidth") {
    r = Positive(s.name, v, {Dimension::Frequency, 0}, "a frequency in Hz");
    a.bandwidth = r.value;
  } else if (s.name == "swing") {
    std::string_view figure = v;
    bool peakToPeak = false;
    // The ending is required because it changes the result: "10Vpp" leaves "10V" and is halved to
    // a peak of 5, while "5Vpk" is a peak of 5 already. The size test makes sure that something is
    // left before the ending.
    if (figure.size() > 2 && platform::SameIgnoringCase(figure.substr(figure.size() - 2), "pp"))
      peakToPeak = true;
    else if (figure.size() <= 2 ||
             !platform::SameIgnoringCase(figure.substr(figure.size() - 2), "pk"))
      return "--swing takes a voltage ending in pp or pk (10Vpp, 5Vpk), not '" + s.value + "'";
    figure.remove_suffix(2);
    r = Positive(s.name, figure, kVolts, "a voltage ending in pp or pk (10Vpp, 5Vpk)");
    if (r.value) a.swingPeak = peakToPeak ? *r.value / 2 : *r.value;
  } else if (s.name == "supply") {
    // Moves v past the mark, so the number is read without it. The voltage is stored as typed, 15
    // for a dual supply of 15 V each side, with the flag telling the two kinds apart.
    bool dual = StripDual(v);
    r = Positive(s.name, v, kVolts,
                 "a voltage (5 for a single supply, \xC2\xB1"
                 "5 for a dual one)");
    if (r.value) a.supply = Supply{*r.value, dual};
  } else if (s.name == "source") {
    r = Quantity(s.name, v, {Dimension::Resistance, 0}, "a resistance in \xCE\xA9");
    // Unlike most inputs here, 0 is allowed: an ideal source has no resistance.
    if (r.value && *r.value < 0) return "--source takes a resistance of at least 0";
    a.source = r.value;
  } else if (s.name == "accuracy-out" || s.name == "accuracy-in") {
    r = Positive(s.name, v, kVolts, "a voltage");
    (s.name == "accuracy-out" ? a.accuracyOut : a.accuracyIn) = r.value;
  } else if (s.name == "noise") {
    r = Positive(s.name, v, {Dimension::NoiseDensity, -9}, "a noise density in nV/\xE2\x88\x9AHz");
    // The unit above makes a plain number count in nV, so the value is scaled to volts here: 20
    // becomes 20e-9.
    if (r.value) a.noise = *r.value * 1e-9;
  } else if (s.name == "temperature") {
    size_t dots = v.find("..");
    constexpr Unit kCelsius{Dimension::Temperature, 0};
    std::string_view phrase =
        "a range LOW..HIGH in \xC2\xB0"
        "C (-40..85)";
    if (dots == std::string_view::npos)
      return "--temperature takes " + std::string(phrase) + ", not '" + s.value + "'";
    // "-40..85" splits at the dots into "-40" and "85". Equal ends pass the check below and give a
    // span of a single temperature.
    Read low = Quantity(s.name, v.substr(0, dots), kCelsius, phrase);
    Read high = Quantity(s.name, v.substr(dots + 2), kCelsius, phrase);
    if (!low.value) return low.error;
    if (!high.value) return high.error;
    if (*low.value > *high.value)
      return "--temperature: the low end is above the high end in '" + s.value + "'";
    a.temperature = TemperatureSpan{*low.value, *high.value};
    return {};
  } else if (s.name == "channels") {
    std::optional<double> n = database::ParseNumber(v);
    // Compared as a double before the cast, so 1.5 is refused and not cut down to 1.
    if (!n || (*n != 1 && *n != 2 && *n != 4))
      return "--channels takes the amplifiers per package: 1, 2 or 4, not '" + s.value + "'";
    a.channels = static_cast<int>(*n);
    return {};
  } else if (s.name == "margin") {
    std::optional<double> m = database::ParseNumber(v);
    // The isfinite test is needed besides the lower limit, because infinity is above 1 and a NaN
    // compares false with everything.
    if (!m || !std::isfinite(*m) || *m < 1)
      return "--margin takes a factor of at least 1, not '" + s.value + "'";
    a.margin = *m;
    return {};
  } else if (s.name == "headroom") {
    r = Quantity(s.name, v, kVolts, "a voltage");
    if (r.value && *r.value < 0) return "--headroom takes a voltage of at least 0";
    if (r.value) a.headroom = *r.value;
  }
  return r.error;
}

}  // namespace

ApplicationReading ReadApplication(std::span<const Setting> inputs) {
  ApplicationReading r;
  for (const Setting& s : inputs) {
    r.error = ReadSetting(r.application, s);
    if (!r.error.empty()) return r;
  }
  const Application& a = r.application;
  // Checked after the loop because the inputs may come in any order. If both pairs clash, the
  // message about accuracy replaces the one about gain.
  if (a.noiseGain && a.gain) r.error = "give --gain or --noise-gain, not both";
  if (a.accuracyOut && a.accuracyIn) r.error = "give --accuracy-out or --accuracy-in, not both";
  return r;
}

}  // namespace tessavar::answers
