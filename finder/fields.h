#pragma once
// The fields of a device that the command line names: as criteria, as
// columns and as sort keys. The sixteen criteria of the criteria screens have
// short names ("vio", "gbw"); every parameter of the catalogue is also known
// under its catalogue column name ("VioMaxTemp"). Names are matched with the
// letter case ignored.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "criteria/criteria.h"
#include "criteria/criterion_judge.h"
#include "database/database.h"
#include "database/parameters.h"

namespace tessavar::finder {

// How a field's text is read off a device.
enum class Reading : uint8_t {
  Name,         // the device name
  Criterion,    // what the criterion tests (the supply voltages of the device's kind)
  Dictionary,   // the parameter's dictionary text
  PairMinimum,  // the minimum of a range (TemperatureRange, VccSingle, VccDual)
  PairMaximum,
  Packed,      // the text of a packed parameter ("JFET", "SINGL/DUAL", "QUAD")
  Amplifiers,  // the amplifiers per package as a count (the catalogue's, else 1, 2 or 4)
  // The facts only a catalogue database holds (none on the classic files):
  PartNumber,  // the full part number
  Maker,       // texts, matched by a regular expression
  Package,
  Datasheet,        // the datasheet link
  SourcePart,       // the distributor's own part number
  RailToRailInput,  // "yes", "no", or empty where unknown
  RailToRailOutput,
  Noise1kHz,  // noise at 1 kHz, a figure known as a number
};

// Whether the field reads a fact that only a catalogue database holds.
bool IsCatalogueFact(Reading reading);
// Whether a text criterion on the field is a regular expression (maker,
// package), matched anywhere in the text with the letter case ignored.
bool TakesPattern(Reading reading);
// Whether the field takes yes or no (rri, rro).
bool TakesYesNo(Reading reading);

struct Field {
  std::string_view name;
  database::ParameterId parameter;  // for the unit and the direction of "better"
  Reading reading;
  // One of the sixteen criteria: bounds on the field are judged as the
  // criteria screens judge it.
  std::optional<criteria::CriterionId> criterion;
  bool numeric;
  std::string_view description = {};  // the short names': what they test, for the help
};

// Every field, the short names first (in criterion order, then "amps",
// "tech", and the catalogue database's facts), then "name", then the
// catalogue columns.
std::span<const Field> Fields();
// The field of a name, letter case ignored.
const Field* FindField(std::string_view name);
// The field of one of the sixteen criteria.
const Field& FieldOf(criteria::CriterionId criterion);

// The field's text for device d, in code page 437 as stored. The supply
// field reads the device's supply type text; the supply voltages read the
// range that range picks (criteria::CriterionValue). Noise at 1 kHz has no
// text: FieldFigure gives it.
std::string_view FieldText(const database::Database& db, int device, const Field& field,
                           criteria::SupplyRange range = criteria::SupplyRange::OwnKind);

// The number of the field's value as the judge compares it: for the
// dictionary and range fields the one read at load, noise at 1 kHz as the
// catalogue holds it, for the others the number of the text.
database::ValueNumber FieldValueNumber(
    const database::Database& db, int device, const Field& field,
    criteria::SupplyRange range = criteria::SupplyRange::OwnKind);

// The figure of a numeric field as shown: FieldNumber of its text, or the
// exact number of noise at 1 kHz; none where it has none.
std::optional<double> FieldFigure(const database::Database& db, int device, const Field& field,
                                  criteria::SupplyRange range = criteria::SupplyRange::OwnKind);

// How "999" reads in the field: the number 999 for the supply voltages.
criteria::NotAvailableRule NotAvailableRuleOf(const Field& field);

// The unit the field's figures are given in (the data book's), as UTF-8;
// empty for texts and counts.
std::string UnitText(const Field& field);
// "vio (µV)", or the bare name when the field has no unit.
std::string Header(const Field& field);

// The number a numeric field's text gives: nothing for a figure that is not
// available ("999" outside the supply voltages, and every "999" shown), an
// empty text or a text that is no number.
std::optional<double> FieldNumber(std::string_view text);

}  // namespace tessavar::finder
