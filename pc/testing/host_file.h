// Whole host files, read and written by tests by their host paths (no drive, no DOS name).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pc::testing {

// The bytes of the file; "" when it cannot be read.
std::string ReadHostFile(const std::filesystem::path& path);
// Writes the file anew with the bytes.
void WriteHostFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace pc::testing
