// Shared helpers of the mail handler's tests.
#pragma once

#include <string>
#include <vector>

#include "config/config_file.h"
#include "pc/testing/test_machine.h"

namespace pelk::testing {

// Writes the configuration file from whole records.
inline void WriteConfig(pc::testing::TestMachine& tm, const std::vector<ConfigRecord>& records) {
  std::string bytes;
  for (const ConfigRecord& record : records) bytes += record.ToBytes();
  tm.WriteFile("C:\\PELK\\PELK-CFG.DAT", bytes);
}

// A BBS entry: flag, id (8), format (10), conference (3), packer (8), unpacker (8).
inline ConfigRecord BbsRecord(char kind, std::string id, std::string conference,
                              std::string packer = "QPACK", std::string unpacker = "QUNPACK",
                              char flag = 'N', std::string format = "QWK") {
  auto fit = [](std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
  };
  return ConfigRecord::Make(kind, std::string(1, flag) + fit(id, 8) + fit(format, 10) +
                                      fit(conference, 3) + fit(packer, 8) + fit(unpacker, 8));
}

}  // namespace pelk::testing
