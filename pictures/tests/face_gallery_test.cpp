// The gallery: configured faces first, then the other pictures of the face directory, ten
// to a page, with the stock-face rules and captions.
#include "pictures/face_gallery.h"

#include "config/config_file.h"
#include "pictures/split_player_name.h"
#include "pictures/tests/picture_fixture.h"

namespace pelk::pictures::testing {
namespace {

constexpr int kNphColour = 9;

std::string Padded(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

class FaceGallery : public ::testing::Test {
 protected:
  FaceGallery() { tm_.MakeFolder("C:\\PELK\\FACES"); }

  void AddFace(std::string_view player, std::string_view file, char flag = 'N') {
    config_ += ConfigRecord::Make('C', std::string(1, flag) + Padded(player, 25) + std::string(file)).ToBytes();
  }
  void Face(std::string_view file, int colour) { WriteSolidFace(tm_, "C:\\PELK\\FACES\\" + std::string(file), colour); }

  // Runs the gallery with the keys given; true when it ran to its end, false when it was
  // still waiting for a key when they ran out.
  bool Run(std::string_view keys) {
    tm_.WriteFile("C:\\PELK\\PELK-CFG.DAT",
                  ConfigRecord::Make('P', "C:\\PELK\\FACES\\").ToBytes() + config_);
    tm_.SetKeys(keys);
    try {
      RunFaceGallery(tm_.machine());
      return true;
    } catch (const pc::ProgramEnd&) {
      return false;
    }
  }
  // The colour shown in the middle of the grid cell whose face starts at (x, y).
  int CellColour(int x, int y) const { return tm_.Pixel(x + 48, y + 50); }
  int Tones() { return static_cast<int>(tm_->speaker.Log().size()); }

  pc::testing::TestMachine tm_;
  std::string config_;
};

constexpr int kGridX[] = {1, 121, 241, 361, 481};

TEST_F(FaceGallery, ShowsTenConfiguredFacesAPageInTheirOrder) {
  for (int i = 0; i < 11; ++i) {
    const std::string file = "F" + std::to_string(i);
    Face(file + ".FCE", i + 1);
    AddFace("PLAYER " + std::to_string(i), file);
  }
  EXPECT_FALSE(Run("{IDLE 1}"));  // waiting at the first page break
  for (int i = 0; i < 10; ++i) EXPECT_EQ(CellColour(kGridX[i % 5], i < 5 ? 50 : 205), i + 1) << i;
  EXPECT_EQ(tm_.Row(12).substr(0, 15), "    PLAYER     ");
  EXPECT_EQ(tm_.Row(13).substr(0, 15), "      0        ");
  EXPECT_EQ(tm_.Row(23).substr(60, 8), "    PLAY");
  EXPECT_EQ(Tones(), 2);
  tm_.SavePng("facewall-first-page");

  EXPECT_TRUE(Run("x{IDLE 1}x"));
  EXPECT_EQ(CellColour(1, 50), 11);  // the eleventh on a cleared page
  EXPECT_EQ(CellColour(121, 50), 0);
  EXPECT_EQ(tm_.RowTrimmed(2), "");  // no other faces: no notice
}

TEST_F(FaceGallery, ALongCaptionInTheLastCellStopsAtColumn80) {
  for (int i = 0; i < 10; ++i) {
    const std::string file = "F" + std::to_string(i);
    Face(file + ".FCE", i + 1);
    AddFace(i == 9 ? "A B CCCCCCCCCCCCCCCCCCCCC" : "PLAYER", file);
  }
  EXPECT_FALSE(Run("{IDLE 1}"));
  EXPECT_EQ(tm_.Row(25).substr(60), "CCCCCCCCCCCCCCCCCCCC");  // 20 of the 21 fit
  EXPECT_EQ(CellColour(1, 50), 1);                            // nothing scrolled
  EXPECT_EQ(tm_.Row(12).substr(0, 15), "    PLAYER     ");
}

TEST_F(FaceGallery, TitleLineColoursTheProductWord) {
  EXPECT_TRUE(Run("x"));
  EXPECT_EQ(tm_.Row(1).substr(21, 9), "Face Wall");
  EXPECT_LE(tm_.RowTrimmed(1).size(), 60u);
  const std::size_t word = tm_.Row(1).find("PELK");
  ASSERT_NE(word, std::string::npos);
  const int colours[] = {4, 9, 2, 14};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tm_.CellAt(1, static_cast<int>(word) + 1 + i).fg, colours[i]);
  EXPECT_EQ(tm_.CellAt(1, 22).fg, 15);
  EXPECT_EQ(Tones(), 2);  // no face at all: the title page stays
}

TEST_F(FaceGallery, SecondPassShowsTheOtherFacesOnANewPageUnderANotice) {
  Face("NPH.FCE", kNphColour);
  Face("NPY.FCE", 10);
  Face("BOB.FCE", 12);
  Face("ZED.FCE", 13);
  Face("ALICE.FCE", 14);
  AddFace("BOB BROWN", "BOB");
  AddFace("ALICE", "ALICE", 'Y');  // deleted: hides nothing
  EXPECT_FALSE(Run("{IDLE 1}"));
  EXPECT_EQ(CellColour(1, 50), 12);
  EXPECT_TRUE(Run("x{IDLE 1}x"));
  EXPECT_EQ(tm_.Row(2).substr(17, 45), "Players not defined in the configuration file");
  EXPECT_EQ(tm_.CellAt(2, 18).fg, 7);
  // In the search's order: ALICE, NPH (no record names it), ZED; never NPY nor BOB.
  EXPECT_EQ(CellColour(1, 50), 14);
  EXPECT_EQ(CellColour(121, 50), kNphColour);
  EXPECT_EQ(CellColour(241, 50), 13);
  EXPECT_EQ(CellColour(361, 50), 0);
  EXPECT_EQ(tm_.Row(12).substr(0, 45), Padded("ALICE.FCE", 15) + Padded("NPH.FCE", 15) + Padded("ZED.FCE", 15));
  EXPECT_EQ(Tones(), 2 + 4);
}

TEST_F(FaceGallery, AConfiguredDefaultFaceHidesItFromBothPasses) {
  Face("NPH.FCE", kNphColour);
  AddFace("NEW PLAYER", "NPH");
  EXPECT_TRUE(Run("x"));
  EXPECT_EQ(CellColour(1, 50), 0);
  EXPECT_EQ(Tones(), 2);  // nothing was shown, so no page break
}

TEST_F(FaceGallery, AMissingFaceFileShowsTheDefaultFaceOrAnEmptyCell) {
  Face("NPH.FCE", kNphColour);
  AddFace("LOST SOUL", "GONE");
  tm_.WriteFile("C:\\PELK\\FACES\\BROKEN.FCE", "not a picture");
  AddFace("BROKEN", "BROKEN");
  EXPECT_FALSE(Run("{IDLE 1}"));
  EXPECT_EQ(CellColour(1, 50), kNphColour);
  EXPECT_EQ(CellColour(121, 50), 0);  // opens but cannot be loaded: nothing drawn
  EXPECT_EQ(tm_.Row(12).substr(0, 30), "    LOST           BROKEN     ");
  EXPECT_EQ(tm_.Row(13).substr(0, 15), "    SOUL       ");

  tm_.machine().files.DeleteFiles("C:\\PELK\\FACES\\NPH.FCE");
  EXPECT_TRUE(Run("x"));
  EXPECT_EQ(CellColour(1, 50), 0);
  EXPECT_EQ(tm_.Row(12).substr(0, 15), "    LOST       ");
}

// A face file cut short is refused whole: its cell stays empty (no half-painted face, nor a
// whole one when only the zero bytes behind the image are missing), its caption is written.
TEST_F(FaceGallery, ACutShortFaceLeavesItsCellEmpty) {
  Face("WHOLE.FCE", 6);
  const std::string whole = tm_.ReadFile("C:\\PELK\\FACES\\WHOLE.FCE");
  tm_.WriteFile("C:\\PELK\\FACES\\HALF.FCE", whole.substr(0, 7 + 2600));
  tm_.WriteFile("C:\\PELK\\FACES\\NOTAIL.FCE", whole.substr(0, 7 + 6000));
  AddFace("HALF FACE", "HALF");
  AddFace("NO TAIL", "NOTAIL");
  EXPECT_FALSE(Run("{IDLE 1}"));
  for (int x : {1, 121}) {
    for (int y = 50; y < 50 + 101; ++y)
      for (int dx = 0; dx < 97; ++dx) ASSERT_EQ(tm_.Pixel(x + dx, y), 0) << x << ": " << dx << "," << y;
  }
  EXPECT_EQ(tm_.Row(12).substr(0, 30), "    HALF" + std::string(13, ' ') + "NO" + std::string(7, ' '));
  EXPECT_EQ(tm_.Row(13).substr(0, 30), "    FACE" + std::string(11, ' ') + "TAIL" + std::string(7, ' '));
  tm_.SavePng("facewall-cut-short-faces");
}

TEST_F(FaceGallery, WithoutAConfigurationShowsTheCurrentDirectory) {
  WriteSolidFace(tm_, "C:\\PELK\\HERE.FCE", 6);
  tm_.SetKeys("x{IDLE 1}x");
  RunFaceGallery(tm_.machine());
  EXPECT_EQ(CellColour(1, 50), 6);
  EXPECT_EQ(tm_.Row(12).substr(0, 8), "HERE.FCE");
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\PELK-CFG.DAT"), "");
}

struct SplitCase {
  const char* name;
  CaptionLines lines;
};

void PrintTo(const SplitCase& split, std::ostream* out) { *out << split.name; }

class PlayerNames : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PlayerNames, SplitIntoThreeCentredLines) {
  EXPECT_EQ(SplitPlayerName(Padded(GetParam().name, 25)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    , PlayerNames,
    ::testing::Values(SplitCase{"JOHN SMITH", {"    JOHN", "    SMITH", "      "}},
                      SplitCase{"ABCDEFGHIJKLMNOPQRSTUVWXY", {"ABCDEFGHIJKLMNOPQRSTUVWXY", "      ", "      "}},
                      SplitCase{"AB  CD", {"      AB", "      ", "      CD"}},
                      SplitCase{" LEADING", {"      ", "   LEADING", "      "}},
                      SplitCase{"A BB CCC DDDD", {"      A", "      BB", "     CCC"}},
                      SplitCase{"ABCDEFGHIJKL X", {"ABCDEFGHIJKL", "      X", "      "}},
                      SplitCase{"ABCDEFGHIJKLM", {"ABCDEFGHIJKLM", "      ", "      "}},
                      SplitCase{"ABCDEFGHIJKLMN", {"ABCDEFGHIJKLMN", "      ", "      "}}));

}  // namespace
}  // namespace pelk::pictures::testing
