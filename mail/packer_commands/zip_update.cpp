/*
 * Builds a new ZIP packet from an old one held in memory plus files read from disk. All input is
 * read and checked before the output is created. Then the old members are walked in directory
 * order, each copied or replaced, and the files not yet placed follow. Member data goes out
 * through one buffered writer whose running length supplies every offset, while the directory
 * entries gather in a string that can only be written after the last member. A packet that fails
 * at any later point is deleted.
 */
#include "mail/packer_commands/zip_update.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <libdeflate.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

#include "mail/packer_commands/zip_directory.h"
#include "pc/host_process.h"

namespace pelk::packer {

namespace {

// zip's default level.
constexpr int kDeflateLevel = 6;
// The largest member count and offset an end record holds without ZIP64.
constexpr std::size_t kMostMembers = 0xFFFE;
constexpr std::uint64_t kLargestOffset = 0xFFFFFFFE;
// Tested after an append, so the buffer can pass this size: a 5 MiB member goes out in a single
// flush.
constexpr std::size_t kFlushAt = 1 << 20;

// A file to add, read whole.
struct NewMember {
  std::string name;
  std::string bytes;
  struct stat info {};
};

// Deflates the bytes at zip's default level; nothing when deflate fails. The file is held
// whole already, so the whole-buffer compressor serves, at about twice zlib's speed.
std::optional<std::string> Deflated(const std::string& bytes) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(kDeflateLevel);
  if (!compressor) return std::nullopt;
  // Sized to the compressor's worst case, so data that does not shrink still fits.
  std::string out(libdeflate_deflate_compress_bound(compressor, bytes.size()), '\0');
  const std::size_t length =
      libdeflate_deflate_compress(compressor, bytes.data(), bytes.size(), out.data(), out.size());
  libdeflate_free_compressor(compressor);
  if (length == 0) return std::nullopt;
  out.resize(length);
  return out;
}

// Appends to the new packet through a buffer, keeping count of its length.
class PacketWriter {
 public:
  explicit PacketWriter(int fd) : fd_(fd) {}
  // The length counts bytes still in the buffer, so it is the file offset of the next byte whether
  // or not a flush has happened.
  void Put(std::string_view bytes) {
    buffer_ += bytes;
    length_ += bytes.size();
    if (buffer_.size() >= kFlushAt) Flush();
  }
  // A failure sticks: later calls write nothing, drop what was buffered and return false, and the
  // first error is kept. Put can therefore ignore the result, and the caller checks once at the
  // end.
  bool Flush() {
    if (ok_ && !pc::WriteWhole(fd_, buffer_)) {
      ok_ = false;
      error_ = errno != 0 ? errno : EIO;
    }
    buffer_.clear();
    return ok_;
  }
  std::uint64_t Length() const { return length_; }
  int Error() const { return error_; }

 private:
  int fd_;
  std::string buffer_;
  std::uint64_t length_ = 0;
  bool ok_ = true;
  int error_ = 0;
};

// Writes a new member at the writer's end; returns its directory entry.
std::optional<std::string> PutNewMember(PacketWriter& writer, const NewMember& file) {
  ZipEntry entry;
  entry.name = file.name;
  entry.size = static_cast<std::uint32_t>(file.bytes.size());
  entry.crc = libdeflate_crc32(0, file.bytes.data(), file.bytes.size());
  DosDateTimeOf(file.info.st_mtim.tv_sec, entry.date, entry.time);
  // The Unix mode goes in the top half, where KindOfMember looks for it: a regular file with mode
  // 0644 is 0x81A4 and gives 0x81A40000.
  entry.externalAttributes = static_cast<std::uint32_t>(file.info.st_mode & 0xFFFF) << 16;
  // Must be taken before the header is put, since Put moves the length on.
  entry.localOffset = static_cast<std::uint32_t>(writer.Length());
  const std::optional<std::string> deflated = Deflated(file.bytes);
  if (!deflated) return std::nullopt;
  // Equal sizes count as stored. An empty file is stored too, as its deflate stream still takes
  // some bytes.
  const bool stored = deflated->size() >= file.bytes.size();
  entry.method = stored ? kStoredMethod : kDeflatedMethod;
  entry.compressedSize = static_cast<std::uint32_t>(stored ? file.bytes.size() : deflated->size());
  writer.Put(LocalHeaderOf(entry));
  writer.Put(stored ? file.bytes : *deflated);
  return DirectoryEntryOf(entry);
}

// Reads the file whole; false with a reason when it cannot be read.
bool ReadNewMember(const std::filesystem::path& path, NewMember& file, std::string& reason) {
  file.name = path.filename().string();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Asked of the open descriptor, so the size, mode and time belong to the very file that is read
  // below.
  if (fd < 0 || fstat(fd, &file.info) != 0 || !S_ISREG(file.info.st_mode)) {
    reason = "cannot read " + file.name + ": " + std::strerror(fd < 0 ? errno : EISDIR);
    if (fd >= 0) close(fd);
    return false;
  }
  file.bytes.resize(static_cast<std::size_t>(file.info.st_size));
  std::size_t got = 0;
  while (got < file.bytes.size()) {
    const ssize_t n = read(fd, file.bytes.data() + got, file.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // End of file before the expected size, as when the file shrinks meanwhile, also stops here,
    // and the short count then makes the read fail.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  const int error = errno;
  close(fd);
  if (got != file.bytes.size()) {
    reason = "cannot read " + file.name + ": " + std::strerror(error != 0 ? error : EIO);
    return false;
  }
  return true;
}

}  // namespace

PacketUpdate WritePacketWithFiles(std::string_view bytes,
                                  const std::vector<std::filesystem::path>& files,
                                  const std::filesystem::path& into) {
  std::optional<ZipDirectory> directory;
  if (!bytes.empty()) {
    directory = ReadZipDirectory(bytes);
    if (!directory || !directory->complete) return {PacketUpdate::LeftToZip, ""};
    // Replacing a member where it stands needs one place per name, so a packet that repeats a name
    // is refused.
    std::set<std::string> names;
    for (const ZipEntry& entry : directory->entries)
      if (!names.insert(entry.name).second) return {PacketUpdate::LeftToZip, ""};
  }
  std::vector<NewMember> added(files.size());
  // Files from different folders can share a bare name: a/x.txt and b/x.txt would both become
  // x.txt.
  std::set<std::string> addedNames;
  std::uintmax_t total = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(files[i], error);
    // Checked before the file is read, so an oversized one is never loaded. A file whose size
    // cannot be had is not counted; ReadNewMember then gives the reason.
    if (!error && (total += size) > kLargestFileTakenInHand) return {PacketUpdate::LeftToZip, ""};
    if (!addedNames.insert(files[i].filename().string()).second)
      return {PacketUpdate::LeftToZip, ""};
    std::string reason;
    if (!ReadNewMember(files[i], added[i], reason)) return {PacketUpdate::FileUnreadable, reason};
  }

  // O_EXCL makes an existing file an error, so the unlink at the end can only remove a file
  // created here.
  const int fd = open(into.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return {PacketUpdate::WriteFailed, std::strerror(errno)};
  PacketWriter writer(fd);
  std::string central;
  std::size_t count = 0;
  std::vector<bool> placed(added.size(), false);
  auto putNew = [&](std::size_t i) {
    const std::optional<std::string> entry = PutNewMember(writer, added[i]);
    placed[i] = true;
    ++count;
    if (!entry) return false;
    central += *entry;
    return true;
  };
  bool ok = true;
  if (directory) {
    for (const ZipEntry& entry : directory->entries) {
      std::size_t match = 0;
      while (match < added.size() && added[match].name != entry.name) ++match;
      if (match < added.size()) {
        // After one failure no further file is compressed, because the result is already to be
        // thrown away.
        ok = ok && putNew(match);
        continue;
      }
      // The offset must be taken before the member is put. One cut to 32 bits here never survives,
      // as the directory offset is then past the limit too.
      central += MovedDirectoryEntry(entry, static_cast<std::uint32_t>(writer.Length()));
      // The whole span is copied as raw bytes, local header included, with nothing inflated or
      // compressed again.
      writer.Put(bytes.substr(entry.localOffset, entry.spanEnd - entry.localOffset));
      ++count;
    }
  }
  for (std::size_t i = 0; i < added.size(); ++i)
    if (!placed[i]) ok = ok && putNew(i);
  const std::uint64_t directoryOffset = writer.Length();
  // 65534 members still fit; 65535 is the value that marks a ZIP64 packet.
  const bool fits = count <= kMostMembers && directoryOffset + central.size() <= kLargestOffset;
  if (ok && fits) {
    writer.Put(central);
    writer.Put(EndRecordOf(count, static_cast<std::uint32_t>(directoryOffset),
                           static_cast<std::uint32_t>(central.size()),
                           directory ? std::string_view(directory->endRecord) : std::string_view()));
  }
  const bool flushed = writer.Flush();
  // Some file systems report a failed write only at close, and errno is saved before unlink can
  // change it.
  const int closeError = close(fd) != 0 ? errno : 0;
  PacketUpdate update;
  if (!ok || !fits) update = {PacketUpdate::LeftToZip, ""};
  else if (!flushed) update = {PacketUpdate::WriteFailed, std::strerror(writer.Error())};
  else if (closeError != 0) update = {PacketUpdate::WriteFailed, std::strerror(closeError)};
  if (update.result != PacketUpdate::Written) unlink(into.c_str());
  return update;
}

}  // namespace pelk::packer
