#pragma once
// The information window's sentences about the facts of a catalogue
// database's device (the third data sheet), and the line under the window
// that names the device on show in full: part number, maker and package.
#include <string>
#include <string_view>

#include "database/database.h"
#include "database/shown_values.h"
#include "info/parameter_info.h"
#include "screen/screen.h"

namespace tessavar::info {

// The sentence that explains fact id for device number device.
InfoLines FactSentence(const database::Database& db, int device, database::FactId id);

// "This device contains N operational amplifier(s)."; not available for a
// count of 0 (unknown).
InfoLines AmplifiersSentence(int count);

// label, then the text, or "The information is Not Available" for "NA" or
// an unknown text, then a full stop: the flags' sentence.
InfoLines FlagSentence(std::string_view label, std::string_view text);

// The full part number, the maker and the package of the device, those that
// are known, between " \xFA " (code page 437: a middle dot).
std::string DeviceIdentity(const database::Database& db, int device);

// Writes the identity of device number device over the bottom edge of the
// information frame (row 23), the edge drawn anew first; a text longer than
// the edge is cut with "»".
void ShowDeviceIdentity(screen::Screen& s, const database::Database& db, int device);

}  // namespace tessavar::info
