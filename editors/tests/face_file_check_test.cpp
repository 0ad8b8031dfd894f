// The face-file test judges only a DOS file name: a name that reaches outside the face
// directory, or is no file name at all, counts as not present and nothing is deleted.
#include "editors/face_file_check.h"

#include <gtest/gtest.h>

#include "config/setting_readers.h"
#include "editors/tests/editor_fixture.h"

namespace pelk {
namespace {

// Each case pairs a typed name with the answer expected from FaceFileIsPresent. The test writes
// faces inside the face directory and also where the straying names would lead, loads the
// directory from a P record into the state, and then asks. A refusal of ..\NPH or \NPH is
// therefore due to the name, since the file is there.
struct FaceNameCase {
  const char* name;
  const char* typed;  // the file-name field as typed
  bool present;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of FaceNameCase;
// failures then show the case name.
void PrintTo(const FaceNameCase& c, std::ostream* out) { *out << c.name; }

class FaceNames : public testing::EditorTest, public ::testing::WithParamInterface<FaceNameCase> {};

TEST_P(FaceNames, OnlyADosFileNameInTheFaceDirectoryCounts) {
  tm_.MakeFolder("C:\\PELK\\FACES");
  for (const char* face : {"C:\\PELK\\FACES\\NPH.FCE", "C:\\PELK\\FACES\\A-B_1{}.FCE", "C:\\PELK\\NPH.FCE",
                           "C:\\NPH.FCE", "C:\\PELK\\FACES\\N.FCE"})
    tm_.WriteFile(face, "a face");
  // The check removes an empty face it finds in the directory, so ..\EMPTY would cost this file if
  // the name were followed.
  tm_.WriteFile("C:\\PELK\\EMPTY.FCE", "");
  WriteConfig({testing::Record('P', "C:\\PELK\\FACES\\")});
  // This has to come before the check, which gets the directory through the state.
  LoadDirectorySettings(state());
  EXPECT_EQ(FaceFileIsPresent(state(), GetParam().typed), GetParam().present);
  EXPECT_TRUE(tm_.Exists("C:\\PELK\\EMPTY.FCE")) << "nothing outside the face directory is deleted";
  EXPECT_TRUE(tm_.Exists("C:\\PELK\\FACES\\N.FCE"));
}

// Blanks after a name are field padding and are ignored, but one in front makes it no file name.
// The case names become test names, so they must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(, FaceNames,
                         ::testing::Values(FaceNameCase{"Plain", "NPH", true},
                                           FaceNameCase{"BlankPadded", "NPH     ", true},
                                           FaceNameCase{"Symbols", "A-B_1{}", true},
                                           FaceNameCase{"Missing", "GHOST", false},
                                           FaceNameCase{"Blank", "        ", false},
                                           FaceNameCase{"ParentFolder", "..\\NPH", false},
                                           FaceNameCase{"ParentFolderEmpty", "..\\EMPTY", false},
                                           FaceNameCase{"Root", "\\NPH", false},
                                           FaceNameCase{"Slash", "../NPH", false},
                                           FaceNameCase{"Drive", "C:NPH", false},
                                           FaceNameCase{"Dot", "N.", false},
                                           FaceNameCase{"Extension", "NPH.FCE", false},
                                           FaceNameCase{"Star", "N*", false},
                                           FaceNameCase{"Question", "NP?", false},
                                           FaceNameCase{"LeadingBlank", " NPH", false},
                                           FaceNameCase{"NineCharacters", "NPHNPHNPH", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
