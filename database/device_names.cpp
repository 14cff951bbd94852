/*
 * Folds names into one comparable form for matching, and gives each part number a distinct name of
 * at most 11 characters. The names given sit in an open-addressed table whose size is a power of
 * two and which stays at most half full, so every probe ends at a free slot. For tries the plain
 * or cut name first, then numbered ones, and keeps the next number to try in the first name's
 * slot.
 */
#include "database/device_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "platform/text/short_text.h"

namespace tessavar::database {

std::string ComparableName(std::string_view text) {
  std::string out = platform::CompactBlanks(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool NameMatches(std::string_view name, std::string_view reference, NameMatch match) {
  std::string stored = ComparableName(name);
  std::string typed = ComparableName(reference);
  if (match == NameMatch::Exact) return stored == typed;
  // An empty typed text is found at position 0 of any string, so an empty stored name has to be
  // ruled out first.
  return !stored.empty() && stored.find(typed) != std::string::npos;
}

}  // namespace tessavar::database

namespace tessavar::database {

namespace {

constexpr size_t kNameLength = 11;

size_t HashOf(std::string_view name) {
  uint64_t h = 0xCBF29CE484222325ULL;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001B3ULL;
  // The mask keeps only the low bits, so the high ones are mixed into them here.
  return static_cast<size_t>(h ^ (h >> 29));
}

}  // namespace

void ShownNames::Reserve(size_t names) {
  size_t slots = 64;
  while (slots < 2 * names) slots *= 2;
  if (slots > slots_.size()) Grow(slots);
}

void ShownNames::Grow(size_t slots) {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots));
  for (const Slot& slot : old) {
    if (slot.next == 0) continue;
    const std::string_view name(slot.chars.data(), slot.length);
    // The old names are distinct, so the first free slot will do without a comparison; the copy
    // keeps next.
    for (size_t i = HashOf(name) & (slots - 1);; i = (i + 1) & (slots - 1)) {
      if (slots_[i].next == 0) {
        slots_[i] = slot;
        break;
      }
    }
  }
}

ShownNames::Slot* ShownNames::Find(std::string_view name) {
  const size_t mask = slots_.size() - 1;
  for (size_t i = HashOf(name) & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.next == 0) return nullptr;
    if (std::string_view(slot.chars.data(), slot.length) == name) return &slot;
  }
}

std::pair<ShownNames::Slot*, bool> ShownNames::Take(std::string_view name) {
  // Grown before the probe: with 32 names in 64 slots, the next call doubles them to 128. Growing
  // moves the slots, so a pointer from an earlier call no longer holds.
  if (2 * (used_ + 1) > slots_.size()) Grow(std::max<size_t>(64, 2 * slots_.size()));
  const size_t mask = slots_.size() - 1;
  for (size_t i = HashOf(name) & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.next == 0) {
      std::copy(name.begin(), name.end(), slot.chars.begin());
      slot.length = static_cast<uint8_t>(name.size());
      // Marks the slot as used and is also the first number For tries after this name.
      slot.next = 2;
      ++used_;
      return {&slot, true};
    }
    if (std::string_view(slot.chars.data(), slot.length) == name) return {&slot, false};
  }
}

std::string ShownNames::For(std::string_view partNumber) {
  std::array<char, kNameLength> name{};
  std::copy_n(partNumber.begin(), std::min(partNumber.size(), kNameLength), name.begin());
  if (partNumber.size() > kNameLength) name.back() = kCutMark;
  const std::string_view first(name.data(), std::min(partNumber.size(), kNameLength));
  auto [slot, taken] = Take(first);
  if (taken) return std::string(first);
  for (uint32_t next = slot->next;;) {
    // "~N»" after as much of the part number as leaves room for it
    std::array<char, 16> mark{'~'};
    char* end = std::to_chars(mark.data() + 1, mark.data() + mark.size() - 1, next++).ptr;
    *end++ = kCutMark;
    // "~2»" takes 3 characters and leaves a stem of 8: ABCDEFGHIJKLM, when ABCDEFGHIJ» is taken,
    // becomes ABCDEFGH~2».
    const size_t markLength = std::min(static_cast<size_t>(end - mark.data()), kNameLength);
    std::array<char, kNameLength> marked{};
    const size_t stem = std::min(partNumber.size(), kNameLength - markLength);
    std::copy_n(partNumber.begin(), stem, marked.begin());
    std::copy_n(mark.begin(), markLength, marked.begin() + static_cast<std::ptrdiff_t>(stem));
    const std::string_view candidate(marked.data(), stem + markLength);
    if (Take(candidate).second) {
      Find(first)->next = next;  // found again: the table may have grown
      return std::string(candidate);
    }
  }
}

}  // namespace tessavar::database
