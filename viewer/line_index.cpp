/*
 * Keeps line starts as sparse checkpoints and finds the starts between them by scanning the file
 * again. Append and ReplaceLast build the index in file order after Clear. Starts and LineAt pick
 * a block by binary search over the checkpoints, then let ScanBlock report its entries one by one.
 * The reader passed in must give the same file that was indexed.
 */
#include "viewer/line_index.h"

#include <algorithm>

#include "viewer/byte_scan.h"

namespace pelk::viewer {

void LineIndex::Clear(const LineIndexShape& shape) {
  shape_ = shape;
  shape_.blockLines = std::max<std::int64_t>(shape_.blockLines, 1);
  shape_.blockBytes = std::max<std::uint64_t>(shape_.blockBytes, 1);
  // A piece of 0 bytes would leave ScanBlock reading at the same position forever.
  shape_.scanPieceBytes = std::max<std::size_t>(shape_.scanPieceBytes, 1);
  chunks_.clear();
  checkpoints_ = 0;
  size_ = 1;
  last_ = 0;
  // Entry 1 gets a checkpoint at once, so At(checkpoints_ - 1) is valid in Append and ReplaceLast.
  AddCheckpoint(1, 0);
}

void LineIndex::AddCheckpoint(std::int64_t line, std::uint64_t start) {
  // A new chunk is needed at counts 0, 4096, 8192 and so on. Checkpoints already stored do not
  // move when the index grows.
  if ((checkpoints_ & kChunkMask) == 0) chunks_.push_back(std::make_unique<Checkpoint[]>(kChunkEntries));
  At(checkpoints_++) = Checkpoint{line, start};
}

void LineIndex::Append(std::uint64_t start) {
  ++size_;
  last_ = start;
  const Checkpoint& block = At(checkpoints_ - 1);
  if (size_ - block.line >= shape_.blockLines || start - block.start >= shape_.blockBytes)
    AddCheckpoint(size_, start);
}

void LineIndex::ReplaceLast(std::uint64_t start) {
  last_ = start;
  Checkpoint& block = At(checkpoints_ - 1);
  // When the last entry opened a block, its checkpoint must move too, or a scan would start
  // between the CR and its LF.
  if (block.line == size_) block.start = start;
}

std::size_t LineIndex::LastBlockWhere(const std::function<bool(const Checkpoint&)>& passes) const {
  std::size_t low = 0, high = checkpoints_ - 1;
  while (low < high) {
    // Rounds up: with low 4 and high 5, rounding down would give 4 again and the loop would not
    // end.
    const std::size_t mid = low + (high - low + 1) / 2;
    if (passes(At(mid))) low = mid; else high = mid - 1;
  }
  return low;
}

std::int64_t LineIndex::BlockEndLine(std::size_t block) const {
  return block + 1 < checkpoints_ ? At(block + 1).line : size_;
}

std::uint64_t LineIndex::BlockEnd(std::size_t block) const {
  return block + 1 < checkpoints_ ? At(block + 1).start : last_;
}

void LineIndex::ScanBlock(std::size_t block, const ReadAt& read,
                          const std::function<bool(std::int64_t, std::uint64_t)>& found) const {
  const Checkpoint& from = At(block);
  const std::int64_t endLine = BlockEndLine(block);
  const std::uint64_t end = BlockEnd(block);
  // Every start of the block lies within blockBytes of its checkpoint (a CR LF pair split
  // while indexing moved one by a byte).
  const std::uint64_t scanEnd = std::min(end, from.start + shape_.blockBytes + 1);
  std::int64_t entry = from.line;
  bool more = entry + 1 < endLine;
  // Each piece is read with one byte more, so that a CR at its end sees whether a LF follows.
  std::vector<std::uint8_t> piece(shape_.scanPieceBytes + 1);
  for (std::uint64_t pos = from.start; more && pos < scanEnd;) {
    const std::size_t got = read(pos, piece);
    if (got == 0) break;
    // A full read leaves its extra byte to the next piece. With pieces of 4, a CR at 3 and LF at 4
    // are reported at 4, skipped here, and found again at the start of the next read.
    const std::size_t usable = got == piece.size() ? shape_.scanPieceBytes : got;
    ForEachLineEnd(piece.data(), got, [&](std::size_t i) {
      if (!more || i >= usable) return;
      more = found(++entry, std::min(pos + i + 1, end)) && entry + 1 < endLine;
    });
    pos += usable;
  }
  // The file has lost line ends since it was indexed: the missing lines end with the block.
  while (more) more = found(++entry, end) && entry + 1 < endLine;
}

std::vector<std::uint64_t> LineIndex::Starts(std::int64_t first, std::int64_t count, const ReadAt& read) const {
  std::vector<std::uint64_t> starts;
  const std::int64_t lastWanted = std::min(first + count, size_);
  std::int64_t next = first;
  for (std::size_t block = LastBlockWhere([first](const Checkpoint& c) { return c.line <= first; }); next <= lastWanted && block < checkpoints_; ++block) {
    const Checkpoint& from = At(block);
    const std::int64_t endLine = BlockEndLine(block);
    if (next == from.line) {
      starts.push_back(from.start);
      ++next;
    }
    if (next <= lastWanted && next < endLine) {
      ScanBlock(block, read, [&](std::int64_t entry, std::uint64_t start) {
        if (entry == next) {
          starts.push_back(start);
          ++next;
        }
        return next <= lastWanted;
      });
    }
    // ScanBlock stops before entry size_, so that one comes from last_.
    if (block + 1 == checkpoints_ && next == size_ && next <= lastWanted) {
      starts.push_back(last_);  // the entry after the last line
      ++next;
    }
  }
  return starts;
}

std::int64_t LineIndex::LineAt(std::uint64_t pos, const ReadAt& read) const {
  if (pos >= last_) return size_;
  const std::size_t block = LastBlockWhere([pos](const Checkpoint& c) { return c.start <= pos; });
  std::int64_t line = At(block).line;
  ScanBlock(block, read, [&](std::int64_t entry, std::uint64_t start) {
    // The first start past pos ends the scan, and line keeps the entry before it.
    if (start > pos) return false;
    line = entry;
    return true;
  });
  return line;
}

}  // namespace pelk::viewer
