/*
 * Keeps a copy of the last shown screen so that a signal's handler can still write the snapshot
 * and text dump without allocating. Arming stores the paths, takes a first copy and registers the
 * handler step; each later KeepShownScreen fills the spare copy and publishes its index. The
 * handler reads the published copy and sends it through a small PNG encoder of its own. Disarming
 * comes before the ordinary end writes the same files.
 */
#include "pc/program/signal_end_files.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

#include "pc/ending_signals.h"
#include "pc/host_process.h"
#include "pc/snapshot.h"

namespace pc {

namespace {

constexpr std::size_t kPixelCount = std::size_t(kScreenWidth) * kScreenHeight;
constexpr std::size_t kMostDumpBytes = 8192;  // 25 rows of 80 characters of up to 3 bytes
constexpr std::size_t kMostPathBytes = 4096;
constexpr int kNoCopy = -1;

// Two copies: the program fills the one the handler does not read, then publishes it.
struct KeptScreen {
  std::array<std::uint8_t, kPixelCount> pixels;
  char dump[kMostDumpBytes];
  std::size_t dumpLength;
};
KeptScreen gKept[2];
std::atomic<int> gPublished{kNoCopy};
std::atomic<bool> gHandlerBusy{false};  // once set, the copies no longer change
std::atomic<bool> gArmed{false};
char gSnapshotPath[kMostPathBytes];
char gTextDumpPath[kMostPathBytes];

// A path too long to keep is left out: that file is then written at an ordinary end only.
void CopyPath(const std::string& path, char (&to)[kMostPathBytes]) {
  to[0] = '\0';
  // The terminating NUL must fit too: a path of 4095 bytes is kept, one of 4096 is not.
  if (path.size() < kMostPathBytes) std::memcpy(to, path.c_str(), path.size() + 1);
}

// --- The PNG encoder of the handler: stored (uncompressed) deflate blocks, no allocation.
// zlib's checksums compute on their arguments alone (fixed tables, no state), so the
// handler may call them.

constexpr std::size_t kRowBytes = 1 + std::size_t(kScreenWidth) * 3;  // filter byte, RGB
constexpr std::size_t kRawBytes = kRowBytes * kScreenHeight;
constexpr std::size_t kStoredBlockBytes = 65535;
constexpr std::size_t kBlockCount = (kRawBytes + kStoredBlockBytes - 1) / kStoredBlockBytes;
// The chunk length goes out ahead of the data, so this sum must match what WritePngOf sends: zlib
// header, 5 bytes per block header, the raw rows and the Adler-32.
constexpr std::size_t kIdatBytes = 2 + 5 * kBlockCount + kRawBytes + 4;

// Buffers output and keeps the running checksums. The buffer takes 16 KB of the stack the sink is
// created on, the signal handler's included.
class PngSink {
 public:
  explicit PngSink(int fd) : fd_(fd) {}
  bool Ok() const { return ok_; }
  void Plain(const std::uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      buffer_[used_++] = bytes[i];
      if (used_ == sizeof buffer_) Flush();
    }
  }
  void Checked(const std::uint8_t* bytes, std::size_t n) {
    crc_ = crc32_z(crc_, bytes, n);
    Plain(bytes, n);
  }
  void Word(std::uint32_t value, bool checked) {
    const std::uint8_t bytes[4] = {std::uint8_t(value >> 24), std::uint8_t(value >> 16),
                                   std::uint8_t(value >> 8), std::uint8_t(value)};
    // Chunk lengths and the CRC itself stay out of the CRC, which covers only a chunk's type and
    // data.
    checked ? Checked(bytes, 4) : Plain(bytes, 4);
  }
  void BeginChunk(std::uint32_t length, const char* type) {
    Word(length, false);
    crc_ = crc32_z(0, Z_NULL, 0);
    Checked(reinterpret_cast<const std::uint8_t*>(type), 4);
  }
  void EndChunk() { Word(static_cast<std::uint32_t>(crc_), false); }
  // Raw image bytes into stored deflate blocks, counting them into the Adler-32 sum.
  void Deflated(const std::uint8_t* bytes, std::size_t n) {
    // A row may straddle two blocks: with 100 bytes left in a block, a longer row gives it 100 and
    // the next turn opens a block for the rest. Callers pass kRawBytes in all; beyond that the
    // length would be 0 and the loop would not end.
    while (n > 0) {
      if (blockLeft_ == 0) {
        const std::size_t length = std::min(kStoredBlockBytes, rawLeft_);
        // The block that takes all remaining bytes is marked as the last. Its length follows low
        // byte first, then its complement: 65535 gives FF FF 00 00.
        const std::uint8_t header[5] = {std::uint8_t(length == rawLeft_ ? 1 : 0),
                                        std::uint8_t(length), std::uint8_t(length >> 8),
                                        std::uint8_t(~length), std::uint8_t(~length >> 8)};
        Checked(header, 5);
        blockLeft_ = length;
      }
      const std::size_t part = std::min(n, blockLeft_);
      adler_ = adler32_z(adler_, bytes, part);
      Checked(bytes, part);
      bytes += part, n -= part, blockLeft_ -= part, rawLeft_ -= part;
    }
  }
  std::uint32_t Adler() const { return static_cast<std::uint32_t>(adler_); }
  void Flush() {
    // After one failed write the rest is dropped, and Ok() stays false.
    ok_ = ok_ && WriteWhole(fd_, {reinterpret_cast<const char*>(buffer_), used_});
    used_ = 0;
  }

 private:
  int fd_;
  bool ok_ = true;
  std::uint8_t buffer_[16384];
  std::size_t used_ = 0;
  uLong crc_ = 0;
  std::size_t blockLeft_ = 0;
  std::size_t rawLeft_ = kRawBytes;
  uLong adler_ = adler32_z(0, Z_NULL, 0);
};

bool WritePngOf(const KeptScreen& kept, int fd) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PngSink sink(fd);
  sink.Plain(kSignature, sizeof kSignature);
  sink.BeginChunk(13, "IHDR");
  sink.Word(kScreenWidth, true);
  sink.Word(kScreenHeight, true);
  const std::uint8_t format[5] = {8, 2, 0, 0, 0};  // 8-bit RGB, deflate, no filter, no interlace
  sink.Checked(format, sizeof format);
  sink.EndChunk();
  sink.BeginChunk(static_cast<std::uint32_t>(kIdatBytes), "IDAT");
  const std::uint8_t zlibHeader[2] = {0x78, 0x01};
  sink.Checked(zlibHeader, 2);
  std::uint8_t row[kRowBytes];
  // Filter type 0 serves for all rows, since the colours are written from row[1] on.
  row[0] = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    EgaRgb(&kept.pixels[std::size_t(y) * kScreenWidth], kScreenWidth, &row[1]);
    sink.Deflated(row, kRowBytes);
  }
  sink.Word(sink.Adler(), true);
  sink.EndChunk();
  sink.BeginChunk(0, "IEND");
  sink.EndChunk();
  // Ok() counts only once the buffered tail has been written.
  sink.Flush();
  return sink.Ok();
}

int OpenForWriting(const char* path) {
  return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

// Async-signal-safe: atomics, open(), write(), close() and the checksums, on data kept aside.
void WriteFilesOnSignal() {
  // The exchange lets just one call through, and none after disarming.
  if (!gArmed.exchange(false)) return;
  // Set before the index is read, so that a KeepShownScreen starting later leaves both copies
  // alone.
  gHandlerBusy.store(true);
  const int slot = gPublished.load();
  if (slot == kNoCopy) return;
  const KeptScreen& kept = gKept[slot];
  if (gSnapshotPath[0] != '\0') {
    if (int fd = OpenForWriting(gSnapshotPath); fd >= 0) {
      WritePngOf(kept, fd);
      close(fd);
    }
  }
  if (gTextDumpPath[0] != '\0') {
    if (int fd = OpenForWriting(gTextDumpPath); fd >= 0) {
      WriteWhole(fd, {kept.dump, kept.dumpLength});
      close(fd);
    }
  }
}

}  // namespace

void ArmSignalEndFiles(const Settings& settings, const Screen& screen) {
  CopyPath(settings.snapshotPath, gSnapshotPath);
  CopyPath(settings.textDumpPath, gTextDumpPath);
  if (gSnapshotPath[0] == '\0' && gTextDumpPath[0] == '\0') return;
  // KeepShownScreen does nothing unless armed, so this comes first; the step is added last, when a
  // copy is ready.
  gArmed.store(true);
  KeepShownScreen(screen);
  AddSignalEndStep(WriteFilesOnSignal);
}

void KeepShownScreen(const Screen& screen) {
  if (!gArmed.load() || gHandlerBusy.load()) return;
  // With nothing published (-1) or slot 1 published, slot 0 is filled; with slot 0 published, slot
  // 1.
  const int slot = gPublished.load() == 0 ? 1 : 0;
  KeptScreen& kept = gKept[slot];
  std::memcpy(kept.pixels.data(), screen.PagePixels(screen.VisualPage()), kPixelCount);
  const std::string dump = TextDump(screen);
  kept.dumpLength = std::min(dump.size(), sizeof kept.dump);
  std::memcpy(kept.dump, dump.data(), kept.dumpLength);
  // Published only when complete: a signal during the copying still finds the previous screen
  // whole.
  gPublished.store(slot);
}

void DisarmSignalEndFiles() {
  gArmed.store(false);
  RemoveSignalEndStep(WriteFilesOnSignal);
}

// Needs no arming at the time of the call, only a copy published earlier; without one it returns
// false and writes nothing. The descriptor stays open for the caller.
bool WriteKeptPng(int fd) {
  const int slot = gPublished.load();
  return slot != kNoCopy && WritePngOf(gKept[slot], fd);
}

}  // namespace pc
