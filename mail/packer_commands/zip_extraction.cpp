#include "mail/packer_commands/zip_extraction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "pc/host_process.h"

namespace pelk::packer {

namespace {

constexpr std::uint16_t kEncryptedFlags = 0x0001 | 0x0040;  // traditional and strong
// The ZIP version a stored or deflated member needs at most (2.0, in the low byte); unzip
// skips a member that needs a version newer than its own.
constexpr std::uint16_t kMostVersionNeeded = 20;
constexpr int kRawDeflateWindow = -15;
constexpr std::size_t kChunk = 256 * 1024;

// The name after its last folder, as -j takes it.
std::string_view BareName(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// A name unzip writes as it stands: printable ASCII with no backslash (unzip takes one for a
// folder in packets made under DOS, and translates other bytes from the DOS code page) and
// no semicolon (unzip drops a version number after one, as in "A.MSG;1").
bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name)
    if (c < 0x20 || c > 0x7E || c == '\\' || c == ';') return false;
  return true;
}

bool IsTakenInHand(const ZipDirectory& directory) {
  if (!directory.complete) return false;
  for (const ZipEntry& entry : directory.entries) {
    if ((entry.flags & kEncryptedFlags) != 0 || !IsPlainName(BareName(entry.name))) return false;
    // unzip ends a name at a NUL, in a folder's name too.
    if (entry.name.find('\0') != std::string::npos) return false;
    if ((entry.needed & 0xFF) > kMostVersionNeeded) return false;
    if (entry.method == kStoredMethod && entry.compressedSize != entry.size) return false;
    if (entry.method != kStoredMethod && entry.method != kDeflatedMethod) return false;
  }
  return true;
}

enum class Written { Whole, Damaged, Failed };

// Writes the member's data, inflated when deflated, checking its length and CRC.
Written WriteMemberData(int fd, std::string_view data, const ZipEntry& entry) {
  uLong crc = crc32(0, Z_NULL, 0);
  std::size_t length = 0;
  if (entry.method == kStoredMethod) {
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), data.size());
    length = data.size();
    if (!pc::WriteWhole(fd, data)) return Written::Failed;
  } else {
    z_stream stream{};
    if (inflateInit2(&stream, kRawDeflateWindow) != Z_OK) return Written::Damaged;
    std::vector<unsigned char> out(kChunk);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    while (status == Z_OK) {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      status = inflate(&stream, Z_NO_FLUSH);
      const std::size_t produced = out.size() - stream.avail_out;
      crc = crc32_z(crc, out.data(), produced);
      length += produced;
      if (length > entry.size) {  // more than the directory says: stop before it fills the disk
        inflateEnd(&stream);
        return Written::Damaged;
      }
      if (!pc::WriteWhole(fd, {reinterpret_cast<const char*>(out.data()), produced})) {
        inflateEnd(&stream);
        return Written::Failed;
      }
      if (status == Z_OK && produced == 0 && stream.avail_in == 0) break;  // data cut short
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return Written::Damaged;
  }
  return length == entry.size && crc == entry.crc ? Written::Whole : Written::Damaged;
}

}  // namespace

Extraction ExtractMembers(std::string_view bytes, const ZipDirectory& directory,
                          const std::filesystem::path& folder, std::string& failure) {
  if (!IsTakenInHand(directory)) return Extraction::LeftToUnzip;
  std::set<std::string> written;
  auto forget = [&] {
    for (const std::string& name : written) unlink((folder / name).c_str());
  };
  for (const ZipEntry& entry : directory.entries) {
    const std::string name(BareName(entry.name));
    const int fd = open((folder / name).c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      failure = name + ": " + std::strerror(errno);
      return Extraction::WriteFailed;
    }
    written.insert(name);
    errno = 0;
    Written result = WriteMemberData(fd, bytes.substr(entry.dataOffset, entry.compressedSize), entry);
    int error = errno;
    if (result == Written::Whole) {
      const timespec modified = {HostTimeOf(entry.date, entry.time), 0};
      const timespec times[2] = {modified, modified};
      futimens(fd, times);
    }
    if (close(fd) != 0 && result == Written::Whole) {
      result = Written::Failed;
      error = errno;
    }
    if (result == Written::Damaged) {
      forget();
      return Extraction::LeftToUnzip;
    }
    if (result == Written::Failed) {
      failure = name + ": " + std::strerror(error != 0 ? error : EIO);
      return Extraction::WriteFailed;
    }
  }
  return Extraction::Done;
}

}  // namespace pelk::packer
