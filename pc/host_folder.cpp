/*
 * Lists a host folder through getdents64, each Next taking one entry from the block in buffer_ and
 * refilling it when used up; a failure leaves its errno in error_.
 */
#include "pc/host_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pc {

HostFolderReader::HostFolderReader(const char* folder) {
  fd_ = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) error_ = errno;
}

HostFolderReader::~HostFolderReader() {
  if (fd_ >= 0) close(fd_);
}

bool HostFolderReader::Next(std::string_view& name, unsigned char& type) {
  if (fd_ < 0) return false;
  for (;;) {
    if (pos_ >= size_) {
      ssize_t got;
      do {
        got = getdents64(fd_, buffer_, kBufferSize);
      } while (got < 0 && errno == EINTR);
      if (got < 0) error_ = errno;
      if (got <= 0) {
        // Later calls then return false at once, and the destructor does not close the descriptor
        // again.
        close(fd_);
        fd_ = -1;
        return false;
      }
      size_ = static_cast<std::size_t>(got);
      pos_ = 0;
    }
    const auto* record = reinterpret_cast<const dirent64*>(buffer_ + pos_);
    pos_ += record->d_reclen;
    // The name points into buffer_, so a later Next that refills the block overwrites it.
    name = std::string_view(record->d_name, std::strlen(record->d_name));
    if (name == "." || name == "..") continue;
    type = record->d_type;
    return true;
  }
}

}  // namespace pc
