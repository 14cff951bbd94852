/*
 * Builds one fixed table of named fields and reads them off a device as text, as a number or as a
 * figure to show. Lookup by name or by criterion hands out pointers and references into that
 * table, so callers may keep them and compare fields by address. A field's reading decides which
 * database accessor is asked, and its parameter matters only to the readings that pass it on.
 * FieldText is the general path; FieldValueNumber and FieldFigure go through it wherever no
 * separate number is held.
 */
#include "finder/fields.h"

#include <array>
#include <vector>

#include "database/lookups.h"
#include "database/number_text.h"
#include "database/packed_fields.h"
#include "database/shown_values.h"
#include "finder/unit_spelling.h"
#include "platform/text/ascii_case.h"

namespace tessavar::finder {
namespace {

using database::ParameterId;

// The order of the entries is part of the contract: FieldOf indexes the table by criterion id, so
// the criteria must come first, and FindField takes the first name that fits, so an earlier entry
// wins over a later one whose name differs only in letter case.
std::vector<Field> MakeFields() {
  using P = ParameterId;
  using R = Reading;
  std::vector<Field> f;
  // The criteria first, as their rows name them.
  for (const criteria::CriterionRow& c : criteria::Criteria()) {
    // The supply type is a criterion whose value is a word. It keeps its criterion id, so it is
    // still judged with the other criteria, but it is read as a packed text and marked as not
    // numeric, which keeps it out of number parsing, units and miss factors.
    bool supplyType = c.reads == criteria::CriterionReads::SupplyType;
    f.push_back({c.finderName, c.parameter, supplyType ? R::Packed : R::Criterion, c.id,
                 !supplyType, c.description});
  }
  // Where the reading is the name or a fact of the catalogue database, FieldText does not look at
  // the parameter, and DataBookPage merely fills the place. The exception is noise1k: its
  // Noise10Hz is used, because UnitText takes the unit from the parameter.
  f.insert(
      f.end(),
      {
          {"amps", P::AmplifiersPerPackage, R::Amplifiers, std::nullopt, true,
           "amplifiers per package: 1, 2 or 4"},
          {"tech", P::Technology, R::Packed, std::nullopt, false,
           "technology text (JFET, BIPOLAR, ...)"},
          {"maker", P::DataBookPage, R::Maker, std::nullopt, false,
           "maker, a regular expression (maker:'^texas|ti$')"},
          {"package", P::DataBookPage, R::Package, std::nullopt, false,
           "package, a regular expression (package:soic-?8)"},
          {"rri", P::DataBookPage, R::RailToRailInput, std::nullopt, false,
           "rail-to-rail input: yes or no"},
          {"rro", P::DataBookPage, R::RailToRailOutput, std::nullopt, false,
           "rail-to-rail output: yes or no"},
          {"noise1k", P::Noise10Hz, R::Noise1kHz, std::nullopt, true,
           "input noise voltage at 1 kHz"},
          {"partnumber", P::DataBookPage, R::PartNumber, std::nullopt, false, "full part number"},
          {"datasheet", P::DataBookPage, R::Datasheet, std::nullopt, false, "datasheet link"},
          {"sourcepart", P::DataBookPage, R::SourcePart, std::nullopt, false,
           "the distributor's own part number"},
          {"name", P::DataBookPage, R::Name, std::nullopt, false, "device name"},
          {"TemperatureMin", P::TemperatureRange, R::PairMinimum, std::nullopt, true},
          {"TemperatureMax", P::TemperatureRange, R::PairMaximum, std::nullopt, true},
          {"VccDualMin", P::VccDual, R::PairMinimum, std::nullopt, true},
          {"VccDualMax", P::VccDual, R::PairMaximum, std::nullopt, true},
          {"VccSingleMin", P::VccSingle, R::PairMinimum, std::nullopt, true},
          {"VccSingleMax", P::VccSingle, R::PairMaximum, std::nullopt, true},
      });
  // A parameter may appear twice in the table, once under a short name and once under its
  // catalogue name. These are separate fields with separate addresses, so both can stand as
  // columns side by side.
  for (const database::ParameterInfo& p : database::ParameterCatalogue()) {
    switch (p.source) {
      case database::ValueSource::ProcessByte:
      case database::ValueSource::PackageByte:
        f.push_back({p.name, p.id, R::Packed, std::nullopt, false});
        break;
      case database::ValueSource::Dictionary:
        // The data book page is the one dictionary parameter kept as text: it is compared and
        // sorted as a string and has no unit.
        f.push_back({p.name, p.id, R::Dictionary, std::nullopt, p.id != P::DataBookPage});
        break;
      default:
        break;  // the ranges' halves are above
    }
  }
  return f;
}

// Built on the first call and not changed afterwards. Criteria, columns and sort keys hold
// pointers to its elements, so adding to the vector later could move them and leave those pointers
// dangling.
const std::vector<Field>& AllFields() {
  static const std::vector<Field> fields = MakeFields();
  return fields;
}

// Reads the parameters packed into the process and package bytes. Compensation and supply type are
// asked of the shown values instead of the decoded bytes, and a parameter that is not packed gives
// an empty text.
std::string_view PackedText(const database::Database& db, int device, ParameterId id) {
  const database::DeviceRecord& r = db.Device(device);
  database::ProcessTexts process = database::DecodeProcessByte(r.ProcessByte());
  database::PackageTexts package = database::DecodePackageByte(r.PackageByte());
  switch (id) {
    case ParameterId::Technology:
      return process.technology;
    case ParameterId::Compensation:
      return database::ShownCompensation(db, device);
    case ParameterId::SupplyType:
      return database::ShownSupplyType(db, device);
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

// "1".."99": the catalogue's counts of amplifiers as texts.
std::string_view CountText(int n) {
  // The strings are static because the caller gets a view: a view of a string made on the spot
  // would dangle. Entry 0 stays empty, and the range test keeps the index inside the array, so 4
  // gives "4" while 0 and 100 give an empty text.
  static const std::array<std::string, 100> kCounts = [] {
    std::array<std::string, 100> counts;
    for (int i = 1; i < 100; ++i) counts[i] = std::to_string(i);
    return counts;
  }();
  return n >= 1 && n < 100 ? std::string_view(kCounts[n]) : std::string_view();
}

// Any flag other than 0 and 1 counts as unknown and gives an empty text, which a listing shows as
// not available.
std::string_view YesNo(int8_t flag) {
  return flag == 1 ? "yes" : flag == 0 ? "no" : "";
}

}  // namespace

// Readings that the classic files can also answer are listed by name; the default takes the rest.
// A reading added to the enum therefore counts as a catalogue fact, with the matching note on
// classic files, until it is listed here.
bool IsCatalogueFact(Reading reading) {
  switch (reading) {
    case Reading::PartNumber:  // the classic files' name is their whole part number
    case Reading::Name:
    case Reading::Criterion:
    case Reading::Dictionary:
    case Reading::PairMinimum:
    case Reading::PairMaximum:
    case Reading::Packed:
    case Reading::Amplifiers:
      return false;
    default:
      return true;
  }
}

bool TakesPattern(Reading reading) {
  return reading == Reading::Maker || reading == Reading::Package;
}

bool TakesYesNo(Reading reading) {
  return reading == Reading::RailToRailInput || reading == Reading::RailToRailOutput;
}

std::span<const Field> Fields() {
  return AllFields();
}

// Gives null for an unknown name, so callers that pass on typed text must test the result. Field
// names are all tried before the first alias, so an alias cannot hide a field.
const Field* FindField(std::string_view name) {
  for (const Field& f : AllFields())
    if (platform::SameIgnoringCase(f.name, name)) return &f;
  // Empty aliases are skipped because they would equal an empty name, such as the one between two
  // commas in a list of columns.
  for (const criteria::CriterionRow& c : criteria::Criteria())
    for (std::string_view alias : c.aliases)
      if (!alias.empty() && platform::SameIgnoringCase(alias, name)) return &FieldOf(c.id);
  return nullptr;
}

// The index is not checked: the id must be one that the criteria table holds, and that table must
// be in id order.
const Field& FieldOf(criteria::CriterionId criterion) {
  // The fields begin with the criteria in criterion order.
  return AllFields()[criterion];
}

// The range matters to the Criterion reading alone; the other readings ignore it. That reading
// dereferences the field's criterion, which MakeFields sets for each field it gives that reading.
std::string_view FieldText(const database::Database& db, int device, const Field& field,
                           criteria::SupplyRange range) {
  const database::DeviceFactsView facts = database::Facts(db, device);
  switch (field.reading) {
    case Reading::Name:
    case Reading::PartNumber:
      return database::PartNumber(db, device);
    case Reading::Maker:
      return facts.Maker();
    case Reading::Package:
      return facts.Package();
    case Reading::Datasheet:
      return facts.Datasheet();
    case Reading::SourcePart:
      return facts.SourcePartNumber();
    case Reading::RailToRailInput:
      // A device without facts gives an empty text before its flag is looked at, so it does not
      // read as "no".
      return facts ? YesNo(facts.RailToRailInput()) : std::string_view();
    case Reading::RailToRailOutput:
      return facts ? YesNo(facts.RailToRailOutput()) : std::string_view();
    case Reading::Noise1kHz:
      return {};
    case Reading::Criterion:
      return criteria::CriterionValue(db, device, *field.criterion, range);
    case Reading::Dictionary:
      return database::Value(db, device, field.parameter);
    case Reading::PairMinimum:
      return database::PairValue(db, device, field.parameter).minimum;
    case Reading::PairMaximum:
      return database::PairValue(db, device, field.parameter).maximum;
    case Reading::Packed:
      // A catalogue's device with no supply range has no supply type.
      if (field.parameter == ParameterId::SupplyType &&
          db.format == database::DatabaseFormat::Catalogue &&
          criteria::SupplyKindOf(db, device) == criteria::SupplyKind::Unknown)
        return {};
      return PackedText(db, device, field.parameter);
    case Reading::Amplifiers: {
      // A count from the catalogue goes before the packed text. One above 99 gives an empty text
      // and does not fall back; only a count of 0 or less does, and then "DUAL" becomes "2" and an
      // unknown word an empty text.
      if (facts.Amplifiers() > 0) return CountText(facts.Amplifiers());
      std::string_view amplifiers = PackedText(db, device, field.parameter);
      return amplifiers == "SING"   ? "1"
             : amplifiers == "DUAL" ? "2"
             : amplifiers == "QUAD" ? "4"
                                    : "";
    }
  }
  return {};
}

// Takes numbers that are already held where there are any, and parses the text only for the
// remaining readings, such as the amplifier count.
database::ValueNumber FieldValueNumber(const database::Database& db, int device, const Field& field,
                                       criteria::SupplyRange range) {
  switch (field.reading) {
    case Reading::Noise1kHz: {
      return database::Facts(db, device).Noise1kHz();
    }
    case Reading::Criterion:
      return criteria::CriterionNumber(db, device, *field.criterion, range);
    case Reading::Dictionary:
      return database::Number(db, device, field.parameter);
    case Reading::PairMinimum:
      return database::PairNumber(db, device, field.parameter).minimum;
    case Reading::PairMaximum:
      return database::PairNumber(db, device, field.parameter).maximum;
    default:
      return database::ValueNumber::Of(FieldText(db, device, field, range));
  }
}

std::optional<double> FieldFigure(const database::Database& db, int device, const Field& field,
                                  criteria::SupplyRange range) {
  if (field.reading == Reading::Noise1kHz) {
    database::ValueNumber n = FieldValueNumber(db, device, field);
    // A number can be missing in two ways, as no number at all or as the mark for not available;
    // both must give none, or the mark would be shown as a figure.
    if (!n.IsNumber() || n.IsNotAvailable()) return std::nullopt;
    return n.Magnitude();
  }
  return FieldNumber(FieldText(db, device, field, range));
}

criteria::NotAvailableRule NotAvailableRuleOf(const Field& field) {
  // A criterion's own rule decides first. The test on the parameter below is for plain fields such
  // as VccDualMin, which carry no criterion id but need the same reading of "999" as a voltage.
  if (field.criterion) return criteria::NotAvailableRuleOf(*field.criterion);
  bool supplyVoltage =
      field.parameter == ParameterId::VccDual || field.parameter == ParameterId::VccSingle;
  return supplyVoltage ? criteria::NotAvailableRule::IsNumber : criteria::NotAvailableRule::Fails;
}

std::string UnitText(const Field& field) {
  // The amplifier count is numeric, so that it can be bounded and sorted, yet it has no unit and
  // must be excluded by its reading.
  if (!field.numeric || field.reading == Reading::Amplifiers) return {};
  return UnitSpelling(field.parameter);
}

std::string Header(const Field& field) {
  std::string unit = UnitText(field);
  return unit.empty() ? std::string(field.name) : std::string(field.name) + " (" + unit + ")";
}

std::optional<double> FieldNumber(std::string_view text) {
  // The mark is compared as text before parsing, since it would otherwise parse as an ordinary
  // number.
  if (text == database::NotAvailable) return std::nullopt;
  return database::ParseNumber(text);
}

}  // namespace tessavar::finder
