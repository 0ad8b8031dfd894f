// Each list editor's fields: the row they are edited on, their columns and widths (the box
// "(" one column left of the field, ")" one right of it) and the box colour.
#include <gtest/gtest.h>

#include "editors/editors.h"
#include "editors/tests/editor_fixture.h"

namespace pelk {
namespace {

using testing::Data;
using testing::Record;

// One row of the table: which editor to run on which record, how far to step through its fields,
// and where the box must then appear.
struct FieldCase {
  const char* editor;
  void (*run)(PelkMainState&);
  const char* record;  // one live entry
  int field;           // 0 = the first; reached with Enter in the fields before
  int row, column, width, boxColour;
};

// The data suits both BBS editors, so the same text is stored under kind E and kind T. The
// description at position 39 matters only to the national editor, which has a sixth field for it.
const std::string kBbs = Data({{1, "N"}, {2, "BBS1"}, {10, "QWK"}, {20, "5"}, {23, "PK"}, {31, "UNPK"}, {39, "DESC"}});
const std::string kLocal = Record('E', kBbs), kNational = Record('T', kBbs);
const std::string kKnown = Record('R', "NANN"), kHome = Record('B', "NANN");
const std::string kExec = Record('I', Data({{1, "N"}, {2, "GAME"}, {22, "RUNME"}, {30, "C:\\PELK\\"}, {63, "Y"}}));
const std::string kFace = Record('C', Data({{1, "N"}, {2, "ANN"}, {27, "ANNFACE"}}));
// The Init character is at data position 36, which is position 35 of the list line because the
// line leaves out the flag in front.
const std::string kPacker = Record('N', "NQPACK -A"), kUnpacker = Record('S', Data({{1, "N"}, {2, "QUNPACK -E"}, {36, "Y"}}));

// The c_str() pointers stay valid because the strings are constants of this file, defined above
// the table and so initialised before it.
const FieldCase kFieldCases[] = {
    {"local id", EditLocalBbsList, kLocal.c_str(), 0, 7, 21, 8, 9},
    {"local format", EditLocalBbsList, kLocal.c_str(), 1, 7, 30, 10, 9},
    {"local conference", EditLocalBbsList, kLocal.c_str(), 2, 7, 41, 3, 9},
    {"local packer", EditLocalBbsList, kLocal.c_str(), 3, 7, 45, 8, 9},
    {"local unpacker", EditLocalBbsList, kLocal.c_str(), 4, 7, 54, 8, 9},
    {"national id", EditNationalBbsList, kNational.c_str(), 0, 7, 11, 8, 9},
    {"national format", EditNationalBbsList, kNational.c_str(), 1, 7, 20, 10, 9},
    {"national conference", EditNationalBbsList, kNational.c_str(), 2, 7, 31, 3, 9},
    {"national packer", EditNationalBbsList, kNational.c_str(), 3, 7, 35, 8, 9},
    {"national unpacker", EditNationalBbsList, kNational.c_str(), 4, 7, 44, 8, 9},
    {"national description", EditNationalBbsList, kNational.c_str(), 5, 7, 53, 20, 9},
    {"known player", EditKnownPlayerList, kKnown.c_str(), 0, 8, 28, 25, 15},
    {"home player", EditHomePlayerList, kHome.c_str(), 0, 8, 28, 25, 15},
    {"exec name", EditExecList, kExec.c_str(), 0, 9, 7, 20, 9},
    {"exec run", EditExecList, kExec.c_str(), 1, 9, 28, 8, 9},
    {"exec directory", EditExecList, kExec.c_str(), 2, 9, 41, 33, 9},
    {"exec flag", EditExecList, kExec.c_str(), 3, 9, 76, 1, 9},
    {"face name", EditFaceList, kFace.c_str(), 0, 8, 24, 25, 15},
    {"face file", EditFaceList, kFace.c_str(), 1, 8, 50, 8, 9},
    {"packer", EditPackerList, kPacker.c_str(), 0, 8, 21, 40, 15},
    {"unpacker command", EditUnpackerList, kUnpacker.c_str(), 0, 8, 21, 30, 15},
    {"unpacker init", EditUnpackerList, kUnpacker.c_str(), 1, 8, 55, 1, 15},
};

class EditorFields : public testing::EditorTest, public ::testing::WithParamInterface<FieldCase> {};

// Each Enter accepts the stored value of one field and moves on, so the records must hold values
// that pass the checks: a bad directory would stop the "exec flag" case one field early.
TEST_P(EditorFields, AreEditedInTheirBoxes) {
  const FieldCase& c = GetParam();
  WriteConfig({c.record});
  std::string keys = "E";
  for (int i = 0; i < c.field; ++i) keys += "{ENTER}";
  RunUntilKeysEnd(keys, [&] { c.run(state()); });
  // For the local id, column 21 and width 8 put "(" in column 20 and ")" in 29. Column 29 is also
  // where the format field's "(" goes, so neighbouring boxes share a column and only the field
  // being edited can be tested.
  EXPECT_EQ(Text(c.row, c.column - 1, 1), "(") << c.editor;
  EXPECT_EQ(Text(c.row, c.column + c.width, 1), ")") << c.editor;
  EXPECT_EQ(Colour(c.row, c.column + c.width), c.boxColour) << c.editor;
  // Either sign of the cursor will do: the solid block, character 219, or the cell in colour 14.
  EXPECT_EQ(tm_.CellAt(c.row, c.column).ch == 219 || Colour(c.row, c.column) == 14, true)
      << c.editor << ": the cursor stands on the field's first position";
}

INSTANTIATE_TEST_SUITE_P(Table, EditorFields, ::testing::ValuesIn(kFieldCases));

}  // namespace
}  // namespace pelk
