#include "finder/fields.h"

#include <vector>

#include "database/lookups.h"
#include "database/number_text.h"
#include "database/packed_fields.h"
#include "finder/unit_spelling.h"
#include "platform/ascii_case.h"

namespace tessavar::finder {
namespace {

using database::ParameterId;
using enum selection::CriterionId;

std::vector<Field> MakeFields() {
  using P = ParameterId;
  using R = Reading;
  std::vector<Field> f = {
      {"supply", P::SupplyType, R::Packed, CritSupply, false,
       "supply type: single (also SINGL/DUAL) or dual (also DUAL/SINGL)"},
      {"vccmin", P::VccSingle, R::Criterion, CritVccMin, true,
       "lowest supply voltage, of the single or dual range by the supply type"},
      {"vccmax", P::VccSingle, R::Criterion, CritVccMax, true,
       "highest supply voltage, of the single or dual range by the supply type"},
      {"vio", P::VioMax25, R::Criterion, CritVio, true,
       "input offset voltage, maximum at 25 \xC2\xB0"
       "C"},
      {"iib", P::IibTyp25, R::Criterion, CritIib, true,
       "input bias current, typical at 25 \xC2\xB0"
       "C"},
      {"avd", P::AvdMin25, R::Criterion, CritAvd, true,
       "differential voltage amplification, minimum at 25 \xC2\xB0"
       "C"},
      {"sr", P::SlewRatePos25, R::Criterion, CritSlewRate, true,
       "positive slew rate, typical at 25 \xC2\xB0"
       "C"},
      {"gbw", P::Bandwidth25, R::Criterion, CritBandWidth, true,
       "band width, typical at 25 \xC2\xB0"
       "C"},
      {"alphavio", P::AlphaVio, R::Criterion, CritAlphaVio, true,
       "temperature coefficient of the input offset voltage"},
      {"iio", P::IioTyp25, R::Criterion, CritIio, true,
       "input offset current, typical at 25 \xC2\xB0"
       "C"},
      {"vicr", P::VicrPos25, R::Criterion, CritVicr, true,
       "positive common-mode input voltage at 25 \xC2\xB0"
       "C"},
      {"cmrr", P::CmrrMin25, R::Criterion, CritCmrr, true,
       "common-mode rejection ratio, minimum at 25 \xC2\xB0"
       "C"},
      {"ios", P::Ios25, R::Criterion, CritIos, true,
       "short-circuit output current, typical at 25 \xC2\xB0"
       "C"},
      {"icc", P::IccMax25, R::Criterion, CritIcc, true,
       "supply current, maximum at 25 \xC2\xB0"
       "C"},
      {"vn10hz", P::Noise10Hz, R::Criterion, CritVn10Hz, true,
       "input noise voltage at 10 Hz, maximum"},
      {"vn10khz", P::Noise10kHz, R::Criterion, CritVn10kHz, true,
       "input noise voltage at 10 kHz, maximum"},
      {"amps", P::AmplifiersPerPackage, R::Amplifiers, std::nullopt, true,
       "amplifiers per package: 1, 2 or 4"},
      {"tech", P::Technology, R::Packed, std::nullopt, false,
       "technology text (JFET, BIPOLAR, ...)"},
      {"name", P::DataBookPage, R::Name, std::nullopt, false, "device name"},
      {"TemperatureMin", P::TemperatureRange, R::PairMinimum, std::nullopt, true},
      {"TemperatureMax", P::TemperatureRange, R::PairMaximum, std::nullopt, true},
      {"VccDualMin", P::VccDual, R::PairMinimum, std::nullopt, true},
      {"VccDualMax", P::VccDual, R::PairMaximum, std::nullopt, true},
      {"VccSingleMin", P::VccSingle, R::PairMinimum, std::nullopt, true},
      {"VccSingleMax", P::VccSingle, R::PairMaximum, std::nullopt, true},
  };
  for (const database::ParameterInfo& p : database::ParameterCatalogue()) {
    switch (p.source) {
      case database::ValueSource::ProcessByte:
      case database::ValueSource::PackageByte:
        f.push_back({p.name, p.id, R::Packed, std::nullopt, false});
        break;
      case database::ValueSource::Dictionary:
        f.push_back({p.name, p.id, R::Dictionary, std::nullopt, p.id != P::DataBookPage});
        break;
      default:
        break;  // the ranges' halves are above
    }
  }
  return f;
}

const std::vector<Field>& AllFields() {
  static const std::vector<Field> fields = MakeFields();
  return fields;
}

std::string_view PackedText(const database::Database& db, int device, ParameterId id) {
  const database::DeviceRecord& r = db.Device(device);
  database::ProcessTexts process = database::DecodeProcessByte(r.ProcessByte());
  database::PackageTexts package = database::DecodePackageByte(r.PackageByte());
  switch (id) {
    case ParameterId::Technology:
      return process.technology;
    case ParameterId::Compensation:
      return process.compensation;
    case ParameterId::SupplyType:
      return process.supplyType;
    case ParameterId::AmplifiersPerPackage:
      return package.amplifiersPerPackage;
    case ParameterId::ShortCircuitProtection:
      return package.shortCircuitProtection;
    case ParameterId::LatchUpProtection:
      return package.latchUpProtection;
    case ParameterId::OffsetAdjust:
      return package.offsetAdjust;
    default:
      return {};
  }
}

}  // namespace

std::span<const Field> Fields() {
  return AllFields();
}

const Field* FindField(std::string_view name) {
  for (const Field& f : AllFields())
    if (platform::SameIgnoringCase(f.name, name)) return &f;
  return nullptr;
}

const Field& FieldOf(selection::CriterionId criterion) {
  return AllFields()[criterion];
}

std::string_view FieldText(const database::Database& db, int device, const Field& field) {
  switch (field.reading) {
    case Reading::Name:
      return database::DeviceName(db, device);
    case Reading::Criterion:
      return selection::CriterionValue(db, device, *field.criterion);
    case Reading::Dictionary:
      return database::Value(db, device, field.parameter);
    case Reading::PairMinimum:
      return database::PairValue(db, device, field.parameter).minimum;
    case Reading::PairMaximum:
      return database::PairValue(db, device, field.parameter).maximum;
    case Reading::Packed:
      return PackedText(db, device, field.parameter);
    case Reading::Amplifiers: {
      std::string_view amplifiers = PackedText(db, device, field.parameter);
      return amplifiers == "SING"   ? "1"
             : amplifiers == "DUAL" ? "2"
             : amplifiers == "QUAD" ? "4"
                                    : "";
    }
  }
  return {};
}

selection::NotAvailableRule NotAvailableRuleOf(const Field& field) {
  if (field.criterion) return selection::NotAvailableRuleOf(*field.criterion);
  bool supplyVoltage =
      field.parameter == ParameterId::VccDual || field.parameter == ParameterId::VccSingle;
  return supplyVoltage ? selection::NotAvailableRule::IsNumber : selection::NotAvailableRule::Fails;
}

std::string UnitText(const Field& field) {
  if (!field.numeric || field.reading == Reading::Amplifiers) return {};
  return UnitSpelling(field.parameter);
}

std::string Header(const Field& field) {
  std::string unit = UnitText(field);
  return unit.empty() ? std::string(field.name) : std::string(field.name) + " (" + unit + ")";
}

std::optional<double> FieldNumber(std::string_view text) {
  if (text == database::NotAvailable) return std::nullopt;
  return database::ParseNumber(text);
}

}  // namespace tessavar::finder
