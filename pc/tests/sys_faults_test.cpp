// The file layer under injected faults, the one-step file replacement, the emptying of a
// folder of every host file, and names with control bytes in error messages.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <span>

#include "pc/fault_injector.h"
#include "pc/folder_files.h"
#include "pc/testing/test_machine.h"

namespace pc {
namespace {

class FaultsTest : public ::testing::Test {
 protected:
  FileSystem& files() { return tm_->files; }
  // Writes a file through the layer: open, write, flush, close; then deletes it.
  void WriteAndDelete() {
    {
      BinaryFile file(files(), "\\PELK\\A.DAT", BinaryFile::Mode::Create);
      const std::uint8_t bytes[] = {'x'};
      file.Write(0, bytes);
      files().CloseAllFiles();
    }
    files().DeleteFiles("\\PELK\\A.DAT");
  }
  testing::TestMachine tm_;
};

TEST_F(FaultsTest, TheKthOperationFailsWithTheErrorChosenAndOnlyIt) {
  std::int64_t operations = 0;
  {
    FaultInjector counter(0, ErrorCode::DiskFull);
    WriteAndDelete();
    operations = counter.Operations();
    EXPECT_FALSE(counter.Fired());
  }
  EXPECT_EQ(operations, 4);  // open, write, flush, delete
  for (ErrorCode code : {ErrorCode::DiskFull, ErrorCode::PermissionDenied, ErrorCode::BadFileName}) {
    for (std::int64_t k = 1; k <= operations; ++k) {
      SCOPED_TRACE(ErrorText(code) + " at " + std::to_string(k));
      FaultInjector injector(k, code);
      try {
        WriteAndDelete();
        ADD_FAILURE() << "no failure";
      } catch (const DosError& error) {
        EXPECT_EQ(error.Code(), code);
        EXPECT_EQ(error.Detail(), "\\PELK\\A.DAT");
      }
      EXPECT_TRUE(injector.Fired());
      // Later operations go through.
      files().CloseAllFiles();
      if (tm_.Exists("C:\\PELK\\A.DAT")) files().DeleteFiles("\\PELK\\A.DAT");
      EXPECT_FALSE(tm_.Exists("C:\\PELK\\A.DAT"));
    }
  }
  // Without an injector nothing fails.
  WriteAndDelete();
}

// Closing all files flushes to disk only the files the program changed since it opened
// them: a file only read costs its open and nothing more.
TEST_F(FaultsTest, ClosingAllFilesFlushesOnlyTheFilesChanged) {
  struct Case {
    const char* what;
    std::function<void()> use;
    std::int64_t operations;  // counted from the open on
  };
  const std::uint8_t bytes[] = {'x'};
  const Case cases[] = {
      {"records read",
       [&] {
         RecordFile file(files(), "\\PELK\\OLD.DAT", 1);
         file.ReadText(1);
         files().CloseAllFiles();
       },
       1},
      {"records written",
       [&] {
         RecordFile file(files(), "\\PELK\\OLD.DAT", 1);
         file.Write(1, bytes);
         files().CloseAllFiles();
       },
       3},
      {"records made by the open",
       [&] {
         RecordFile file(files(), "\\PELK\\NEW.DAT", 1);
         files().CloseAllFiles();
       },
       2},
      {"binary read",
       [&] {
         BinaryFile file(files(), "\\PELK\\OLD.DAT", BinaryFile::Mode::Read);
         file.Read(0, std::span<std::uint8_t>());
         files().CloseAllFiles();
       },
       1},
      {"binary emptied by the open",
       [&] {
         BinaryFile file(files(), "\\PELK\\OLD.DAT", BinaryFile::Mode::Create);
         files().CloseAllFiles();
       },
       2},
      {"text read",
       [&] {
         TextInput file(files(), "\\PELK\\OLD.DAT");
         file.AtEnd();
         files().CloseAllFiles();
       },
       1},
      {"text appended to",
       [&] {
         TextOutput file(files(), "\\PELK\\OLD.DAT", /*append=*/true);
         file.Write("y");
         files().CloseAllFiles();
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tm_.WriteFile("C:\\PELK\\OLD.DAT", "old");
    if (tm_.Exists("C:\\PELK\\NEW.DAT")) files().DeleteFiles("\\PELK\\NEW.DAT");
    FaultInjector counter(0, ErrorCode::DiskFull);
    c.use();
    files().CloseAllFiles();
    EXPECT_EQ(counter.Operations(), c.operations);
  }
}

// Two faults in one run: every injector in force counts every operation, so a failure at
// one operation and the program's end at a later one can be set together.
TEST_F(FaultsTest, InjectorsInForceTogetherEachCountEveryOperation) {
  FaultInjector end(3, ProgramEnd(137));
  {
    FaultInjector fail(2, ErrorCode::DiskFull);
    EXPECT_THROW(WriteAndDelete(), DosError);  // the write
    EXPECT_TRUE(fail.Fired());
    EXPECT_FALSE(end.Fired());
    try {
      files().DeleteFiles("\\PELK\\A.DAT");  // operation 3 of both
      ADD_FAILURE() << "the program went on";
    } catch (const ProgramEnd& ended) {
      EXPECT_EQ(ended.Status(), 137);
    }
    EXPECT_EQ(fail.Operations(), 3);
  }
  EXPECT_TRUE(end.Fired());
  EXPECT_EQ(end.Operations(), 3);
}

TEST_F(FaultsTest, TheKthOperationCanEndTheProgramInstead) {
  FaultInjector injector(2, ProgramEnd(137));
  try {
    WriteAndDelete();
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Status(), 137);
  }
  EXPECT_EQ(injector.FailedPath(), "\\PELK\\A.DAT");
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\A.DAT"), "");  // opened, never written
}

TEST_F(FaultsTest, ReplaceFileTakesThePlaceOfTheOldOneInOneStep) {
  tm_.WriteFile("C:\\PELK\\OLD.REP", "old");
  tm_.WriteFile("C:\\PELK\\NEW.$$$", "new");
  ReplaceFile(files(), "\\PELK\\new.$$$", "\\PELK\\OLD.REP");
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\OLD.REP"), "new");
  EXPECT_FALSE(tm_.Exists("C:\\PELK\\NEW.$$$"));
  // Into a new name, and refused from a missing file or a folder.
  tm_.WriteFile("C:\\PELK\\NEW.$$$", "two");
  ReplaceFile(files(), "\\PELK\\NEW.$$$", "\\PELK\\FRESH.REP");
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\FRESH.REP"), "two");
  EXPECT_THROW(ReplaceFile(files(), "\\PELK\\NONE.$$$", "\\PELK\\OLD.REP"), DosError);
  EXPECT_THROW(ReplaceFile(files(), "\\PELK\\PELKWORK", "\\PELK\\OLD.REP"), DosError);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\OLD.REP"), "new");
  // A read-only file is not replaced.
  tm_.WriteFile("C:\\PELK\\NEW.$$$", "ro");
  std::filesystem::permissions(tm_.Host("C:\\PELK\\FRESH.REP"), std::filesystem::perms::owner_read);
  EXPECT_THROW(ReplaceFile(files(), "\\PELK\\NEW.$$$", "\\PELK\\FRESH.REP"), DosError);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\FRESH.REP"), "two");
  // An injected fault leaves both as they were.
  tm_.WriteFile("C:\\PELK\\NEW.$$$", "three");
  {
    FaultInjector injector(1, ErrorCode::DiskFull);
    EXPECT_THROW(ReplaceFile(files(), "\\PELK\\NEW.$$$", "\\PELK\\OLD.REP"), DosError);
  }
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\OLD.REP"), "new");
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\NEW.$$$"), "three");
}

TEST_F(FaultsTest, DeleteEveryFileInRemovesEveryHostFileButNotFolders) {
  namespace fs = std::filesystem;
  const fs::path work = tm_.Host("C:\\PELK\\PELKWORK");
  std::ofstream(work / "A.MSG") << "a";
  std::ofstream(work / "C:\\PELK\\UPLOAD\\X.REP") << "a host name no DOS program gives";
  std::ofstream(work / "long file name.text") << "b";
  std::ofstream(tm_.Root() / "outside") << "kept";
  fs::create_symlink(tm_.Root() / "outside", work / "LINK");
  ASSERT_EQ(mkfifo((work / "FIFO").c_str(), 0600), 0);
  fs::create_directory(work / "SUB");
  std::ofstream(work / "SUB" / "IN.DAT") << "c";
  DeleteEveryFileIn(files(), "\\PELK\\PELKWORK");
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(work))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"SUB"});
  EXPECT_TRUE(fs::exists(work / "SUB" / "IN.DAT"));
  EXPECT_TRUE(fs::exists(tm_.Root() / "outside"));
  DeleteEveryFileIn(files(), "\\PELK\\NOSUCH");  // a missing folder: nothing
}

TEST(ShownNameTest, ControlBytesOfANameAreShownEscaped) {
  EXPECT_EQ(ShownName("C:\\UP\x1A\\"), "C:\\UP^Z\\");
  EXPECT_EQ(ShownName(std::string("A\0B\x1b\x7f\x80", 6)), "A^@B^[^?\x80");
  EXPECT_EQ(std::string(DosError(ErrorCode::BadFileName, "C:\\UP\x1A").what()),
            "Bad file name: C:\\UP^Z");
  EXPECT_EQ(DosError(ErrorCode::BadFileName, "C:\\UP\x1A").Detail(), "C:\\UP\x1A");
}

}  // namespace
}  // namespace pc
