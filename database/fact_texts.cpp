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
  TextSpan span{static_cast<uint32_t>((blocks_.size() - 1) * kBlock + block.size()),
                static_cast<uint32_t>(text.size())};
  block.append(text);
  return span;
}

TextSpan FactTexts::Shared(std::string_view text) {
  if (text.empty()) return {};
  auto found = shared_.find(std::string(text));
  if (found != shared_.end()) return found->second;
  TextSpan span = Add(text);
  if (span.length) shared_.emplace(std::string(text), span);
  return span;
}

void FactTexts::Seal() {
  shared_ = {};
}

}  // namespace tessavar::database
