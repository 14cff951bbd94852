#pragma once
// The value texts of distributors' exports, read into a parameter's unit:
// single figures ("60uV", "0.3V/us"), ranges ("3V ~ 32V", "-40℃~+125℃"),
// dual supplies ("±1.5V ~ 16V", "-18V~-3V, 3V~18V"), lists separated by "、",
// "," or ";", a test condition after "@" ("10.5nV/√Hz@10Hz"), and "-" or
// an empty text as no value. Figures and units are read by
// database::ReadQuantity; this layer takes the texts apart.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/quantity.h"

namespace tessavar::importer {

// One item of a value text: a figure or a range, in the unit asked for.
struct Figure {
  double low = 0;
  double high = 0;              // equal to low for a single figure
  bool range = false;           // written as "low ~ high"
  bool dual = false;            // "±" or a negative end: a dual supply
  std::string condition;        // after "@", blanks trimmed
  bool unitFromHeader = false;  // a bare figure read in the form's bareUnit
};

enum class ValueStatus : uint8_t {
  Ok,
  Empty,       // nothing, "-", "null", "N/A"
  Unreadable,  // no figure of a known unit
  WrongUnit,   // a figure of another dimension
  Ambiguous,   // a comma that may be a decimal point or a thousands separator
};

// How the cells of a file write their figures.
struct ValueForm {
  // Files separated by ";" or tabs come from spreadsheets that write a
  // decimal comma: there a comma between two digits is a decimal point.
  bool decimalComma = false;
  // The unit of a bare figure, as the column's header names it ("V/µs");
  // empty for the SI unit of the dimension.
  std::string_view bareUnit;
};

struct ValueReading {
  ValueStatus status = ValueStatus::Empty;
  std::vector<Figure> figures;  // when Ok, in the order of the text
  bool decimalComma = false;    // a decimal comma was read as a point
};

// A figure without a unit is in `bare`.
ValueReading ReadValueText(std::string_view text, database::Unit target, database::Unit bare,
                           const ValueForm& form = {});

// Whether the text stands for no value.
bool IsNoValue(std::string_view text);

// The frequency a condition names, in Hz ("10Hz", "f = 1 kHz").
std::optional<double> ConditionFrequency(std::string_view condition);
// The gain a condition names ("G=1", "Av = +10", "gain=2").
std::optional<double> ConditionGain(std::string_view condition);

}  // namespace tessavar::importer
