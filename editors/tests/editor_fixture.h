// A headless machine with the configuration program's shared state and a plain backdrop on
// the clean page, ready to run an editor under a key script; with readers and writers of the
// configuration file as whole 80-byte records.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/config_file.h"
#include "frame/backdrop.h"
#include "frame/tests/frame_fixture.h"

namespace pelk::testing {

constexpr int kBackdropColour = 6;

// Data of a record: text placed at data positions (from 1), blanks elsewhere.
inline std::string Data(const std::vector<std::pair<int, std::string>>& pieces) {
  std::string data(kConfigDataLength, ' ');
  for (const auto& [position, text] : pieces) data.replace(position - 1, text.size(), text);
  return data;
}

// The 80 bytes of a record.
inline std::string Record(char kind, const std::string& data) {
  std::string bytes = std::string(1, kind) + data;
  bytes.resize(kConfigRecordLength, ' ');
  return bytes;
}

class EditorTest : public pelk::testing::FrameTest {
 protected:
  explicit EditorTest(pc::testing::TestMachine::Options options = {}) : FrameTest(options) {}

  void SetUp() override {
    screen().FilledBox(0, 0, 639, 349, kBackdropColour);
    screen().CopyPage(0, kCleanBackdropPage);
  }

  void WriteConfig(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    tm_.WriteFile("\\PELK\\PELK-CFG.DAT", bytes);
  }
  std::vector<std::string> ConfigRecords() const {
    std::vector<std::string> records;
    if (!tm_.Exists("\\PELK\\PELK-CFG.DAT")) return records;
    const std::string bytes = tm_.ReadFile("\\PELK\\PELK-CFG.DAT");
    for (std::size_t at = 0; at < bytes.size(); at += kConfigRecordLength)
      records.push_back(bytes.substr(at, kConfigRecordLength));
    return records;
  }
  // Runs the editor to its end; the script must leave it.
  void RunToEnd(std::string_view keys, const std::function<void()>& editor) {
    EXPECT_FALSE(RunWithKeys(keys, editor)) << "the editor was still running";
  }
  // Runs the editor until the script runs out while it still waits.
  void RunUntilKeysEnd(std::string_view keys, const std::function<void()>& editor) {
    EXPECT_TRUE(RunWithKeys(keys, editor)) << "the editor returned";
  }
  int Beeps() {
    int beeps = 0;
    for (const std::string& sound : tm_.machine().speaker.Log()) beeps += sound == "beep";
    return beeps;
  }
  std::string Text(int row, int column, int width) const { return tm_.Row(row).substr(column - 1, width); }
  int Colour(int row, int column) const { return tm_.CellAt(row, column).fg; }
};

}  // namespace pelk::testing
