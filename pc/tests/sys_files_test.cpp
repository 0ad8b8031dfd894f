// Open files: record files (created when missing, zeros past the end, gaps zero-filled),
// text line ends, binary files, deletion, and closing every open file.
#include <gtest/gtest.h>

#include <vector>

#include "pc/testing/dos_error_code.h"
#include "pc/testing/test_machine.h"

namespace pc {
namespace {

using testing::CodeOf;

// The tests open record, text and binary files by DOS name through the machine's file layer and
// compare the resulting bytes using tm_.ReadFile, in places while the file is still open. Refusals
// are thrown, and CodeOf turns each into an error code to compare. Names without a leading
// backslash are taken from C:\PELK, and case does not matter, so "in.txt" reaches C:\PELK\IN.TXT.
class FilesTest : public ::testing::Test {
 protected:
  FileSystem& files() { return tm_->files; }
  testing::TestMachine tm_;
};

TEST_F(FilesTest, RecordFileIsCreatedReadsZerosPastItsEndAndFillsGaps) {
  RecordFile file(files(), "\\PELK\\new.dat", 4);
  EXPECT_TRUE(tm_.Exists("C:\\PELK\\new.dat"));
  EXPECT_EQ(file.Length(), 0u);
  EXPECT_EQ(file.ReadText(3), std::string(4, '\0'));

  // Records count from 1, so record 3 covers bytes 8 to 11. The gap before it is filled with
  // zeros, but the text itself is padded with spaces.
  file.WriteText(3, "ab");
  EXPECT_EQ(file.Length(), 12u);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\new.dat"), std::string(8, '\0') + "ab  ");

  const std::uint8_t two[] = {'x', 'y'};
  // Record 5 starts at byte 16; its two missing bytes become zeros, not the spaces WriteText would
  // add.
  file.Write(5, two);  // a short record still ends the file on a whole record
  EXPECT_EQ(file.Length(), 20u);
  std::vector<std::uint8_t> part(3);
  // The span may be shorter than the record: only its three bytes are read.
  file.Read(5, part);
  EXPECT_EQ(part, (std::vector<std::uint8_t>{'x', 'y', 0}));
  EXPECT_EQ(file.ReadText(1), std::string(4, '\0'));
  EXPECT_EQ(file.ReadText(3), "ab  ");
  EXPECT_EQ(file.ReadText(6), std::string(4, '\0'));

  EXPECT_EQ(CodeOf([&] { file.ReadText(0); }), ErrorCode::BadRecordNumber);
  // Only the file is created when missing, never its folder.
  EXPECT_EQ(CodeOf([&] { RecordFile(files(), "\\PELK\\NOPE\\X.DAT", 4); }), ErrorCode::PathNotFound);
  EXPECT_EQ(CodeOf([&] { RecordFile(files(), "\\PELK\\PELKWORK", 4); }), ErrorCode::PathFileAccessError);
}

// A write within a record leaves the record's other bytes as the file holds them, and a
// record past the end still makes the file end on a whole record.
TEST_F(FilesTest, WriteWithinARecordChangesOnlyThoseBytes) {
  tm_.WriteFile("C:\\PELK\\R.DAT", "abcdefgh");
  RecordFile file(files(), "\\PELK\\R.DAT", 4);
  const std::uint8_t flag[] = {'Y'};
  // The offset counts from 0 although records count from 1: (2 - 1) * 4 + 3 is byte 7, the "h".
  file.WriteWithin(2, 3, flag);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\R.DAT"), "abcdefgY");
  // This lands on byte 13: zeros fill bytes 8 to 12 before it and 14 and 15 after it, for a length
  // of 16.
  file.WriteWithin(4, 1, flag);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\R.DAT"), "abcdefgY" + std::string(5, '\0') + "Y" +
                                                   std::string(2, '\0'));
  const std::uint8_t two[] = {'x', 'y'};
  // Offset 3 plus two bytes makes 5, which would spill into the next record.
  EXPECT_EQ(CodeOf([&] { file.WriteWithin(1, 3, two); }), ErrorCode::IllegalFunctionCall);
  EXPECT_EQ(CodeOf([&] { file.WriteWithin(1, -1, flag); }), ErrorCode::IllegalFunctionCall);
  EXPECT_EQ(CodeOf([&] { file.WriteWithin(0, 0, flag); }), ErrorCode::BadRecordNumber);
  // The refused writes have not made the file longer.
  EXPECT_EQ(file.Length(), 16u);
  file.WriteWithin(6, 3, flag);  // reaching the record's end, past the file's
  EXPECT_EQ(file.Length(), 24u);
  EXPECT_EQ(file.ReadText(5), std::string(4, '\0'));
  EXPECT_EQ(file.ReadText(6), std::string(3, '\0') + "Y");
}

TEST_F(FilesTest, CloseAllFilesClosesEveryOpenFileAndKeepsItsData) {
  RecordFile records(files(), "\\PELK\\A.DAT", 2);
  TextOutput text(files(), "\\PELK\\B.TXT");
  records.WriteText(1, "hi");
  text.WriteLine("line");
  // The files are closed through the layer, not through their own objects, which stay in scope and
  // must report themselves closed.
  files().CloseAllFiles();
  EXPECT_FALSE(records.IsOpen());
  EXPECT_FALSE(text.IsOpen());
  EXPECT_EQ(CodeOf([&] { records.ReadText(1); }), ErrorCode::BadFileNumber);
  EXPECT_EQ(CodeOf([&] { text.Write("x"); }), ErrorCode::BadFileNumber);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\A.DAT"), "hi");
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\B.TXT"), "line\r\n");
  records.Close();  // harmless once closed
}

TEST_F(FilesTest, TextInputTakesCrCrLfAndLfAsLineEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // The 65535 characters make the CR byte 65536 and the LF the first byte after it. A reader that
  // forgot the CR between chunks would give an extra empty line.
  const std::string longLine(64 * 1024 - 1, 'x');  // its CR LF falls across a read chunk
  // A line end at the very end adds no empty last line, and LF CR is two line ends, not a pair.
  const Case cases[] = {
      {"A\rB\r\nC\nD", {"A", "B", "C", "D"}},
      {"A\r\n", {"A"}},
      {"", {}},
      {"\r\n\r\n", {"", ""}},
      {"A\n\rB\r\r", {"A", "", "B", ""}},
      {longLine + "\r\ny", {longLine, "y"}},
  };
  for (const Case& c : cases) {
    tm_.WriteFile("C:\\PELK\\IN.TXT", c.bytes);
    TextInput input(files(), "in.txt");
    std::vector<std::string> lines;
    while (!input.AtEnd()) lines.push_back(input.ReadLine());
    EXPECT_EQ(lines, c.lines) << c.bytes.substr(0, 20);
    EXPECT_EQ(CodeOf([&] { input.ReadLine(); }), ErrorCode::InputPastEnd);
  }
  EXPECT_EQ(CodeOf([&] { TextInput(files(), "NOPE.TXT"); }), ErrorCode::FileNotFound);
}

TEST_F(FilesTest, TextOutputWritesCrLfAndAppends) {
  {
    TextOutput out(files(), "OUT.TXT");
    out.WriteLine("one");
    // No line end is written here, so the appended "o" continues this line to make "two".
    out.Write("tw");
  }
  {
    TextOutput out(files(), "out.txt", /*append=*/true);
    out.WriteLine("o");
  }
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\OUT.TXT"), "one\r\ntwo\r\n");
}

TEST_F(FilesTest, BinaryFileModes) {
  EXPECT_EQ(CodeOf([&] { BinaryFile(files(), "BIN.DAT", BinaryFile::Mode::Read); }),
            ErrorCode::FileNotFound);
  {
    BinaryFile file(files(), "BIN.DAT", BinaryFile::Mode::ReadWrite);
    const std::uint8_t bytes[] = {1, 2, 3};
    // Offsets count from 0, so the new file holds 0, 0, 1, 2, 3.
    file.Write(2, bytes);
  }
  BinaryFile file(files(), "bin.dat", BinaryFile::Mode::Read);
  std::vector<std::uint8_t> out(8, 9);
  // Only four bytes remain from offset 1, so the count returned is less than the span's eight.
  EXPECT_EQ(file.Read(1, out), 4u);
  EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + 4), (std::vector<std::uint8_t>{0, 1, 2, 3}));
  // Create empties a file that already exists, here the five bytes written above.
  BinaryFile created(files(), "BIN.DAT", BinaryFile::Mode::Create);
  EXPECT_EQ(created.Length(), 0u);
}

TEST_F(FilesTest, DeletesOneFileOrAWildcard) {
  tm_.WriteFile("C:\\PELK\\PELKWORK\\a.msg", "1");
  tm_.WriteFile("C:\\PELK\\PELKWORK\\B.MSG", "22");
  tm_.WriteFile("C:\\PELK\\PELKWORK\\C.DAT", "333");
  // The folder's name matches *.MSG too, to show that the wildcard passes over folders.
  tm_.MakeFolder("C:\\PELK\\PELKWORK\\SUB.MSG");
  EXPECT_EQ(files().FileLength("\\PELK\\PELKWORK\\C.DAT"), 3u);
  files().DeleteFiles("\\PELK\\PELKWORK\\*.MSG");
  EXPECT_FALSE(tm_.Exists("C:\\PELK\\PELKWORK\\a.msg"));
  EXPECT_FALSE(tm_.Exists("C:\\PELK\\PELKWORK\\B.MSG"));
  EXPECT_TRUE(tm_.Exists("C:\\PELK\\PELKWORK\\SUB.MSG"));  // folders are not touched
  // SUB.MSG still matches by name, but with no file left to delete the call fails.
  EXPECT_EQ(CodeOf([&] { files().DeleteFiles("\\PELK\\PELKWORK\\*.MSG"); }), ErrorCode::FileNotFound);
  files().DeleteFiles("pelkwork\\c.dat");
  EXPECT_FALSE(tm_.Exists("C:\\PELK\\PELKWORK\\C.DAT"));
  EXPECT_EQ(CodeOf([&] { files().DeleteFiles("pelkwork\\c.dat"); }), ErrorCode::FileNotFound);
  // A missing folder gives a different code from a folder where nothing matches.
  EXPECT_EQ(CodeOf([&] { files().DeleteFiles("\\NOPE\\*.*"); }), ErrorCode::PathNotFound);
  EXPECT_EQ(CodeOf([&] { files().FileLength("pelkwork"); }), ErrorCode::FileNotFound);
}

}  // namespace
}  // namespace pc
