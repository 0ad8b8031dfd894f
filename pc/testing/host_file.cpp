/*
 * Reads and writes whole files in binary mode, so bytes pass unchanged; a file that cannot be
 * opened reads the same as an empty one.
 */
#include "pc/testing/host_file.h"

#include <fstream>
#include <sstream>

namespace pc::testing {

std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  return bytes.str();
}

void WriteHostFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pc::testing
