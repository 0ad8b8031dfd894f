/*
 * Checks which paths DirectoryIsValid accepts on a machine with two drives, and that asking leaves
 * the current drive and both current directories alone. The fixture lays out the folders, and the
 * table pairs each path with its expected answer.
 */
#include "frame/directory_is_valid.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/tests/frame_fixture.h"

namespace pelk {
namespace {

pc::testing::TestMachine::Options TwoDrives() {
  pc::testing::TestMachine::Options options;
  options.extraDrives = {'D'};
  return options;
}

struct DirectoryCase {
  const char* path;
  int valid;
};

// Serves the TEST_P table and a plain TEST_F alike; the latter must not call GetParam, as it has
// no parameter.
class DirectoryTest : public testing::FrameTest,
                      public ::testing::WithParamInterface<DirectoryCase> {
 protected:
  DirectoryTest() : FrameTest(TwoDrives()) {
    tm_.MakeFolder("C:\\GAME");
    tm_.MakeFolder("D:\\DATA");
    tm_.MakeFolder("D:\\WORK");
    // A file where a folder is expected, for the case that must answer 0.
    tm_.WriteFile("C:\\PELK\\PELK-CFG.DAT", "");
    // D: gets a current directory other than the D:\DATA that the table asks about, so a check
    // that moved there without returning would show. The current drive is still expected to be C:
    // afterwards.
    tm_->files.ChangeDirectory("D:\\WORK");
  }
};

TEST_P(DirectoryTest, AnswersAndLeavesEveryCurrentDirectoryAsItWas) {
  const DirectoryCase& c = GetParam();
  EXPECT_EQ(DirectoryIsValid(state(), c.path), c.valid) << c.path;
  EXPECT_EQ(tm_->files.CurrentDrive(), 'C');
  EXPECT_EQ(tm_->files.CurrentDirectory(), "C:\\PELK");
  EXPECT_EQ(tm_->files.CurrentDirectory('D'), "D:\\WORK");
}

// Paths that do not begin with a drive letter, colon and backslash are expected to fail, even
// "C:PELK\" whose folder exists. A leading blank spoils a path while trailing ones do not, and
// lower case is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryTest,
    ::testing::Values(DirectoryCase{"C:\\PELK\\", 1}, DirectoryCase{"c:\\pelk\\", 1},
                      DirectoryCase{"C:\\PELK\\PELKWORK\\", 1},
                      DirectoryCase{"C:\\PELK\\   ", 1},  // trailing blanks do not count
                      DirectoryCase{"C:\\", 1},           // the bare drive
                      DirectoryCase{"C:\\GAMES", 1},      // loses its last letter: C:\GAME
                      DirectoryCase{"C:\\MISSING\\", 0},
                      DirectoryCase{"C:\\PELK\\PELK-CFG.DAT\\", 0},  // a file
                      DirectoryCase{"\\PELK\\", 0}, DirectoryCase{"PELK\\", 0},
                      DirectoryCase{"C:PELK\\", 0}, DirectoryCase{"", 0},
                      DirectoryCase{" C:\\PELK\\", 0}, DirectoryCase{"1:\\PELK\\", 0},
                      DirectoryCase{"Q:\\", 0},  // no such drive
                      DirectoryCase{"Q:\\PELK\\", 0},
                      DirectoryCase{"D:\\DATA\\", 1},  // another drive, put back too
                      DirectoryCase{"d:\\data\\", 1}, DirectoryCase{"D:\\MISSING\\", 0}));

TEST_F(DirectoryTest, DoesNotChangeItsArgument) {
  // Lower case on purpose: upper-casing the caller's string in place would change it.
  const std::string path = "c:\\pelk\\";
  EXPECT_EQ(DirectoryIsValid(state(), path), 1);
  EXPECT_EQ(path, "c:\\pelk\\");
}

}  // namespace
}  // namespace pelk
