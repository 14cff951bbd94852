#pragma once
// What a field of the finder is as a plot axis: its default scale, which way
// its figures are better, its unit and its title. Written once here for every
// numeric field.
#include <cstdint>
#include <string>

#include "database/quantity.h"
#include "finder/fields.h"
#include "plot/axis.h"

namespace tessavar::plot {

// Which way a figure on one axis is better.
enum class Direction : uint8_t { Neither, Lower, Higher };

// Log for figures that span decades (currents, offsets, frequencies,
// gains, slew rates, noise, resistances, drifts); linear for supply and
// common-mode voltages, temperatures, decibels and counts.
Scale DefaultScale(const finder::Field& field);

// From the parameter table's direction; a range's minimum is better lower
// and its maximum higher (the range is better wider).
Direction BetterDirection(const finder::Field& field);

// The data book unit of the field's figures (a bare count for "amps").
database::Unit FieldUnit(const finder::Field& field);

// "gbw: band width, typical at 25 °C (Hz)"; the unit is the SI unit of the
// dimension, which the tick labels prefix.
std::string AxisTitle(const finder::Field& field);

}  // namespace tessavar::plot
