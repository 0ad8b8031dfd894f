// Where the lines of a file start, kept sparse: the start of one line of each block of
// lines (a checkpoint), a block ending after a number of lines or of bytes, whichever comes
// first. The starts inside a block are found again by scanning the file from its checkpoint,
// which never takes more than the block's bytes. So the index costs 16 bytes a block, a
// fraction of a byte a line, and finding a line costs a search and a short scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace pelk::viewer {

// The size of the index's blocks and of the pieces it scans; tests make them small.
struct LineIndexShape {
  std::int64_t blockLines = 1024;      // lines a block holds at most
  std::uint64_t blockBytes = 16384;    // a line starting this far past its block's start starts a new block
  std::size_t scanPieceBytes = 16386;  // bytes read at a time when scanning a block
};

class LineIndex {
 public:
  // Reads the file's bytes at pos into the buffer; fewer than asked only at the file's end.
  using ReadAt = std::function<std::size_t(std::uint64_t pos, std::span<std::uint8_t> into)>;

  LineIndex() { Clear(); }
  // Only line 1, starting at byte 0.
  void Clear(const LineIndexShape& shape = {});
  // The next entry: where the line after the last one starts.
  void Append(std::uint64_t start);
  // Moves the last entry (the line end turned out one byte longer: CR, then LF).
  void ReplaceLast(std::uint64_t start);

  // Entry n (1-based) is where line n starts (0-based byte position); entry TotalLines() + 1
  // is the position just after the last line.
  std::int64_t TotalLines() const { return size_ - 1; }
  std::uint64_t Last() const { return last_; }
  // Entries first .. first + count, fewer when they pass TotalLines() + 1; first must lie in
  // 1 .. TotalLines() + 1. Should the file have changed since it was indexed, the entries
  // still never decrease and never pass the next checkpoint.
  std::vector<std::uint64_t> Starts(std::int64_t first, std::int64_t count, const ReadAt& read) const;
  std::uint64_t Start(std::int64_t line, const ReadAt& read) const { return Starts(line, 0, read).front(); }
  // The line holding byte position pos: the largest n <= TotalLines() + 1 with Start(n) <= pos.
  std::int64_t LineAt(std::uint64_t pos, const ReadAt& read) const;

  std::size_t MemoryBytes() const { return chunks_.size() * kChunkEntries * sizeof(Checkpoint); }

 private:
  struct Checkpoint {
    std::int64_t line;   // the entry number
    std::uint64_t start;
  };
  const Checkpoint& At(std::size_t i) const { return chunks_[i >> kChunkBits][i & kChunkMask]; }
  Checkpoint& At(std::size_t i) { return chunks_[i >> kChunkBits][i & kChunkMask]; }
  void AddCheckpoint(std::int64_t line, std::uint64_t start);
  // The last block whose checkpoint passes the test (which the first block always passes,
  // and which no block passes after one that fails).
  std::size_t LastBlockWhere(const std::function<bool(const Checkpoint&)>& passes) const;
  // The entry after the block's last one, and where that entry starts.
  std::int64_t BlockEndLine(std::size_t block) const;
  std::uint64_t BlockEnd(std::size_t block) const;
  // Scans block from its checkpoint: calls found(entry, start) for each of its entries after
  // the checkpoint, in order, until found returns false or the block ends.
  void ScanBlock(std::size_t block, const ReadAt& read,
                 const std::function<bool(std::int64_t, std::uint64_t)>& found) const;

  static constexpr int kChunkBits = 12;
  static constexpr std::size_t kChunkEntries = std::size_t{1} << kChunkBits;
  static constexpr std::size_t kChunkMask = kChunkEntries - 1;
  LineIndexShape shape_;
  std::vector<std::unique_ptr<Checkpoint[]>> chunks_;
  std::size_t checkpoints_ = 0;
  std::int64_t size_ = 0;    // entries held
  std::uint64_t last_ = 0;   // where entry size_ starts
};

}  // namespace pelk::viewer
