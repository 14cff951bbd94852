#pragma once
// The catalogue of the 41 device parameters: where each value comes from, its
// unit and the cells that show it. The search, the data book pages, the data
// sheets and the information window read this one table.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "database/unit.h"

namespace tessavar::database {

enum class ParameterId : uint8_t {
  Technology,
  Compensation,
  SupplyType,
  AmplifiersPerPackage,
  ShortCircuitProtection,
  LatchUpProtection,
  OffsetAdjust,
  TemperatureRange,
  VccDual,
  VccSingle,
  VioMax25,
  VioMaxTemp,
  AlphaVio,
  OffsetDrift,
  IioTyp25,
  IioMaxTemp,
  IibTyp25,
  IibMaxTemp,
  VicrNeg25,
  VicrPos25,
  VicrNegTemp,
  VicrPosTemp,
  AvdMin25,
  AvdMinTemp,
  ChopperFrequency,
  InputResistance,
  OutputResistance,
  CmrrMin25,
  CmrrMinTemp,
  Ios25,
  IccMax25,
  IccMaxTemp,
  Bandwidth25,
  BandwidthTemp,
  SlewRatePos25,
  SlewRatePosTemp,
  SlewRateNeg25,
  SlewRateNegTemp,
  Noise10Hz,
  Noise10kHz,
  DataBookPage,
};
inline constexpr int kParameterCount = 41;

enum class ValueSource : uint8_t {
  ProcessByte,  // packed byte 12
  PackageByte,  // packed byte 13
  Dictionary,   // one index byte into one section
  Pair,         // one index byte into a pair section (minimum, maximum)
  DualSupply,   // minimum from section 1 (byte 15), maximum from section 3 (byte 17)
};

enum class SheetSide : uint8_t { Left, Right };

// Which way a figure is better: a lower offset, a higher gain-bandwidth, a
// wider range (a lower minimum and a higher maximum). Texts, counts and
// figures that are neither better nor worse are Neither.
enum class Better : uint8_t { Neither, Lower, Higher, Wider };

// A figure's sentence in the information window: the label and the value,
// or the label, the temperature range it was measured over and the value.
enum class SentenceKind : uint8_t { Plain, OverTemperature };

struct ParameterInfo {
  ParameterId id;
  std::string_view name;  // the identifier, for tools and messages
  ValueSource source;
  uint8_t recordOffset;          // the index byte (the minimum's for DualSupply); 0 for packed
  int8_t section;                // the dictionary section (the minimum's); -1 for packed
  uint8_t conditionOffset;       // the condition string serving it; 0 when none
  uint8_t conditionMaximum;      // 16 for the VIO conditions, 10 for the others, 0 when none
  std::string_view unit;         // as the information window states it (code page 437)
  uint8_t bookPage, bookColumn;  // data book page 1..6 and column 1..8
  uint8_t sheet;                 // data sheet 1 or 2
  SheetSide side;
  uint8_t sheetLine;  // counted from 1 at the top of the side's column of cells
  Better better;
  // The unit of the figures, the text `unit` names: the packed fields and the
  // page reference are bare (Dimension::None).
  Unit figureUnit;
  // The headers of distributors' exports that give it, in winning order.
  std::span<const std::string_view> importHeaders;
  // The information window's sentence: the label before the value (empty
  // where the sentence is made otherwise: the technology, compensation,
  // supply type and amplifiers, and the ranges), and for a figure whether it
  // states the temperature range.
  std::string_view infoLabel;
  SentenceKind sentence;
};

const std::array<ParameterInfo, kParameterCount>& ParameterCatalogue();
const ParameterInfo& Parameter(ParameterId id);

std::optional<ParameterId> ParameterAtBookCell(int page, int column);
std::optional<ParameterId> ParameterAtSheetCell(int sheet, SheetSide side, int line);

}  // namespace tessavar::database
