#pragma once
// The catalogue's texts beside the devices (makers, packages, links, part
// numbers), kept in blocks of characters instead of a string each: a device
// holds 8 bytes a text, or 2 for the few texts many devices share, which are
// kept once in a table of distinct texts.
#include <cstdint>
#include <functional>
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
  // The number of a text in the table of distinct texts, kept once however
  // often it is added: the few distinct makers, packages and technologies.
  // 0 is the empty text, and what is given when the table is full (Full).
  uint16_t Shared(std::string_view text);
  std::string_view SharedText(uint16_t number) const {
    return number < sharedSpans_.size() ? Text(sharedSpans_[number]) : std::string_view();
  }
  // Loading is over: the lookup of the shared texts by text is let go.
  void Seal();

  // Takes every text of other after these, its blocks moved rather than
  // copied: what was other's span s is here s with its offset shifted by the
  // number returned, and other's shared text n is here shared[n]. Full when
  // the two do not fit one store.
  uint32_t Append(FactTexts&& other, std::vector<uint16_t>& shared);

  std::string_view Text(TextSpan span) const {
    if (span.length == 0) return {};
    return std::string_view(blocks_[span.offset / kBlock])
        .substr(span.offset % kBlock, span.length);
  }
  // Whether a text could not be kept: more than 4 GiB of texts, or more
  // than 65535 distinct shared ones.
  bool Full() const { return full_; }

  // The store as it is kept, for an image of the model: its blocks (a span's
  // block is its offset / BlockSize()) and the spans of its shared texts
  // (the first is the empty text's).
  static constexpr size_t BlockSize() { return kBlock; }
  const std::vector<std::string>& Blocks() const { return blocks_; }
  const std::vector<TextSpan>& SharedSpans() const { return sharedSpans_; }
  // A sealed store of such parts; the caller has checked that every span
  // lies within its block.
  static FactTexts OfParts(std::vector<std::string> blocks, std::vector<TextSpan> shared);

 private:
  static constexpr size_t kBlock = size_t{1} << 16;
  static constexpr size_t kMostBlocks = size_t{1} << 16;  // offsets hold 32 bits
  std::vector<std::string> blocks_;
  std::vector<TextSpan> sharedSpans_ = std::vector<TextSpan>(1);
  // Looked up by a text's characters, without a copy of them.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, uint16_t, TextHash, std::equal_to<>> sharedNumbers_;
  bool full_ = false;
};

}  // namespace tessavar::database
