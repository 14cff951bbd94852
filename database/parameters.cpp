/*
 * Holds one constant table with a row per parameter: where its value sits in a device record, its
 * unit, the cells that show it, the import headers that supply it and the label of its sentence.
 * The condition offsets, units and header arrays come first because the rows refer to them by
 * name. A check made while compiling ties each row's position to its id; Parameter relies on that
 * to index straight into the table, while the two cell lookups scan the rows in order. The table
 * never changes, so the lookups can be called in any order.
 */
#include "database/parameters.h"

namespace tessavar::database {
namespace {

using enum ParameterId;
using enum ValueSource;
using enum SheetSide;
using enum Better;
using enum SentenceKind;

// Offsets of the condition strings in the record, with the number of
// conditions each holds.
constexpr uint8_t kVioConditions = 18;  // 16 conditions
// From here on each string holds at most 10 conditions, and its offset lies 11 bytes before the
// first index byte it serves: 37 + 11 = 48, the byte of AlphaVio. The VIO string keeps the same
// pattern with 16 conditions: 18 + 17 = 35, the byte of VioMax25. Moving one offset without the
// rows and strings after it breaks that spacing.
constexpr uint8_t kAlphaVioConditions = 37;
constexpr uint8_t kDriftConditions = 49;
constexpr uint8_t kIioConditions = 61;
constexpr uint8_t kIibConditions = 74;
// Four rows share this string: index bytes 98 and 99 for the limits at 25 degrees, 100 and 101 for
// those over temperature.
constexpr uint8_t kVicrConditions = 87;
// Serves only the gain rows at 113 and 114. The chopper frequency and the two resistances at 115
// to 117 have no conditions, which their rows state as offset 0 and maximum 0, so the next string
// starts at 118.
constexpr uint8_t kAvdConditions = 102;
constexpr uint8_t kCmrrConditions = 118;
constexpr uint8_t kIosConditions = 131;
constexpr uint8_t kIccConditions = 143;
constexpr uint8_t kBandwidthConditions = 156;
constexpr uint8_t kSlewRateConditions = 169;
// The last condition string. After its two noise rows at 195 and 196 comes the page reference at
// 197, the highest record offset in the table.
constexpr uint8_t kNoiseConditions = 184;

// The units of the figures: a dimension and a power of ten of its SI unit.
constexpr Unit kBare{Dimension::None, 0};
// ReadQuantity accepts no prefix for a temperature, so the exponent has to stay 0 for figures to
// be read unchanged.
constexpr Unit kDegreesC{Dimension::Temperature, 0};
constexpr Unit kVolts{Dimension::Voltage, 0};
// The exponent decides how a written figure is scaled: "0.5mV" has exponent -3, the shift is -3 -
// (-6) = 3, and the figure becomes 500. A number without a unit is already taken as microvolts
// unless the caller names another unit for it.
constexpr Unit kMicrovolts{Dimension::Voltage, -6};
constexpr Unit kMicrovoltsPerDegree{Dimension::VoltageDrift, -6};
// A dimension apart from the drift per degree, so a figure in V/month given for AlphaVio, or one
// per degree given for OffsetDrift, is refused as WrongUnit instead of being scaled.
constexpr Unit kMicrovoltsPerMonth{Dimension::VoltageAging, -6};
constexpr Unit kNanoamps{Dimension::Current, -9};
constexpr Unit kMilliamps{Dimension::Current, -3};
// The prefix stands in the denominator, so its sign turns: one volt per millivolt is 1000 V/V,
// exponent 3. A gain written in decibels is converted as well: 120 dB is a ratio of 1000000, which
// gives 1000 V/mV.
constexpr Unit kVoltsPerMillivolt{Dimension::Gain, 3};
constexpr Unit kHertz{Dimension::Frequency, 0};
constexpr Unit kMegahertz{Dimension::Frequency, 6};
constexpr Unit kMegohms{Dimension::Resistance, 6};
constexpr Unit kOhms{Dimension::Resistance, 0};
constexpr Unit kDecibels{Dimension::Decibels, 0};
// Positive for the same reason as the gain: a volt per microsecond is 1000000 volts per second.
// PerSymbol negates the prefix's exponent in the same way, so "2.5V/us" needs no shift and stays
// 2.5.
constexpr Unit kVoltsPerMicrosecond{Dimension::SlewRate, 6};
constexpr Unit kNanovoltsPerRootHertz{Dimension::NoiseDensity, -9};

// The headers of distributors' exports that give a parameter, in the order
// in which they win when two columns of one export give it. Each is written
// as one distributor spells it; the import's match ignores case,
// punctuation, word order and abbreviations.
constexpr std::array<std::string_view, 0> kNoHeaders{};
// The array length has to match the list. A shorter length does not compile, but a longer one does
// and leaves empty headers at the end. Only the row for 25 degrees refers to this list; VioMaxTemp
// has no headers.
constexpr std::array<std::string_view, 3> kVioMax25Headers = {"Vos - Input Offset Voltage",
                                                              "Offset Voltage", "Vos (Max)"};
// AlphaVio is the one row with an OverTemperature sentence that also has import headers.
constexpr std::array<std::string_view, 3> kAlphaVioHeaders = {
    "Input offset voltage drift (vos tc)", "Offset Voltage Drift",
    "Input Offset Voltage Temperature Coefficient"};
constexpr std::array<std::string_view, 1> kOffsetDriftHeaders = {"Long Term Offset Drift"};
constexpr std::array<std::string_view, 1> kIioTyp25Headers = {"Ios - Input Offset Current"};
constexpr std::array<std::string_view, 2> kIibTyp25Headers = {"Ib - Input Bias Current",
                                                              "Bias Current"};
constexpr std::array<std::string_view, 2> kAvdMin25Headers = {"Open Loop Gain",
                                                              "Large Signal Voltage Gain"};
constexpr std::array<std::string_view, 1> kInputResistanceHeaders = {"Input Resistance"};
constexpr std::array<std::string_view, 1> kOutputResistanceHeaders = {"Output Resistance"};
constexpr std::array<std::string_view, 2> kCmrrMin25Headers = {"CMRR - Common Mode Rejection Ratio",
                                                               "Common Mode Rejection"};
// All four names lead to the single row Ios25. The short circuit current stands first so that it
// wins over the plain output currents when an export has both.
constexpr std::array<std::string_view, 4> kIos25Headers = {
    "Short Circuit Output Current", "Current - Output / Channel", "Output Current per Channel",
    "Output current"};
constexpr std::array<std::string_view, 4> kIccMax25Headers = {
    "Current - Supply", "Operating Supply Current", "Quiescent current", "Iq per channel"};
// The order matters most here, since the names overlap: an export with both "Bandwidth" and "GBW"
// takes the figure from "Bandwidth", and the gain-bandwidth product goes before either.
constexpr std::array<std::string_view, 5> kBandwidth25Headers = {
    "GBP - Gain Bandwidth Product", "Unity Gain Bandwidth", "-3db Bandwidth", "Bandwidth", "GBW"};
// Linked to the positive slew rate only; SlewRateNeg25 has no headers.
constexpr std::array<std::string_view, 1> kSlewRatePos25Headers = {"SR - Slew Rate"};

// Units in code page 437: \xE6 micro, \xF8 degree, \xEA ohm, \xFB root.
constexpr std::array<ParameterInfo, kParameterCount> kCatalogue = {{
    // id, name, source, record offset, section, conditions, maximum, unit,
    // book page, column, sheet, side, line, which way is better, the unit of
    // the figures, the import's headers, the information window's label
    // and kind of sentence
    {Technology, "Technology", ProcessByte, 0, -1, 0, 0, "", 1, 1, 1, Left, 1, Neither, kBare,
     kNoHeaders, "", Plain},
    {Compensation, "Compensation", ProcessByte, 0, -1, 0, 0, "", 1, 2, 1, Left, 2, Neither, kBare,
     kNoHeaders, "", Plain},
    {SupplyType, "SupplyType", ProcessByte, 0, -1, 0, 0, "", 1, 3, 1, Left, 3, Neither, kBare,
     kNoHeaders, "", Plain},
    {AmplifiersPerPackage, "AmplifiersPerPackage", PackageByte, 0, -1, 0, 0, "", 1, 4, 1, Left, 4,
     Neither, kBare, kNoHeaders, "", Plain},
    {ShortCircuitProtection, "ShortCircuitProtection", PackageByte, 0, -1, 0, 0, "", 1, 5, 1, Left,
     5, Neither, kBare, kNoHeaders, "Short Circuit Protection: ", Plain},
    {LatchUpProtection, "LatchUpProtection", PackageByte, 0, -1, 0, 0, "", 1, 6, 1, Left, 6,
     Neither, kBare, kNoHeaders, "Latch Up Protection: ", Plain},
    {OffsetAdjust, "OffsetAdjust", PackageByte, 0, -1, 0, 0, "", 1, 7, 1, Left, 7, Neither, kBare,
     kNoHeaders, "Adjustable Offset: ", Plain},
    {TemperatureRange, "TemperatureRange", Pair, 14, 0, 0, 0,
     "\xF8"
     "C",
     1, 8, 1, Left, 8, Wider, kDegreesC, kNoHeaders, "", Plain},
    {VccDual, "VccDual", DualSupply, 15, 1, 0, 0, "V", 2, 1, 1, Right, 1, Wider, kVolts, kNoHeaders,
     "", Plain},
    {VccSingle, "VccSingle", Pair, 16, 2, 0, 0, "V", 2, 2, 1, Right, 2, Wider, kVolts, kNoHeaders,
     "", Plain},
    {VioMax25, "VioMax25", Dictionary, 35, 4, kVioConditions, 16, "\xE6V", 2, 3, 1, Right, 3, Lower,
     kMicrovolts, kVioMax25Headers,
     "Maximum Input Offset Voltage at 25\xF8"
     "C: ",
     Plain},
    {VioMaxTemp, "VioMaxTemp", Dictionary, 36, 5, kVioConditions, 16, "\xE6V", 2, 4, 1, Right, 4,
     Lower, kMicrovolts, kNoHeaders, "Maximum Input Offset Voltage ", OverTemperature},
    {AlphaVio, "AlphaVio", Dictionary, 48, 6, kAlphaVioConditions, 10,
     "\xE6V/\xF8"
     "C",
     2, 5, 1, Right, 5, Lower, kMicrovoltsPerDegree, kAlphaVioHeaders,
     "Typ. Average temperature coefficient of VIO ", OverTemperature},
    {OffsetDrift, "OffsetDrift", Dictionary, 60, 7, kDriftConditions, 10, "\xE6V/month", 2, 6, 1,
     Left, 9, Lower, kMicrovoltsPerMonth, kOffsetDriftHeaders,
     "Typical Average time coefficient of VIO : ", Plain},
    {IioTyp25, "IioTyp25", Dictionary, 72, 8, kIioConditions, 10, "nA", 2, 7, 1, Right, 6, Lower,
     kNanoamps, kIioTyp25Headers,
     "Typical Input Offset Current at 25\xF8"
     "C: ",
     Plain},
    {IioMaxTemp, "IioMaxTemp", Dictionary, 73, 9, kIioConditions, 10, "nA", 2, 8, 1, Right, 7,
     Lower, kNanoamps, kNoHeaders, "Maximum Input Offset Current ", OverTemperature},
    {IibTyp25, "IibTyp25", Dictionary, 85, 10, kIibConditions, 10, "nA", 3, 1, 1, Right, 8, Lower,
     kNanoamps, kIibTyp25Headers,
     "Typical Input Bias Current at 25\xF8"
     "C: ",
     Plain},
    {IibMaxTemp, "IibMaxTemp", Dictionary, 86, 11, kIibConditions, 10, "nA", 3, 2, 1, Right, 9,
     Lower, kNanoamps, kNoHeaders, "Maximum Input Bias Current ", OverTemperature},
    {VicrNeg25, "VicrNeg25", Dictionary, 98, 12, kVicrConditions, 10, "V", 3, 3, 2, Left, 3, Higher,
     kVolts, kNoHeaders,
     "Negative Common Mode Input Voltage Range at 25\xF8"
     "C: ",
     Plain},
    {VicrPos25, "VicrPos25", Dictionary, 99, 13, kVicrConditions, 10, "V", 3, 4, 2, Left, 4, Higher,
     kVolts, kNoHeaders,
     "Positive Common Mode Input Voltage at 25\xF8"
     "C: ",
     Plain},
    {VicrNegTemp, "VicrNegTemp", Dictionary, 100, 14, kVicrConditions, 10, "V", 3, 5, 2, Left, 5,
     Higher, kVolts, kNoHeaders, "Negative Common Mode Input Voltage ", OverTemperature},
    {VicrPosTemp, "VicrPosTemp", Dictionary, 101, 15, kVicrConditions, 10, "V", 3, 6, 2, Left, 6,
     Higher, kVolts, kNoHeaders, "Positive Common Mode Input Voltage ", OverTemperature},
    {AvdMin25, "AvdMin25", Dictionary, 113, 16, kAvdConditions, 10, "V/mV", 4, 1, 2, Left, 1,
     Higher, kVoltsPerMillivolt, kAvdMin25Headers,
     "Minimum differential voltage amplification at 25\xF8"
     "C: ",
     Plain},
    {AvdMinTemp, "AvdMinTemp", Dictionary, 114, 17, kAvdConditions, 10, "V/mV", 4, 2, 2, Left, 2,
     Higher, kVoltsPerMillivolt, kNoHeaders, "Minimum differential voltage amplification ",
     OverTemperature},
    {ChopperFrequency, "ChopperFrequency", Dictionary, 115, 18, 0, 0, "Hz", 4, 3, 1, Left, 10,
     Neither, kHertz, kNoHeaders,
     "Typical Chopper Frequency at 25\xF8"
     "C: ",
     Plain},
    {InputResistance, "InputResistance", Dictionary, 116, 19, 0, 0, "M\xEA", 4, 4, 1, Right, 10,
     Higher, kMegohms, kInputResistanceHeaders,
     "Minimum Input Resistance at 25\xF8"
     "C: ",
     Plain},
    {OutputResistance, "OutputResistance", Dictionary, 117, 20, 0, 0, "\xEA", 4, 5, 1, Right, 11,
     Lower, kOhms, kOutputResistanceHeaders,
     "Maximum Output Resistance at 25\xF8"
     "C: ",
     Plain},
    {CmrrMin25, "CmrrMin25", Dictionary, 129, 21, kCmrrConditions, 10, "dB", 4, 6, 2, Right, 1,
     Higher, kDecibels, kCmrrMin25Headers,
     "Minimum Common Mode Rejection Ratio at 25\xF8"
     "C: ",
     Plain},
    {CmrrMinTemp, "CmrrMinTemp", Dictionary, 130, 22, kCmrrConditions, 10, "dB", 4, 7, 2, Right, 2,
     Higher, kDecibels, kNoHeaders, "Minimum Common Mode Rejection Ratio ", OverTemperature},
    {Ios25, "Ios25", Dictionary, 142, 23, kIosConditions, 10, "mA", 4, 8, 2, Left, 9, Higher,
     kMilliamps, kIos25Headers,
     "Typical Short Circuit Output Current at 25\xF8"
     "C: ",
     Plain},
    {IccMax25, "IccMax25", Dictionary, 154, 24, kIccConditions, 10, "mA", 5, 1, 2, Right, 3, Lower,
     kMilliamps, kIccMax25Headers,
     "Maximum Input Supply Current at 25\xF8"
     "C: ",
     Plain},
    {IccMaxTemp, "IccMaxTemp", Dictionary, 155, 25, kIccConditions, 10, "mA", 5, 2, 2, Right, 4,
     Lower, kMilliamps, kNoHeaders, "Maximum Input Supply Current ", OverTemperature},
    {Bandwidth25, "Bandwidth25", Dictionary, 167, 26, kBandwidthConditions, 10, "MHz", 5, 3, 2,
     Right, 5, Higher, kMegahertz, kBandwidth25Headers,
     "Typical Band Width at 25\xF8"
     "C: ",
     Plain},
    {BandwidthTemp, "BandwidthTemp", Dictionary, 168, 27, kBandwidthConditions, 10, "MHz", 5, 4, 2,
     Right, 6, Higher, kMegahertz, kNoHeaders, "Typical Band Width ", OverTemperature},
    {SlewRatePos25, "SlewRatePos25", Dictionary, 180, 28, kSlewRateConditions, 10, "V/\xE6S", 5, 5,
     2, Right, 7, Higher, kVoltsPerMicrosecond, kSlewRatePos25Headers,
     "Typical Positive Slew Rate at 25\xF8"
     "C: ",
     Plain},
    {SlewRatePosTemp, "SlewRatePosTemp", Dictionary, 181, 29, kSlewRateConditions, 10, "V/\xE6S", 5,
     6, 2, Right, 8, Higher, kVoltsPerMicrosecond, kNoHeaders, "Minimum Positive Slew Rate ",
     OverTemperature},
    {SlewRateNeg25, "SlewRateNeg25", Dictionary, 182, 30, kSlewRateConditions, 10, "V/\xE6S", 5, 7,
     2, Right, 9, Higher, kVoltsPerMicrosecond, kNoHeaders,
     "Typical Negative Slew Rate at 25\xF8"
     "C: ",
     Plain},
    {SlewRateNegTemp, "SlewRateNegTemp", Dictionary, 183, 31, kSlewRateConditions, 10, "V/\xE6S", 5,
     8, 2, Right, 10, Higher, kVoltsPerMicrosecond, kNoHeaders, "Minimum Negative Slew Rate ",
     OverTemperature},
    {Noise10Hz, "Noise10Hz", Dictionary, 195, 32, kNoiseConditions, 10, "nV/\xFBHz", 6, 1, 2, Left,
     7, Lower, kNanovoltsPerRootHertz, kNoHeaders,
     "Maximum Equivalent Input Noise Voltage at 10 Hz and 25\xF8"
     "C: ",
     Plain},
    {Noise10kHz, "Noise10kHz", Dictionary, 196, 33, kNoiseConditions, 10, "nV/\xFBHz", 6, 2, 2,
     Left, 8, Lower, kNanovoltsPerRootHertz, kNoHeaders,
     "Maximum Equivalent Input Noise Voltage at 10 KHz and 25\xF8"
     "C: ",
     Plain},
    {DataBookPage, "DataBookPage", Dictionary, 197, 34, 0, 0, "", 6, 3, 2, Left, 10, Neither, kBare,
     kNoHeaders, "Device page reference in DataBook 1992: \" ORVANDEL (Volume1) \" ", Plain},
}};

// The table is indexed by the id itself.
constexpr bool InIdOrder() {
  // Technology must be row 0 and DataBookPage row 40. A forgotten row is caught too: the array is
  // then filled up with a zeroed row, whose id reads as Technology and differs from its position.
  for (int i = 0; i < kParameterCount; ++i)
    if (static_cast<int>(kCatalogue[i].id) != i) return false;
  return true;
}
// Swapped, missing or doubled rows stop the build here. Only the ids are checked, so offsets,
// sections and cells need care when a row is edited.
static_assert(InIdOrder());

}  // namespace

const std::array<ParameterInfo, kParameterCount>& ParameterCatalogue() {
  return kCatalogue;
}

// Indexes without a range check, so the id must be one of the enumerators: VioMax25 is 10 and
// gives the eleventh row. A number cast to ParameterId has to be checked by the caller first. The
// reference stays valid for the whole run.
const ParameterInfo& Parameter(ParameterId id) {
  return kCatalogue[static_cast<size_t>(id)];
}

// Page and column count from 1, so page 2, column 3 gives VioMax25. Pages 3 and 6 are not full:
// they end at columns 6 and 3, and page 6, column 4 gives nullopt. The arguments stay ints in the
// comparison, so a negative or large number matches nothing instead of wrapping round to a real
// cell.
std::optional<ParameterId> ParameterAtBookCell(int page, int column) {
  for (const auto& p : kCatalogue)
    if (p.bookPage == page && p.bookColumn == column) return p.id;
  return std::nullopt;
}

std::optional<ParameterId> ParameterAtSheetCell(int sheet, SheetSide side, int line) {
  // No two rows share a cell now. If an edit made two do so, the earlier row would be returned and
  // the later one could not be reached.
  for (const auto& p : kCatalogue)
    if (p.sheet == sheet && p.side == side && p.sheetLine == line) return p.id;
  return std::nullopt;
}

}  // namespace tessavar::database
