// A field of a record's 79 data characters, by its 1-based position and width (shorter
// where the data ends first).
#pragma once

#include <string>
#include <string_view>

namespace pelk::maintenance {

inline std::string DataField(std::string_view data, std::size_t position, std::size_t width) {
  if (position > data.size()) return {};
  return std::string(data.substr(position - 1, width));
}

}  // namespace pelk::maintenance
