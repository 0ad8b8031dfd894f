// The byte position at which every line of a file starts, 8 bytes a line, kept in fixed
// chunks so that growing the index never copies it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pelk::viewer {

class LineIndex {
 public:
  LineIndex() { Clear(); }
  // Only line 1, starting at byte 0.
  void Clear();
  void Append(std::uint64_t start) {
    const auto i = static_cast<std::uint64_t>(size_);
    if ((i & kChunkMask) == 0) AddChunk();
    chunks_.back()[i & kChunkMask] = start;
    ++size_;
  }
  void ReplaceLast(std::uint64_t start) {
    const auto i = static_cast<std::uint64_t>(size_ - 1);
    chunks_[i >> kChunkBits][i & kChunkMask] = start;
  }
  // Entry n (1-based): where line n starts (0-based byte position); entry TotalLines() + 1
  // is the position just after the last line.
  std::uint64_t Start(std::int64_t line) const {
    const auto i = static_cast<std::uint64_t>(line - 1);
    return chunks_[i >> kChunkBits][i & kChunkMask];
  }
  std::uint64_t Last() const { return Start(size_); }
  std::int64_t TotalLines() const { return size_ - 1; }
  // The line holding byte position pos: the largest n <= TotalLines() + 1 with Start(n) <= pos.
  std::int64_t LineAt(std::uint64_t pos) const;
  std::size_t MemoryBytes() const { return chunks_.size() * kChunkEntries * sizeof(std::uint64_t); }

 private:
  void AddChunk();
  static constexpr int kChunkBits = 16;
  static constexpr std::size_t kChunkEntries = std::size_t{1} << kChunkBits;
  static constexpr std::uint64_t kChunkMask = kChunkEntries - 1;
  std::vector<std::unique_ptr<std::uint64_t[]>> chunks_;
  std::int64_t size_ = 0;  // entries held
};

}  // namespace pelk::viewer
