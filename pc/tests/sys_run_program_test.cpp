// The program frame: the command tail, and every way a program ends mapped to its status and
// message, with the text dump written however it ends.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pc/run_program.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// RunProgram is given no settings directly, so the fixture passes them through the environment: a
// folder for C:, a headless display, a script of the single key k and a dump file. The destructor
// removes the folder and the dump with it, so no test reads the dump of an earlier one.
class RunProgramTest : public ::testing::Test {
 protected:
  RunProgramTest() : folder_(fs::temp_directory_path() / ("pelk-run-" + std::to_string(getpid()))) {
    fs::create_directories(folder_ / "PELK");
    setenv("PELK_DRIVE_C", folder_.c_str(), 1);
    setenv("PELK_DISPLAY", "headless", 1);
    setenv("PELK_KEYS", "k", 1);
    setenv("PELK_TEXTDUMP", (folder_ / "dump.txt").c_str(), 1);
  }
  ~RunProgramTest() override { fs::remove_all(folder_); }

  // Runs body as PELKMAIN with the arguments "40," "480"; returns the status, keeps stderr.
  int Run(const std::function<void(Machine&)>& body) {
    // Arrays rather than literals, because argv takes pointers to writable characters; the list
    // ends with a null pointer, as main's does.
    char name[] = "pelkmain", first[] = "40,", second[] = "480";
    char* argv[] = {name, first, second, nullptr};
    ::testing::internal::CaptureStderr();
    int status = RunProgram(3, argv, "PELKMAIN", ProgramScreen::Graphics, body);
    stderr_ = ::testing::internal::GetCapturedStderr();
    return status;
  }
  // Gives an empty string when no dump was written.
  std::string FirstDumpRow() {
    std::ifstream in(folder_ / "dump.txt");
    std::string row;
    std::getline(in, row);
    return row;
  }
  fs::path folder_;
  std::string stderr_;
};

TEST_F(RunProgramTest, AnUntrappedDosErrorEndsWithItsMessageAndStatusOne) {
  int status = Run([](Machine& machine) {
    // The arguments are joined with one space: "40," and "480" become "40, 480".
    EXPECT_EQ(machine.commandTail, "40, 480");
    machine.screen.Print("hello");
    throw DosError(ErrorCode::BadFileName, "\\PELK\\A*B");
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(stderr_, "PELKMAIN: Bad file name: \\PELK\\A*B\n");
  EXPECT_EQ(FirstDumpRow(), "hello");
}

// A path the program cannot find: its message, then which folder the path's drive is.
TEST_F(RunProgramTest, APathErrorSaysWhereItsDriveIs) {
  const std::string driveC = fs::canonical(folder_).string();
  // A path without a drive letter gets the hint for C:, the current drive. The error line keeps
  // the path as given, while the hint shows the letter in upper case.
  const struct {
    ErrorCode code;
    const char* path;
    std::string message;
  } cases[] = {
      {ErrorCode::FileNotFound, "\\PELK\\TEMPSCR.001",
       "PELKMAIN: File not found: \\PELK\\TEMPSCR.001\n  (drive C: is " + driveC +
           "; start the program in the drive's PELK folder or set PELK_DRIVE_C)\n"},
      {ErrorCode::PathNotFound, "c:\\PELK\\WORK\\X",
       "PELKMAIN: Path not found: c:\\PELK\\WORK\\X\n  (drive C: is " + driveC +
           "; start the program in the drive's PELK folder or set PELK_DRIVE_C)\n"},
      {ErrorCode::DiskNotReady, "Q:\\X",
       "PELKMAIN: Disk not ready: Q:\\X\n  (drive Q: has no folder; set PELK_DRIVE_Q to the "
       "folder that stands for it)\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run([&](Machine&) { throw DosError(c.code, c.path); }), 1);
    EXPECT_EQ(stderr_, c.message);
  }
}

TEST_F(RunProgramTest, AUsedUpKeyScriptEndsWithStatusThree) {
  int status = Run([](Machine& machine) {
    EXPECT_EQ(machine.keyboard.Poll(), "k");
    // The script's only key is already taken, so this poll ends the program from inside the body.
    machine.keyboard.Poll();
  });
  EXPECT_EQ(status, 3);
  EXPECT_EQ(stderr_, "PELKMAIN: key script ended\n");
}

TEST_F(RunProgramTest, ANormalEndIsStatusZeroAndSilent) {
  EXPECT_EQ(Run([](Machine& machine) { machine.screen.Print("done"); }), 0);
  EXPECT_EQ(stderr_, "");
  EXPECT_EQ(FirstDumpRow(), "done");
}

}  // namespace
}  // namespace pc
