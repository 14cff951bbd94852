#pragma once
// Decoding the two packed bytes of a device record into their display texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace tessavar::database {

// Eight "0"/"1" characters, the least significant bit first.
std::string ByteToBits(uint8_t value);

struct ProcessTexts {
  std::string_view technology;
  std::string_view compensation;
  std::string_view supplyType;
};
struct PackageTexts {
  std::string_view amplifiersPerPackage;
  std::string_view shortCircuitProtection;
  std::string_view latchUpProtection;
  std::string_view offsetAdjust;
};

// A field with no text for its code gives the empty text.
ProcessTexts DecodeProcessByte(uint8_t value);
PackageTexts DecodePackageByte(uint8_t value);

}  // namespace tessavar::database
