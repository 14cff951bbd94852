#pragma once
// An application as an engineer states it: the circuit's gain, bandwidth,
// swing, supply, source, accuracy, noise and temperature, each optional.
#include <optional>
#include <span>
#include <string>

#include "answers/answer_options.h"

namespace tessavar::answers {

enum class Configuration : uint8_t { NonInverting, Inverting };

struct Supply {
  double volts = 0;  // the single supply, or each rail of a dual one
  bool dual = false;
};

struct TemperatureSpan {
  double low = 0, high = 0;  // °C
};

// Figures in SI units: V, Hz, Ω, V/√Hz; temperatures in °C.
struct Application {
  std::optional<double> noiseGain;  // given as such
  std::optional<double> gain;       // the signal gain, V/V, a magnitude
  Configuration configuration = Configuration::NonInverting;
  std::optional<double> bandwidth;
  std::optional<double> swingPeak;  // Vpk
  std::optional<Supply> supply;
  std::optional<double> source;
  std::optional<double> accuracyOut, accuracyIn;  // DC error allowed
  std::optional<double> noise;                    // input noise density allowed
  std::optional<TemperatureSpan> temperature;
  std::optional<int> channels;  // 1, 2 or 4
  double margin = 2;            // the factor on the bounds that scale
  double headroom = 1.5;        // V: how near the rails an output swings without rail-to-rail
};

inline constexpr double kDefaultMargin = 2;
inline constexpr double kDefaultHeadroom = 1.5;

struct ApplicationReading {
  Application application;
  std::string error;
};

// The inputs of the command line (--gain 100, --bandwidth 20k, --swing
// 10Vpp, --supply 5 or ±5, ...). A figure is a number in the input's unit or
// with an SI prefix and unit.
ApplicationReading ReadApplication(std::span<const Setting> inputs);

}  // namespace tessavar::answers
