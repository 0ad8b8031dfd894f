// Shared pieces of the configuration store tests: a machine with PELKMAIN's state and a
// configuration file written from records.
#pragma once

#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/pelkmain_state.h"
#include "pc/testing/test_machine.h"

namespace pelk::testing {

struct ConfigFixtureMachine {
  pc::testing::TestMachine tm;
  PelkMainState state{tm.machine()};

  void WriteConfig(const std::vector<ConfigRecord>& records) {
    std::string bytes;
    for (const ConfigRecord& record : records) bytes += record.ToBytes();
    tm.WriteFile(kConfigFilePath, bytes);
  }
  std::string Config() const { return tm.ReadFile(kConfigFilePath); }
};

inline ConfigRecord Rec(char kind, std::string_view data) { return ConfigRecord::Make(kind, data); }

}  // namespace pelk::testing
