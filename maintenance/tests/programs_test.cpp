// The programs as a user starts them from \PELK: setscan writes its report as lines to
// standard output and ends on RETURN; wipedata ends with the error that stopped it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "pc/testing/test_machine.h"

namespace pelk::maintenance {
namespace {

struct Outcome {
  // Stays -1 when the pipe cannot be opened, and is set to -1 when the shell does not exit
  // normally.
  int status = -1;
  std::string output;  // standard output and standard error
};

// The shell pipes the input into the program, and the pipeline's status is that of the program as
// its last command. The input serves as the format of printf, so a backslash and n become a
// newline, while a percent sign or a single quote would be misread.
Outcome RunInPelk(const pc::testing::TestMachine& tm, const std::string& program, const std::string& input) {
  const std::string command = "cd '" + tm.Host("C:\\PELK").string() + "' && printf '" + input +
                              "' | PELK_DRIVE_C='" + tm.DriveFolder('C').string() + "' '" PELK_BIN_DIR "/" +
                              program + "' 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char chunk[4096];
  while (std::size_t got = fread(chunk, 1, sizeof chunk, pipe)) outcome.output.append(chunk, got);
  // Waits for the shell to end, after the output has been read to its end.
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(SetscanProgram, PrintsItsReportAsLinesAndEndsOnReturn) {
  pc::testing::TestMachine tm;
  // The x is dropped and the newline counts as RETURN.
  const Outcome outcome = RunInPelk(tm, "setscan", "x\\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.output.find("Please wait a moment, beginning search.\n\n"
                                "*** PELK Config file not set up at all!\n\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("PELK Config check complete, press RETURN to exit."), std::string::npos);
  EXPECT_TRUE(tm.Exists("C:\\PELK\\PELK-CFG.DAT"));
}

TEST(WipedataProgram, EndsQuietlyOrWithTheErrorThatStoppedIt) {
  pc::testing::TestMachine tm;
  tm.WriteFile("C:\\PELK\\MAILRUN.DAT", "run");
  Outcome outcome = RunInPelk(tm, "wipedata", "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, "");
  EXPECT_FALSE(tm.Exists("C:\\PELK\\MAILRUN.DAT"));

  // A folder with the name of the last work file cannot be opened as a file, so the run ends with
  // status 1.
  tm.MakeFolder("C:\\PELK\\HOLDING.DAT");
  outcome = RunInPelk(tm, "wipedata", "");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.output.find("Path/File access error"), std::string::npos) << outcome.output;
}

}  // namespace
}  // namespace pelk::maintenance
