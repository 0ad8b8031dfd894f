// The programs as a user starts them from \PELK, keys from a script.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "frame/backdrop_art.h"
#include "pc/testing/test_machine.h"
#include "pictures/supplied_pictures.h"
#include "pictures/tests/picture_fixture.h"

namespace pelk::pictures::testing {
namespace {

// Starts the built picture programs as separate processes and checks their exit statuses and some
// of the files they leave. RunInPelk sets the folder, drive, headless display and key script for
// each run. It opens a quote before the program's path and the caller closes it, so "pictrans' me"
// keeps "me" outside as an argument. A run that does not exit normally gives -1, which matches no
// expected status.
int RunInPelk(const pc::testing::TestMachine& tm, const std::string& program, const std::string& keys) {
  const std::string command = "cd '" + tm.Host("C:\\PELK").string() + "' && PELK_DRIVE_C='" +
                              tm.DriveFolder('C').string() + "' PELK_DISPLAY=headless PELK_KEYS='" + keys +
                              "' '" PELK_BIN_DIR "/" + program + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PicturePrograms, RunToTheirEndOnTheirKeys) {
  pc::testing::TestMachine tm;
  WriteBackdropStrips(tm.machine());
  WriteCreditPictures(tm.machine());
  WriteStockFaces(tm.machine());
  tm.WriteFile("C:\\PELK\\ME.BMP", MakeBmp(96, 100, [](int x, int y) { return (x + y) % 16; }));
  EXPECT_EQ(RunInPelk(tm, "pictrans' me", "{ENTER}"), 0);
  EXPECT_EQ(tm.ReadFile("C:\\PELK\\ME.FCE").size(), 15007u);
  EXPECT_EQ(RunInPelk(tm, "pictrans' nobody", "{ENTER}"), 1);  // refused: no such picture
  EXPECT_FALSE(tm.Exists("C:\\PELK\\NOBODY.BMP"));
  EXPECT_EQ(RunInPelk(tm, "facewall'", "x{IDLE 1}x"), 0);
  EXPECT_EQ(RunInPelk(tm, "credroll' 40,480", "{ESC}"), 0);
  // The arguments and keys repeat the run above, so only the deleted picture can turn status 0
  // into 1.
  tm.machine().files.DeleteFiles("C:\\PELK\\GRAFIX.001");
  EXPECT_EQ(RunInPelk(tm, "credroll' 40,480", "{ESC}"), 1);  // ends with the error
}

}  // namespace
}  // namespace pelk::pictures::testing
