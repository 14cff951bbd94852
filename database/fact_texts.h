#pragma once
// The catalogue's texts beside the devices (makers, packages, links, part
// numbers), kept in blocks of characters instead of a string each: a device
// holds 8 bytes a text. Texts many devices share are kept once.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessavar::database {

// Where a text of a FactTexts lies; the empty span is the empty text.
struct TextSpan {
  uint32_t offset = 0;
  uint32_t length = 0;
};

class FactTexts {
 public:
  // A text kept once more. The blocks are filled in order and never moved,
  // so the store grows without a copy of what it holds; a text longer than a
  // block has one of its own. The empty span when the store is full (Full).
  TextSpan Add(std::string_view text);
  // A text kept once however often it is added: the few distinct makers,
  // packages and technologies. Their index lasts until Seal.
  TextSpan Shared(std::string_view text);
  // Loading is over: the index of the shared texts is let go.
  void Seal();

  std::string_view Text(TextSpan span) const {
    if (span.length == 0) return {};
    return std::string_view(blocks_[span.offset / kBlock])
        .substr(span.offset % kBlock, span.length);
  }
  // Whether a text could not be kept (more than 4 GiB of texts).
  bool Full() const { return full_; }

 private:
  static constexpr size_t kBlock = size_t{1} << 16;
  static constexpr size_t kMostBlocks = size_t{1} << 16;  // offsets hold 32 bits
  std::vector<std::string> blocks_;
  std::unordered_map<std::string, TextSpan> shared_;
  bool full_ = false;
};

}  // namespace tessavar::database
