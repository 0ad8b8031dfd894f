// The face editor: Add stores a face only when its picture is in the face directory (else a
// boxed message that waits for a key), and V shows the picture.
#include <gtest/gtest.h>

#include "editors/editors.h"
#include "editors/tests/editor_fixture.h"
#include "image/screen_image_file.h"

namespace pelk {
namespace {

using testing::Data;
using testing::Record;

// Each test lays out face files and configuration records on a test machine, drives EditFaceList
// with scripted keys, then reads back the screen, the beeps and the records. Faces is for scripts
// that leave the editor with Esc, while FacesUntilEnd stops where the keys run out, so a box or
// picture still waiting for a key can be examined. Files and records must be written before the
// keys run, and they carry over to a second run in the same test.
constexpr int kFaceColour = 5;

class FaceEditorTest : public testing::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    tm_.MakeFolder("C:\\PELK\\FACES");
  }
  // A 97x101 face of one colour.
  void WriteFace(std::string_view path) {
    screen().FilledBox(0, 0, 96, 100, kFaceColour);
    ImageBuffer buffer;
    CaptureImage(tm_.machine(), 0, 0, 96, 100, buffer);
    SaveImageFile(tm_.machine(), path, buffer, static_cast<std::uint16_t>(buffer.loaded), 124);
    // The picture is drawn on the visible page to be captured, so the clean backdrop is copied
    // back or the coloured box would stay on the screen under test.
    screen().CopyPage(kCleanBackdropPage, 0);
  }
  void Faces(std::string_view keys) { RunToEnd(keys, [&] { EditFaceList(state()); }); }
  void FacesUntilEnd(std::string_view keys) { RunUntilKeysEnd(keys, [&] { EditFaceList(state()); }); }
  const std::string faceDir = Record('P', "C:\\PELK\\FACES\\");
};

TEST_F(FaceEditorTest, AddWithTheStockFaceStoresNph) {
  WriteFace("C:\\PELK\\FACES\\NPH.FCE");
  WriteConfig({faceDir});
  // ANN leaves the offered file name alone and BOB types eight blanks over it; both ways end in
  // NPH.
  Faces("AANN{ENTER}{ENTER}ABOB{ENTER}        {ENTER}{ESC}");
  ASSERT_EQ(ConfigRecords().size(), 3u);
  EXPECT_EQ(ConfigRecords()[1], Record('C', Data({{1, "N"}, {2, "ANN"}, {27, "NPH"}})));
  EXPECT_EQ(ConfigRecords()[2], Record('C', Data({{1, "N"}, {2, "BOB"}, {27, "NPH"}})));
}

TEST_F(FaceEditorTest, AddWithAMissingFaceShowsTheBoxAndStoresNothing) {
  WriteConfig({faceDir});
  tm_.WriteFile("C:\\PELK\\FACES\\EMPTY.FCE", "");
  FacesUntilEnd("AANN{ENTER}EMPTY{ENTER}");
  EXPECT_EQ(Text(8, 22, 37), "File does not exist in face directory");
  EXPECT_EQ(Colour(8, 22), 12);
  EXPECT_EQ(Text(10, 22, 23), "C:\\PELK\\FACES\\EMPTY.FCE");
  EXPECT_EQ(Colour(10, 22), 14);
  EXPECT_EQ(Text(12, 22, 24), "           Press any key");
  EXPECT_EQ(Beeps(), 1);
  tm_.SavePng("face_missing.png");
  EXPECT_FALSE(tm_.Exists("\\PELK\\FACES\\EMPTY.FCE")) << "the empty face is not left behind";
  // X answers the box, after which the list is back and the face directory is still the sole
  // record.
  FacesUntilEnd("AANN{ENTER}{DOWN}GHOST{ENTER}X");
  EXPECT_EQ(Text(5, 26, 27), "Add/Edit/Delete Known Faces");
  EXPECT_EQ(ConfigRecords().size(), 1u);
}

// A typed name that leads out of the face directory names no face file there.
TEST_F(FaceEditorTest, AddOfANameOutsideTheFaceDirectoryIsRefused) {
  // A real picture waits where ..\NPH leads, so the refusal must come from the name and not from
  // an absent file.
  WriteFace("C:\\PELK\\NPH.FCE");
  WriteConfig({faceDir});
  FacesUntilEnd("AANN{ENTER}..\\NPH{ENTER}");
  EXPECT_EQ(Text(8, 22, 37), "File does not exist in face directory");
  EXPECT_EQ(ConfigRecords().size(), 1u);
  EXPECT_TRUE(tm_.Exists("C:\\PELK\\NPH.FCE"));
}

// SetUp has made the folder on the disk; what brings up this box is the absent P record.
TEST_F(FaceEditorTest, AddWithoutAFaceDirectoryShowsTheFirstBox) {
  WriteConfig({});
  FacesUntilEnd("AANN{ENTER}{ENTER}");
  EXPECT_EQ(Text(8, 22, 33), "The Face directory does not exist");
  EXPECT_EQ(tm_.RowTrimmed(10).size(), 0u);
  EXPECT_TRUE(ConfigRecords().empty());
}

// Unlike Add, Edit does not look for the picture, so GHOST is stored without a box.
TEST_F(FaceEditorTest, EditStoresAMissingFileNameAsTyped) {
  WriteConfig({faceDir, Record('C', Data({{1, "N"}, {2, "ANN"}, {27, "NPH"}}))});
  Faces("E{ENTER}GHOST{ENTER}{ESC}");
  EXPECT_EQ(ConfigRecords()[1], Record('C', Data({{1, "N"}, {2, "ANN"}, {27, "GHOST"}})));
}

TEST_F(FaceEditorTest, DeleteKeepsNameAndFile) {
  // JUNK at position 40 lies beyond the file name and is blanked when the flag turns to Y.
  WriteConfig({Record('C', Data({{1, "N"}, {2, "ANN"}, {27, "ANNFACE"}, {40, "JUNK"}}))});
  Faces("D{ESC}");
  EXPECT_EQ(ConfigRecords()[0], Record('C', Data({{1, "Y"}, {2, "ANN"}, {27, "ANNFACE"}})));
}

TEST_F(FaceEditorTest, ViewShowsThePictureWithTheNameCentred) {
  WriteFace("C:\\PELK\\FACES\\ANNFACE.FCE");
  WriteConfig({faceDir, Record('C', Data({{1, "N"}, {2, "ANN SMITH"}, {27, "ANNFACE"}}))});
  // X is not Enter, so the picture is still up when the keys end.
  FacesUntilEnd("VX");
  EXPECT_EQ(Text(22, 29, 23), "Press <ENTER> to return");
  EXPECT_EQ(Text(7, 36, 9), "ANN SMITH");  // 28 + (25 - 9) / 2
  EXPECT_EQ(Colour(7, 36), 15);
  // The face covers x 263 to 359 (97 pixels) and y 120 to 220 (101); the point 360, 221 is just
  // past its corner.
  pelk::testing::ExpectPixels(tm_, {{263, 120, kFaceColour}, {359, 220, kFaceColour}, {360, 221, 0},
                                    {205, 200, 15}, {423, 200, 15}});
  tm_.SavePng("face_viewer.png");
  FacesUntilEnd("{DOWN}V{ENTER}");
  EXPECT_EQ(Text(5, 26, 27), "Add/Edit/Delete Known Faces");
  EXPECT_EQ(Colour(8, 24), 14);
}

TEST_F(FaceEditorTest, ViewOfAMissingOrDamagedFaceShowsNothing) {
  tm_.WriteFile("C:\\PELK\\FACES\\BAD.FCE", "not a picture");
  WriteConfig({faceDir, Record('C', Data({{1, "N"}, {2, "ANN"}, {27, "GHOST"}})),
               Record('C', Data({{1, "N"}, {2, "BOB"}, {27, "BAD"}}))});
  // No Enter is sent, so the list on the screen at the end shows that neither V left a picture
  // waiting.
  FacesUntilEnd("V{DOWN}V");
  EXPECT_EQ(Text(5, 26, 27), "Add/Edit/Delete Known Faces");
  EXPECT_EQ(Text(9, 24, 3), "BOB");
  EXPECT_FALSE(tm_.Exists("\\PELK\\FACES\\GHOST.FCE"));
}

}  // namespace
}  // namespace pelk
