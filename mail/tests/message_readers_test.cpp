// The message text reader and the history list.
#include <gtest/gtest.h>

#include <string>

#include "mail/message_readers.h"
#include "pc/error.h"
#include "pc/testing/test_machine.h"

namespace pelk {
namespace {

TEST(QwkMessageTextTest, FiltersTheTextBlocks) {
  pc::testing::TestMachine tm;
  // The drive has no MESSAGES.DAT yet, and a missing file must raise a DOS error rather than give
  // an empty text.
  EXPECT_THROW(ReadQwkMessageText(tm.machine(), 129, 2), pc::DosError);
  std::string text = "HELLO\xE3THERE\xFENOW";
  text.resize(128, ' ');
  // A block is 128 bytes and positions count from 1, so the text after the header block of "H"s
  // starts at 129.
  tm.WriteFile("C:\\PELK\\PELKWORK\\MESSAGES.DAT", std::string(128, 'H') + text);
  // The block count includes the header, so 2 reads one block of text. The byte E3 is dropped and
  // FE becomes a blank: 128 bytes give 127 characters, 14 of text and 113 blanks.
  EXPECT_EQ(ReadQwkMessageText(tm.machine(), 129, 2), "HELLOTHERE NOW" + std::string(113, ' '));
  EXPECT_EQ(ReadQwkMessageText(tm.machine(), 129, 1), "");
  EXPECT_EQ(ReadQwkMessageText(tm.machine(), 129, 9).size(), 127u);  // what the file holds
  EXPECT_EQ(ReadQwkMessageText(tm.machine(), -5, 2), "");
}

// Position and length are rounded as record counts are: an exact half goes to the even number.
TEST(QwkMessageTextTest, RoundsPositionAndLengthHalvesToEven) {
  pc::testing::TestMachine tm;
  tm.WriteFile("C:\\PELK\\PELKWORK\\MESSAGES.DAT", std::string(128, 'H') + "ABCDEFGHIJ");
  // "A" stands at 129. Position 130.5 goes to 130 and length 2.5 to 2, giving "BC"; rounding
  // halves up would give "CDE". The next case goes up instead: 131.5 to 132 and 3.5 to 4.
  EXPECT_EQ(ReadQwkMessageText(tm.machine(), 130.5, 1 + 2.5 / 128), "BC");
  EXPECT_EQ(ReadQwkMessageText(tm.machine(), 131.5, 1 + 3.5 / 128), "DEFG");
  EXPECT_EQ(ReadQwkMessageText(tm.machine(), 129, 1 + 0.5 / 128), "");
}

// Ten bytes: the name padded to eight, then the count as 16 bits, low byte first, so -1 is stored
// as FF FF.
std::string HistoryRecord(std::string name, int count) {
  name.resize(8, ' ');
  return name + static_cast<char>(count & 0xFF) + static_cast<char>((count >> 8) & 0xFF);
}

// The 25-byte field at offset 85 ends in five small "f"s, which shows whether a listing line cuts
// it to 20. The last byte is the flag that hides the record when it is "Y".
std::string HstRecord(std::string tag, char flag) {
  std::string record(111, '.');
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
  // Slots past the last entry hold "*", here up to slot 1000 of an empty list.
  EXPECT_EQ(state.PickerList.Lines[1000], "*");

  // GAME1 says 2 but its file holds three records, and the third is still listed: the count only
  // has to be positive. GAME2 has a file with a visible record, so only its zero count keeps it
  // out.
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
  // The number is the record's place in its file, so the hidden second record still counts.
  EXPECT_EQ(state.PickerList.RecNos[2], 3);
  EXPECT_EQ(state.PickerList.Lines[3].substr(0, 8), "oneAAAAA");
  EXPECT_EQ(state.PickerList.Lines[4], "*");
  // Passing over an entry must not create its file.
  EXPECT_FALSE(tm.Exists("C:\\PELK\\GAME3.HST"));
}

// Record numbers are 16-bit: a history file with more records than that is refused with a
// message that names it, rather than listed from a record in its middle.
TEST(HistoryListTest, FilesOfMoreThan32767RecordsAreRefused) {
  struct Case {
    const char* label;
    std::int64_t historyRecords;
    std::int64_t hstRecords;
    const char* named;
  };
  for (const Case& c : {Case{"HISTORY.DAT", 32768, 1, "\\PELK\\HISTORY.DAT"},
                        Case{"HST", 1, 32768, "\\PELK\\GAME1.HST"},
                        Case{"HST of 32767.5 records", 1, -1, "\\PELK\\GAME1.HST"}}) {
    SCOPED_TRACE(c.label);
    pc::testing::TestMachine tm;
    PelkMainState state(tm.machine());
    std::string history;
    for (std::int64_t n = 0; n < c.historyRecords; ++n) history += HistoryRecord("GAME1", 1);
    tm.WriteFile("C:\\PELK\\HISTORY.DAT", history);
    std::string hst;
    for (std::int64_t n = 0; n < (c.hstRecords < 0 ? 32767 : c.hstRecords); ++n) hst += HstRecord("old", 'N');
    // 56 of 111 bytes round up to a whole record, making 32768.
    if (c.hstRecords < 0) hst += std::string(56, 'x');  // a fragment of more than half a record
    tm.WriteFile("C:\\PELK\\GAME1.HST", hst);
    try {
      LoadHistoryList(state);
      ADD_FAILURE() << "listed " << state.PickerList.Count << " lines";
    } catch (const pc::DosError& error) {
      EXPECT_EQ(error.Code(), pc::ErrorCode::BadRecordNumber);
      EXPECT_NE(error.Detail().find(c.named), std::string::npos) << error.what();
      EXPECT_NE(error.Detail().find("more than 32767 records"), std::string::npos) << error.what();
    }
  }
  // 32767 records are listed from the last.
  pc::testing::TestMachine tm;
  PelkMainState state(tm.machine());
  tm.WriteFile("C:\\PELK\\HISTORY.DAT", HistoryRecord("GAME1", 1));
  std::string hst;
  for (int n = 0; n < 32766; ++n) hst += HstRecord("old", 'N');
  tm.WriteFile("C:\\PELK\\GAME1.HST", hst + HstRecord("new", 'N'));
  LoadHistoryList(state);
  // The list stops at 1000 lines, so only the newest records of the file appear.
  EXPECT_EQ(state.PickerList.Count, 1000);
  EXPECT_EQ(state.PickerList.Lines[1].substr(0, 3), "new");
  EXPECT_EQ(state.PickerList.RecNos[1], 32767);
}

}  // namespace
}  // namespace pelk
