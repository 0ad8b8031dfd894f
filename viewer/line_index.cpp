/*
 * Resets the line index, adds its chunks and finds the line for a byte position by binary search.
 */
#include "viewer/line_index.h"

namespace pelk::viewer {

void LineIndex::Clear() {
  chunks_.clear();
  size_ = 0;
  Append(0);
}

void LineIndex::AddChunk() { chunks_.push_back(std::make_unique<std::uint64_t[]>(kChunkEntries)); }

std::int64_t LineIndex::LineAt(std::uint64_t pos) const {
  std::int64_t low = 1, high = size_;  // Start(low) <= pos always holds (Start(1) = 0)
  while (low < high) {
    // Rounds up so that low = mid always makes progress; rounding down would loop forever at low
    // 4, high 5.
    const std::int64_t mid = low + (high - low + 1) / 2;
    if (Start(mid) <= pos) low = mid; else high = mid - 1;
  }
  return low;
}

}  // namespace pelk::viewer
