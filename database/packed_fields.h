#pragma once
// Decoding the two packed bytes of a device record into their display texts.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// The texts each packed field can take, read off the decoder so that the two
// can never disagree, and the byte that gives each combination: the lowest
// such byte, and for the process byte one with bits 0-1 clear. texts is
// indexed by the catalogue's column kind (1 technology ... 7 offset adjust).
struct PackedTexts {
  std::vector<std::set<std::string_view>> texts;
  std::map<std::array<std::string_view, 3>, uint8_t> processBytes;
  std::map<std::array<std::string_view, 4>, uint8_t> packageBytes;
  PackedTexts();
};
const PackedTexts& Packed();

// The byte with bits 0-1 clear that decodes to these texts (0 for none).
uint8_t EncodeProcessByte(std::string_view technology, std::string_view compensation,
                          std::string_view supply);
// amplifiers, short-circuit protection, latch-up protection, offset adjust.
uint8_t EncodePackageByte(const std::array<std::string_view, 4>& texts);

}  // namespace tessavar::database
