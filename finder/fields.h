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
  Amplifiers,  // the amplifiers per package as a count: "1", "2" or "4"
};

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

// Every field, the short names first (in criterion order, then "amps" and
// "tech"), then "name", then the catalogue columns.
std::span<const Field> Fields();
// The field of a name, letter case ignored.
const Field* FindField(std::string_view name);
// The field of one of the sixteen criteria.
const Field& FieldOf(criteria::CriterionId criterion);

// The field's text for device d, in code page 437 as stored. The supply
// field reads the device's supply type text.
std::string_view FieldText(const database::Database& db, int device, const Field& field);

// The number of the field's value as the judge compares it: for the
// dictionary and range fields the one read at load, for the others the
// number of the text.
database::ValueNumber FieldValueNumber(const database::Database& db, int device,
                                       const Field& field);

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
