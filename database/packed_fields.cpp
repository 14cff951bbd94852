/*
 * Translates the two packed bytes of a record to display texts and back. Decoding spells the byte
 * as binary text, lowest bit first, and uses groups of its characters as indexes into small
 * tables. Encoding has no logic of its own: it looks the texts up in maps built once by decoding
 * the byte values, so a change to a table or a bit position carries over to it.
 */
#include "database/packed_fields.h"

#include <array>
#include <map>
#include <set>
#include <vector>

namespace tessavar::database {
namespace {

// Each table is indexed by the field's digits read in text order, the lower
// bit as the more significant digit.
constexpr std::array<std::string_view, 8> kTechnology = {
    "JFET", "BIPOLAR", "KORVALISK", "TERVALO", "ADV TERVALO", "JFET ENHAN", "AD TVALO CH", ""};
constexpr std::array<std::string_view, 4> kSupply = {"SINGLE", "SINGL/DUAL", "DUAL", "DUAL/SINGL"};
constexpr std::array<std::string_view, 4> kAmplifiers = {"SING", "DUAL", "QUAD", ""};
constexpr std::array<std::string_view, 4> kProtection = {"YES", "NO", "NA", ""};

// The characters first..first+count-1 (counted from 1) of a binary text,
// read as a number with the first character as the most significant digit.
int Digits(const std::string& bits, int first, int count) {
  int value = 0;
  for (int k = 0; k < count; ++k) value = value * 2 + (bits[first - 1 + k] == '1' ? 1 : 0);
  return value;
}

}  // namespace

// The loop stops at the highest set bit and resize adds the missing zeros: 6 gives "011", then
// "01100000"; 0 gives eight zeros.
std::string ByteToBits(uint8_t value) {
  std::string bits;
  for (unsigned v = value; v > 0; v /= 2) bits += (v % 2 == 1) ? '1' : '0';
  bits.resize(8, '0');
  return bits;
}

// Bits 0-1 are not read. 40 is "00010100": characters 3-5 are "010", entry 2, KORVALISK; character
// 6 is "1", YES; the last two are "00", SINGLE.
ProcessTexts DecodeProcessByte(uint8_t value) {
  std::string bits = ByteToBits(value);
  return {kTechnology[Digits(bits, 3, 3)], bits[5] == '1' ? "YES" : "NO",
          kSupply[Digits(bits, 7, 2)]};
}

PackageTexts DecodePackageByte(uint8_t value) {
  std::string bits = ByteToBits(value);
  return {kAmplifiers[Digits(bits, 1, 2)], kProtection[Digits(bits, 3, 2)],
          kProtection[Digits(bits, 5, 2)], kProtection[Digits(bits, 7, 2)]};
}

// Slot 0 stays empty because the column kinds count from 1.
PackedTexts::PackedTexts() : texts(8) {
  for (int v = 0; v < 256; ++v) {
    auto p = DecodeProcessByte(static_cast<uint8_t>(v));
    auto k = DecodePackageByte(static_cast<uint8_t>(v));
    texts[1].insert(p.technology);
    texts[2].insert(p.compensation);
    texts[3].insert(p.supplyType);
    texts[4].insert(k.amplifiersPerPackage);
    texts[5].insert(k.shortCircuitProtection);
    texts[6].insert(k.latchUpProtection);
    texts[7].insert(k.offsetAdjust);
    // Four neighbouring bytes, such as 0 to 3, decode alike here; only the first is entered.
    if (v % 4 == 0)
      processBytes.emplace(std::array{p.technology, p.compensation, p.supplyType},
                           static_cast<uint8_t>(v));
    packageBytes.emplace(std::array{k.amplifiersPerPackage, k.shortCircuitProtection,
                                    k.latchUpProtection, k.offsetAdjust},
                         static_cast<uint8_t>(v));
  }
}

const PackedTexts& Packed() {
  static const PackedTexts texts;
  return texts;
}

// The byte with bits 0-1 clear that decodes to these texts.
uint8_t EncodeProcessByte(std::string_view technology, std::string_view compensation,
                          std::string_view supply) {
  const auto& bytes = Packed().processBytes;
  auto it = bytes.find({technology, compensation, supply});
  // 0 is also the byte of JFET, NO, SINGLE, so the result alone does not tell whether the texts
  // were found.
  return it == bytes.end() ? 0 : it->second;
}

uint8_t EncodePackageByte(const std::array<std::string_view, 4>& texts) {
  const auto& bytes = Packed().packageBytes;
  auto it = bytes.find(texts);
  return it == bytes.end() ? 0 : it->second;
}

}  // namespace tessavar::database
