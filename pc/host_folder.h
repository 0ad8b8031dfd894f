// Reading the names in a host folder straight from the kernel's directory records, with no
// allocation per entry: the name lookups read a whole folder to find one name.
#pragma once

#include <cstddef>
#include <string_view>

namespace pc {

class HostFolderReader {
 public:
  // Opens the folder; Error() tells why when it could not be opened.
  explicit HostFolderReader(const char* folder);
  ~HostFolderReader();
  HostFolderReader(const HostFolderReader&) = delete;
  HostFolderReader& operator=(const HostFolderReader&) = delete;

  // The next entry but "." and "..": its name (valid until the next call) and its d_type
  // (DT_UNKNOWN where the file system does not tell). False at the end or on a failure.
  bool Next(std::string_view& name, unsigned char& type);
  // The errno of the failure to open or read the folder; 0 when there was none.
  int Error() const { return error_; }

 private:
  static constexpr std::size_t kBufferSize = 32 * 1024;
  int fd_ = -1;
  int error_ = 0;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  alignas(8) char buffer_[kBufferSize];
};

}  // namespace pc
