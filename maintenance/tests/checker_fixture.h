// A laid-out installation that the checker passes, with the means to spoil it one piece at
// a time and to read the report back from the text screen.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_file.h"
#include "maintenance/run_config_check.h"
#include "pc/testing/test_machine.h"

namespace pelk::maintenance::testing {

inline pc::testing::TestMachine::Options TextScreenOptions() {
  pc::testing::TestMachine::Options options;
  options.screen = pc::ProgramScreen::Text;
  options.keys = "{ENTER}";
  return options;
}

inline std::string Padded(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// One configuration record as file bytes.
inline std::string Record(char kind, std::string_view data) { return ConfigRecord::Make(kind, data).ToBytes(); }

class CheckerTest : public ::testing::Test {
 protected:
  CheckerTest() : tm_(TextScreenOptions()) {}

  // Folders, faces, packing list and a configuration that passes every check.
  void LayOutGoodInstallation() {
    for (std::string_view folder : {"C:\\PELK\\DOWNLOAD", "C:\\PELK\\UPLOAD", "C:\\PELK\\FACES", "C:\\PELK\\GAMES"})
      tm_.MakeFolder(folder);
    tm_.WriteFile("C:\\PELK\\FACES\\NPY.FCE", "y");
    tm_.WriteFile("C:\\PELK\\FACES\\NPH.FCE", "h");
    tm_.WriteFile("C:\\PELK\\README.TXT", "r");
    tm_.WriteFile("C:\\PELK\\PACKLIST.DOC", "PACKING LIST\r\n\r\n    PELK-CFG.DAT\r\n    README.TXT\r\n");
    records_ = {
        Record('A', "JOHN SMITH"),
        Record('B', "NJOHN SMITH"),
        Record('L', "C:\\PELK\\DOWNLOAD\\"),
        Record('M', "C:\\PELK\\UPLOAD\\"),
        Record('P', "C:\\PELK\\FACES\\"),
        Record('Q', "C:\\PELK\\GAMES\\"),
    };
  }
  void Add(char kind, std::string_view data) { records_.push_back(Record(kind, data)); }
  void WriteConfig(std::string_view tail = {}) {
    std::string bytes;
    for (const std::string& record : records_) bytes += record;
    tm_.WriteFile("C:\\PELK\\PELK-CFG.DAT", bytes + std::string(tail));
  }

  // Writes the configuration and runs the checker to its end.
  void RunCheck() {
    WriteConfig();
    RunConfigCheck(tm_.machine());
  }

  // The first row that holds the text (0 when none does).
  int Find(std::string_view text) const {
    for (int row = 1; row <= pc::kTextRows; ++row)
      if (tm_.Row(row).find(text) != std::string::npos) return row;
    return 0;
  }
  int PleaseWaitRow() const { return Find("Please wait a moment, beginning search."); }
  // The top of the closing box: the row above its text.
  int ClosingBoxRow() const { return Find("PELK Config check complete") - 1; }

  // The rows between the "Please wait" line with its empty line and the empty line before
  // the verdict, trimmed.
  std::vector<std::string> Problems() const {
    std::vector<std::string> lines;
    const int first = PleaseWaitRow() + 2, last = ClosingBoxRow() - 1;
    EXPECT_GT(first, 2);
    EXPECT_GT(last, 2);
    for (int row = first; row <= last; ++row) lines.push_back(tm_.RowTrimmed(row));
    if (!lines.empty() && lines.back() == "No errors detected.") lines.pop_back();
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  bool NoErrorsDetected() const { return Find("No errors detected.") != 0; }
  int ColourOfRow(int row) const { return tm_.CellAt(row, 1).fg; }

  pc::testing::TestMachine tm_;
  std::vector<std::string> records_;
};

}  // namespace pelk::maintenance::testing
