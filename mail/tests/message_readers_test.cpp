// The message text reader and the history list.
#include <gtest/gtest.h>

#include <string>

#include "mail/message_readers.h"
#include "pc/error.h"
#include "pc/testing/test_machine.h"

namespace pelk {
namespace {

// Writes binary files to a temporary drive and checks what the two readers make of them. The text
// reader takes a start position counted from 1 and a block count that includes the header, drops
// \xE3 bytes and turns \xFE into a space. The history test loads the list twice into one state,
// first with no files, and compares its slots, which start at 1.
TEST(QwkMessageTextTest, FiltersTheTextBlocks) {
  pc::testing::TestMachine tm;
  EXPECT_THROW(ReadQwkMessageText(tm.machine(), 129, 2), pc::DosError);
  std::string text = "HELLO\xE3THERE\xFENOW";
  text.resize(128, ' ');
  tm.WriteFile("C:\\PELK\\PELKWORK\\MESSAGES.DAT", std::string(128, 'H') + text);
  EXPECT_EQ(ReadQwkMessageText(tm.machine(), 129, 2), "HELLOTHERE NOW" + std::string(113, ' '));
  EXPECT_EQ(ReadQwkMessageText(tm.machine(), 129, 1), "");
  EXPECT_EQ(ReadQwkMessageText(tm.machine(), 129, 9).size(), 127u);  // what the file holds
  EXPECT_EQ(ReadQwkMessageText(tm.machine(), -5, 2), "");
}

// The count goes in low byte first, so -1 becomes FF FF; a name over 8 characters is cut.
std::string HistoryRecord(std::string name, int count) {
  name.resize(8, ' ');
  return name + static_cast<char>(count & 0xFF) + static_cast<char>((count >> 8) & 0xFF);
}

std::string HstRecord(std::string tag, char flag) {
  std::string record(111, '.');
  // Short tags are filled up with A to 8 characters.
  record.replace(0, 8, (tag + "AAAAAAAA").substr(0, 8));
  record.replace(29, 3, "333");
  record.replace(32, 25, std::string(25, 'L'));
  record.replace(85, 25, std::string(20, 'F') + "fffff");
  record[110] = flag;
  return record;
}

TEST(HistoryListTest, NewestFirstSkippingHiddenEntriesAndBadNames) {
  pc::testing::TestMachine tm;
  PelkMainState state(tm.machine());
  LoadHistoryList(state);
  EXPECT_EQ(state.PickerList.Count, 0);
  EXPECT_EQ(state.PickerList.Lines[1000], "*");

  // GAME2 has a history record but a count of 0, and ..\X is no file name, so neither adds a line.
  tm.WriteFile("C:\\PELK\\HISTORY.DAT", HistoryRecord("GAME1", 2) + HistoryRecord("GAME2", 0) +
                                             HistoryRecord("..\\X", 5) + HistoryRecord("GAME3", -1) +
                                             HistoryRecord("GAME4", 1));
  tm.WriteFile("C:\\PELK\\GAME1.HST", HstRecord("one", 'N') + HstRecord("two", 'Y') + HstRecord("thr", 'N'));
  tm.WriteFile("C:\\PELK\\GAME2.HST", HstRecord("no", 'N'));
  tm.WriteFile("C:\\PELK\\GAME4.HST", HstRecord("four", 'N'));
  LoadHistoryList(state);
  ASSERT_EQ(state.PickerList.Count, 3);
  EXPECT_EQ(state.PickerList.Lines[1], "fourAAAA 333 GAME4    " + std::string(20, 'F') + " " +
                                           std::string(25, 'L'));
  EXPECT_EQ(state.PickerList.Lines[1].size(), 68u);
  EXPECT_EQ(state.PickerList.Lines[2].substr(0, 8), "thrAAAAA");
  // The number is the place in GAME1.HST, with the hidden record 2 counted.
  EXPECT_EQ(state.PickerList.RecNos[2], 3);
  EXPECT_EQ(state.PickerList.Lines[3].substr(0, 8), "oneAAAAA");
  EXPECT_EQ(state.PickerList.Lines[4], "*");
  EXPECT_FALSE(tm.Exists("C:\\PELK\\GAME3.HST"));
}

}  // namespace
}  // namespace pelk
