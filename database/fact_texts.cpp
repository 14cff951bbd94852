/*
 * Packs texts into blocks of 64 KiB and refers to them by spans or, for the shared ones, by 16-bit
 * numbers. No text straddles two blocks, so a span's offset gives both its block and its place
 * there. Append joins two stores by renumbering the shared texts and shifting offsets by whole
 * blocks.
 */
#include "database/fact_texts.h"

#include <algorithm>

namespace tessavar::database {

TextSpan FactTexts::Add(std::string_view text) {
  if (text.empty()) return {};
  if (blocks_.empty() || blocks_.back().size() + text.size() > kBlock) {
    if (blocks_.size() == kMostBlocks || text.size() > UINT32_MAX) {
      full_ = true;
      return {};
    }
    blocks_.emplace_back().reserve(std::max(kBlock, text.size()));
  }
  std::string& block = blocks_.back();
  // With two blocks before this one and 100 characters already in it, the text starts at 2 * 65536
  // + 100 = 131172.
  TextSpan span{static_cast<uint32_t>((blocks_.size() - 1) * kBlock + block.size()),
                static_cast<uint32_t>(text.size())};
  block.append(text);
  return span;
}

uint16_t FactTexts::Shared(std::string_view text) {
  if (text.empty()) return 0;
  auto found = sharedNumbers_.find(text);
  if (found != sharedNumbers_.end()) return found->second;
  if (sharedSpans_.size() > UINT16_MAX) {
    full_ = true;
    return 0;
  }
  TextSpan span = Add(text);
  if (span.length == 0) return 0;
  const auto number = static_cast<uint16_t>(sharedSpans_.size());
  sharedSpans_.push_back(span);
  sharedNumbers_.emplace(std::string(text), number);
  return number;
}

FactTexts FactTexts::OfParts(std::vector<std::string> blocks, std::vector<TextSpan> shared) {
  FactTexts texts;
  texts.blocks_ = std::move(blocks);
  // Without spans the default single entry stays, so that number 0 is still the empty text.
  if (!shared.empty()) texts.sharedSpans_ = std::move(shared);
  return texts;
}

void FactTexts::Seal() {
  sharedNumbers_ = {};
}

uint32_t FactTexts::Append(FactTexts&& other, std::vector<uint16_t>& shared) {
  shared.assign(other.sharedSpans_.size(), 0);
  // Done before the blocks move, as it reads other's texts, and before the shift is taken, as it
  // may add a block here.
  for (size_t n = 1; n < other.sharedSpans_.size(); ++n)
    shared[n] = Shared(other.SharedText(static_cast<uint16_t>(n)));
  full_ = full_ || other.full_;
  if (blocks_.size() + other.blocks_.size() > kMostBlocks) {
    full_ = true;
    return 0;
  }
  // The last block is filled no further: it gives back its room.
  if (!blocks_.empty()) blocks_.back().shrink_to_fit();
  const auto shift = static_cast<uint32_t>(blocks_.size() * kBlock);
  for (std::string& block : other.blocks_) blocks_.push_back(std::move(block));
  other = FactTexts();
  return shift;
}

}  // namespace tessavar::database
