// The program as a user starts it: a process on a laid-out drive, keys from a script.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/backdrop_art.h"
#include "pc/testing/test_machine.h"

namespace pelk {
namespace {

// Starts pelkmain as a separate process, so its state can't be inspected: the tests judge it by
// exit status, a picture file and a text dump. The test machine supplies the drive folder, which
// reaches the process through an environment variable.
class PelkMainProgram : public ::testing::Test {
 protected:
  PelkMainProgram() { WriteBackdropStrips(tm_.machine()); }

  // Runs pelkmain with the command line and keys; returns its exit status.
  int Run(const std::string& commandLine, const std::string& keys, const std::string& shot) {
    snapshot_ = pc::testing::TestOutputFolder() / (shot + ".png");
    textDump_ = tm_.Root() / (shot + ".txt");
    std::filesystem::create_directories(snapshot_.parent_path());
    // A picture left by an earlier run would satisfy the exists checks even if this run wrote
    // none.
    std::filesystem::remove(snapshot_);
    // The shell reads this line. Single quotes hold the keys together, so they may not contain
    // one, while the command line stands unquoted.
    const std::string command = "cd '" + (tm_.DriveFolder('C') / "PELK").string() +
                                "' && PELK_DRIVE_C='" + tm_.DriveFolder('C').string() +
                                "' PELK_DISPLAY=headless PELK_KEYS='" + keys + "' PELK_SNAPSHOT='" +
                                snapshot_.string() + "' PELK_TEXTDUMP='" + textDump_.string() +
                                "' '" PELK_BIN_DIR "/pelkmain' " + commandLine + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // A process ended by a signal gives -1, which no exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string TextDump() const {
    std::ifstream in(textDump_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  pc::testing::TestMachine tm_;
  std::filesystem::path snapshot_, textDump_;
};

TEST_F(PelkMainProgram, WalksEverySubmenuAndLeavesWithEsc) {
  // Each Esc but the last closes a submenu; the last one leaves the main menu and gives status 0.
  EXPECT_EQ(Run("40,480", "P{DOWN}{DOWN}{ESC}D{DOWN}{ESC}M{ESC}C{ESC}K{ESC}{DOWN}{UP}{ESC}",
                "frame-pelkmain-end"),
            0);
  EXPECT_TRUE(std::filesystem::exists(snapshot_));
  EXPECT_EQ(TextDump().find("CONFIGURE"), std::string::npos);  // the menu is gone
}

TEST_F(PelkMainProgram, ShowsTheMenuItWasLeftOn) {
  EXPECT_EQ(Run("40,480", "C{IDLE 1}", "frame-pelkmain-bbs"), 3);  // the keys ran out
  EXPECT_TRUE(std::filesystem::exists(snapshot_));
  EXPECT_NE(TextDump().find("CONFIGURE BBS"), std::string::npos);
  EXPECT_NE(TextDump().find("BBS (National\\InterNational)"), std::string::npos);
}

TEST_F(PelkMainProgram, EndsAtOnceWithoutACommandLine) {
  // Without keys, waiting for one would end in status 3, so 0 shows that none was asked for.
  EXPECT_EQ(Run("", "", "frame-pelkmain-none"), 0);
}

}  // namespace
}  // namespace pelk
