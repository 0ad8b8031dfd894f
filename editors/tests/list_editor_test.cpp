// The list-editor frame: the window, paging and highlight, Add, Edit and Delete with their
// Esc rules, and the records they write.
#include <gtest/gtest.h>

#include "editors/editors.h"
#include "editors/tests/editor_fixture.h"

namespace pelk {
namespace {

using testing::Data;
using testing::Record;

// The tests write configuration records, run one of the list editors on scripted keys, and compare
// the screen or the records afterwards. A record starts with its kind letter, so string index n is
// data position n: index 1 is the deleted flag, N or Y, and index 2 starts the name or command.
// Scripts passed to RunToEnd must close the editor with a last Esc, whereas those for
// RunUntilKeysEnd may stop anywhere and leave the screen to be read. Several tests run an editor
// twice on the same configuration, so the second run starts from what the first one stored.
std::string LocalBbs(const std::string& id, const std::string& conference = "5") {
  return Record('E', Data({{1, "N"}, {2, id}, {10, "QWK"}, {20, conference}, {23, "QPACK"}, {31, "QUNPACK"}}));
}
std::string Player(char kind, const std::string& name) { return Record(kind, Data({{1, "N"}, {2, name}})); }

class ListEditorTest : public testing::EditorTest {
 protected:
  void Local(std::string_view keys) { RunToEnd(keys, [&] { EditLocalBbsList(state()); }); }
  void LocalUntilEnd(std::string_view keys) { RunUntilKeysEnd(keys, [&] { EditLocalBbsList(state()); }); }
  void Known(std::string_view keys) { RunUntilKeysEnd(keys, [&] { EditKnownPlayerList(state()); }); }
  void Home(std::string_view keys) { RunUntilKeysEnd(keys, [&] { EditHomePlayerList(state()); }); }
  void KnownPlayers(int count) {
    std::vector<std::string> records;
    for (int i = 1; i <= count; ++i) records.push_back(Player('R', "PLAYER " + std::to_string(i)));
    WriteConfig(records);
  }
  // The list row (1 to 10) drawn in the highlight colour, 0 when none.
  int HighlightedRow(int firstRow, int textColumn) {
    int found = 0;
    for (int r = 1; r <= 10; ++r)
      if (Colour(firstRow + r - 1, textColumn) == 14) found = found == 0 ? r : -1;
    return found;
  }
};

TEST_F(ListEditorTest, LocalBbsWindowShowsTitleHeaderLegendNoteAndNumberedRows) {
  WriteConfig({LocalBbs("ALPHA")});
  LocalUntilEnd("{IDLE 1}");
  EXPECT_EQ(Text(4, 25, 31), "Add/Edit/Delete Local BBS names");
  EXPECT_EQ(Text(23, 30, 21), "Select item from list");
  EXPECT_EQ(Text(6, 21, 41), "<Name  > <Format  > <C> <Packer> <UnPack>");
  EXPECT_EQ(Colour(6, 21), 7);
  EXPECT_EQ(Text(17, 27, 20), "(A) Add new BBS name");
  EXPECT_EQ(Text(19, 27, 28), "(D) Delete existing BBS name");
  EXPECT_EQ(Colour(18, 27), 15);
  EXPECT_EQ(Colour(18, 31), 14);
  EXPECT_EQ(Text(21, 22, 36), " * <C> = Conference for local BBS * ");
  EXPECT_EQ(Text(7, 17, 45), "  1 ALPHA    QWK        5   QPACK    QUNPACK ");
  EXPECT_EQ(Colour(7, 21), 14);
  // The window numbers all ten rows, though just one holds an entry.
  EXPECT_EQ(Text(16, 17, 3), " 10");
  EXPECT_EQ(Colour(8, 17), 15);
  pelk::testing::ExpectPixels(tm_, {{125, 100, 15}, {123, 100, 15}, {300, 285, 14},  // the note box
                                    {135, 280, 12}, {300, 20, testing::kBackdropColour}});
  tm_.SavePng("local_bbs_editor.png");
}

TEST_F(ListEditorTest, AddAppendsTheRecordWithFieldsAtTheirDataPositions) {
  WriteConfig({Player('B', "SOMEONE")});
  Local("AMYBBS{ENTER}{ENTER}12{ENTER}qpack -a{ENTER}qunpack{ENTER}{ESC}");
  const std::vector<std::string> records = ConfigRecords();
  ASSERT_EQ(records.size(), 2u);
  // Flag at 1, id at 2 to 9, format at 10 to 19, conference at 20 to 22, packer at 23 to 30,
  // unpacker from 31. QPACK -A fills its eight places, so no blank parts it from QUNPACK. The
  // commands were typed in small letters and are stored in capitals.
  EXPECT_EQ(records[1], Record('E', "NMYBBS   QWK       12 QPACK -AQUNPACK "));
}

TEST_F(ListEditorTest, EscInAnyAddFieldAbandonsTheAdd) {
  // The count of Enters picks the field: 0 is the id, 4 the unpacker. The first Esc drops the Add
  // and the second closes the editor.
  for (int field = 0; field < 5; ++field) {
    WriteConfig({});
    std::string keys = "AMYBBS";
    for (int i = 0; i < field; ++i) keys += "{ENTER}";
    keys += "{ESC}{ESC}";
    Local(keys);
    EXPECT_TRUE(ConfigRecords().empty()) << "Esc in field " << field;
  }
}

TEST_F(ListEditorTest, AddWithABlankIdWritesNothing) {
  WriteConfig({});
  Local("A{ENTER}{ENTER}1{ENTER}P{ENTER}U{ENTER}{ESC}");
  EXPECT_TRUE(ConfigRecords().empty());
}

TEST_F(ListEditorTest, FormatIsAskedAgainUntilQwkAndEscInAddStillAbandons) {
  WriteConfig({});
  // XWK is offered again as typed; Q over the X gives QWK.
  Local("AMYBBS{ENTER}X{ENTER}Q{ENTER}{ENTER}{ENTER}{ENTER}{ESC}");
  ASSERT_EQ(ConfigRecords().size(), 1u);
  EXPECT_EQ(ConfigRecords()[0].substr(10, 10), "QWK       ");
  WriteConfig({});
  // Here Esc comes while the format is being asked for the second time.
  Local("AMYBBS{ENTER}X{ENTER}{ESC}{ESC}");
  EXPECT_TRUE(ConfigRecords().empty());
}

TEST_F(ListEditorTest, EditRewritesInPlaceAndBlanksDataBeyondTheFields) {
  std::string stored = LocalBbs("OLDBBS");
  // Position 70 is far beyond the unpacker, the last field of this editor, so the rewrite has to
  // blank it.
  stored.replace(70, 10, "JUNKJUNKJU");
  WriteConfig({Player('B', "X"), stored});
  // NEW goes over the first three letters of OLDBBS, which gives NEWBBS; the five Enters pass the
  // five fields.
  Local("ENEW{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ESC}");
  EXPECT_EQ(ConfigRecords()[1], Record('E', "NNEWBBS  QWK       5  QPACK   QUNPACK "));
  EXPECT_EQ(ConfigRecords().size(), 2u);
}

TEST_F(ListEditorTest, EscInEditKeepsTypingBeforeTheUnpackerAndAbandonsFromIt) {
  WriteConfig({LocalBbs("OLDBBS")});
  // Esc in the id, format, conference and packer fields ends only that field.
  Local("ENEW{ESC}{ESC}9{ESC}{ESC}{ENTER}{ESC}");
  EXPECT_EQ(ConfigRecords()[0], Record('E', "NNEWBBS  QWK       9  QPACK   QUNPACK "));
  const std::string before = ConfigRecords()[0];
  // Four Enters reach the unpacker, where Esc throws away the changed id as well.
  Local("EXYZ{ENTER}{ENTER}{ENTER}{ENTER}{ESC}{ESC}");
  EXPECT_EQ(ConfigRecords()[0], before);
}

TEST_F(ListEditorTest, EditWithTheIdBlankedWritesNothing) {
  WriteConfig({LocalBbs("OLDBBS")});
  // Eight blanks are needed to cover the whole id; fewer would leave the end of OLDBBS standing.
  Local("E        {ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ESC}");
  EXPECT_EQ(ConfigRecords()[0], LocalBbs("OLDBBS"));
}

TEST_F(ListEditorTest, DeleteKeepsDataPositionsTwoToSixtyNineBehindTheFlag) {
  // Z at 69 and JUNK at 70 stand on either side of the limit: the first must survive the Delete,
  // the second must not.
  std::string stored = Record('T', Data({{1, "N"}, {2, "FARBBS"}, {10, "QWK"}, {39, "FAR AWAY"}, {69, "Z"}, {70, "JUNK"}}));
  WriteConfig({stored});
  RunToEnd("D{ESC}", [&] { EditNationalBbsList(state()); });
  EXPECT_EQ(ConfigRecords()[0], Record('T', Data({{1, "Y"}, {2, "FARBBS"}, {10, "QWK"}, {39, "FAR AWAY"}, {69, "Z"}})));
}

// The national editor's description (data positions 39 to 58), its last field.
std::string NationalBbs(const std::string& id, const std::string& description) {
  return Record('T', Data({{1, "N"}, {2, id}, {10, "QWK"}, {20, "5"}, {23, "QPACK"}, {31, "QUNPACK"},
                           {39, description}}));
}

TEST_F(ListEditorTest, NationalAddAndEditWriteTheDescriptionAndEscThereAbandonsAnEdit) {
  const auto national = [&](std::string_view keys) {
    RunToEnd(keys, [&] { EditNationalBbsList(state()); });
  };
  WriteConfig({});
  national("AFARBBS{ENTER}{ENTER}5{ENTER}qpack{ENTER}qunpack{ENTER}far away{ENTER}{ESC}");
  ASSERT_EQ(ConfigRecords().size(), 1u);
  EXPECT_EQ(ConfigRecords()[0], NationalBbs("FARBBS", "FAR AWAY"));

  // Edit offers the stored description; typing goes over it from its first position.
  WriteConfig({NationalBbs("FARBBS", "OLD PLACE")});
  // Five Enters pass the id, format, conference, packer and unpacker, and NEW over OLD PLACE gives
  // NEW PLACE.
  national("E{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}NEW{ENTER}{ESC}");
  EXPECT_EQ(ConfigRecords(), std::vector<std::string>{NationalBbs("FARBBS", "NEW PLACE")});

  // Esc in the description abandons the Edit, the changes of the earlier fields too.
  WriteConfig({NationalBbs("FARBBS", "OLD PLACE")});
  national("ENEAR{ENTER}{ENTER}7{ENTER}{ENTER}{ENTER}NEW{ESC}{ESC}");
  // Comparing the whole list also shows that no second record was appended.
  EXPECT_EQ(ConfigRecords(), std::vector<std::string>{NationalBbs("FARBBS", "OLD PLACE")});

  // And an Add.
  WriteConfig({});
  national("AFARBBS{ENTER}{ENTER}5{ENTER}{ENTER}{ENTER}far away{ESC}{ESC}");
  EXPECT_TRUE(ConfigRecords().empty());
}

TEST_F(ListEditorTest, DeletedEntryDisappearsAndReAddingAppends) {
  WriteConfig({LocalBbs("ONE"), LocalBbs("TWO")});
  // D removes ONE from the list, and A then enters the same id again. The deleted record keeps its
  // place with the flag Y, so the file grows to three.
  Local("DAONE{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ESC}");
  const std::vector<std::string> records = ConfigRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0][1], 'Y');
  // This is the flag N followed by the id ONE, not a word.
  EXPECT_EQ(records[2].substr(1, 9), "NONE     ");
}

TEST_F(ListEditorTest, EmptyListIgnoresMovesEditAndDeleteAndAddsOnRowOne) {
  WriteConfig({});
  LocalUntilEnd("{DOWN}{UP}EDA");
  // Text row 7 is list row one; the brackets at columns 20 and 29 enclose the eight places of the
  // id.
  EXPECT_EQ(Text(7, 20, 1), "(");
  EXPECT_EQ(Text(7, 29, 1), ")");
  EXPECT_TRUE(ConfigRecords().empty());
}

TEST_F(ListEditorTest, DownStopsAtTheLastLineAndUpAtRowOne) {
  KnownPlayers(3);
  Known("{DOWN}{DOWN}{DOWN}{DOWN}");
  EXPECT_EQ(HighlightedRow(8, 28), 3);
  Known("{UP}{UP}{UP}");
  EXPECT_EQ(HighlightedRow(8, 28), 1);
}

TEST_F(ListEditorTest, PagingGoesByTenUpToTheLimitWhateverTheCount) {
  KnownPlayers(15);
  // Turning the page puts the highlight back on row 1, although Down had moved it to row 2.
  Known("{DOWN}{PGDN}");
  EXPECT_EQ(Text(8, 24, 3), " 11");
  EXPECT_EQ(Text(8, 28, 9), "PLAYER 11");
  EXPECT_EQ(Text(13, 28, 9), "         ");  // line 16 holds nothing
  EXPECT_EQ(HighlightedRow(8, 28), 1);
  std::string keys;
  for (int i = 0; i < 45; ++i) keys += "{PGDN}";
  Known(keys);
  EXPECT_EQ(Text(8, 24, 3), "391");
  EXPECT_EQ(Text(17, 24, 3), "400");
  Known("{PGDN}{PGUP}{PGUP}");
  EXPECT_EQ(Text(8, 24, 3), "  1");
  Known("{PGUP}");
  EXPECT_EQ(Text(8, 24, 3), "  1");
}

// With 15 names the first free line is 16, the sixth row of the page from 11 to 20, hence text row
// 8 + 5 = 13.
TEST_F(ListEditorTest, PagedAddTurnsToThePageWithTheFirstFreeLine) {
  KnownPlayers(15);
  Known("{DOWN}{DOWN}A");
  EXPECT_EQ(Text(8, 24, 3), " 11");
  EXPECT_EQ(Text(13, 27, 1), "(");  // line 16
  EXPECT_EQ(Text(13, 53, 1), ")");
  EXPECT_EQ(Colour(13, 27), 9);  // the first box keeps the colour of the last row
  EXPECT_EQ(Colour(10, 28), 14);  // the highlight stays on row 3
}

TEST_F(ListEditorTest, PagedAddFromAPagePastTheEndTurnsBackToTheFirstPage) {
  KnownPlayers(3);
  Known("{PGDN}{PGDN}A");
  EXPECT_EQ(Text(8, 24, 3), "  1");
  EXPECT_EQ(Text(11, 27, 1), "(");  // line 4
}

TEST_F(ListEditorTest, AddDoesNothingAtTheLimit) {
  std::vector<std::string> records;
  for (int i = 1; i <= 10; ++i) records.push_back(Player('B', "HOME " + std::to_string(i)));
  WriteConfig(records);
  // The home list is full at ten, so A opens no field and the Esc closes the editor.
  RunToEnd("A{ESC}", [&] { EditHomePlayerList(state()); });
  EXPECT_EQ(ConfigRecords().size(), 10u);
}

TEST_F(ListEditorTest, UnpagedAddEditsBelowTheLastEntry) {
  WriteConfig({Player('B', "ANN"), Player('B', "BOB")});
  Home("A");
  // Two names fill text rows 8 and 9, so the new one is typed on row 10.
  EXPECT_EQ(Text(10, 27, 1), "(");
  EXPECT_EQ(Colour(10, 27), 15);
  EXPECT_EQ(Text(8, 25, 2), " 1");
}

// A list of so many entries, the Down keys pressed before D, and the row highlighted afterwards.
// Deleting the third of three moves the highlight up to row 2, the new last entry. Deleting the
// second leaves it on row 2, where the third entry has moved up. Deleting the only one leaves it
// on row 1, now empty.
struct HighlightCase {
  int entries;
  int downs;
  int highlightAfter;
};

class DeleteHighlight : public ListEditorTest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(DeleteHighlight, FollowsTheList) {
  const HighlightCase& c = GetParam();
  std::vector<std::string> records;
  for (int i = 1; i <= c.entries; ++i) records.push_back(Player('B', "HOME " + std::to_string(i)));
  WriteConfig(records);
  std::string keys;
  for (int i = 0; i < c.downs; ++i) keys += "{DOWN}";
  Home(keys + "D");
  EXPECT_EQ(HighlightedRow(8, 28), c.highlightAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteHighlight,
                         ::testing::Values(HighlightCase{3, 2, 2},    // the last entry
                                           HighlightCase{3, 1, 2},    // one in the middle
                                           HighlightCase{1, 0, 1}));  // the only one

TEST_F(ListEditorTest, PagedDeleteOnRowOneOfALaterPageKeepsThatPage) {
  KnownPlayers(11);
  Known("{PGDN}D");
  EXPECT_EQ(Text(8, 24, 3), " 11");
  EXPECT_EQ(Text(8, 28, 9), "         ");
  EXPECT_EQ(ConfigRecords()[10][1], 'Y');
}

TEST_F(ListEditorTest, CurrentHomePlayerIsNotDeleted) {
  WriteConfig({Player('B', "ANN"), Player('B', "BOB"), Record('A', "BOB")});
  // The A record names BOB as the current player, so D on row 2 brings up the box. X does not
  // close it and adds no second beep.
  Home("{DOWN}DX");
  EXPECT_EQ(Text(11, 22, 38), "INVALID! Cannot delete current player.");
  EXPECT_EQ(Text(13, 28, 26), "Press <ENTER> To Continue.");
  EXPECT_EQ(Beeps(), 1);
  // Enter closes the box; BOB is still listed on row 2, but the highlight has gone back to row 1.
  Home("{DOWN}DX{ENTER}");
  EXPECT_EQ(Text(9, 28, 3), "BOB");
  EXPECT_EQ(HighlightedRow(8, 28), 1);
  EXPECT_EQ(ConfigRecords()[1], Player('B', "BOB"));
  Home("D");  // ANN is not the current player
  EXPECT_EQ(ConfigRecords()[0][1], 'Y');
}

TEST_F(ListEditorTest, PlayerNameEscWritesNothing) {
  WriteConfig({Player('R', "ANN")});
  // A name is the one field here, so Esc in it abandons the Edit and then the Add.
  Known("ECARL{ESC}ADAVE{ESC}");
  EXPECT_EQ(ConfigRecords().size(), 1u);
  EXPECT_EQ(ConfigRecords()[0], Player('R', "ANN"));
}

// These scripts must end with an Esc that closes the editor, besides any Esc used inside a field.
class UnpackerTest : public ListEditorTest {
 protected:
  void Unpackers(std::string_view keys) { RunToEnd(keys, [&] { EditUnpackerList(state()); }); }
};

TEST_F(UnpackerTest, AddStoresCommandFourBlanksAndTheInitCharacter) {
  WriteConfig({});
  Unpackers("Aqunpack -e{ESC}y{ENTER}{ESC}");  // Esc in the command only ends that field
  ASSERT_EQ(ConfigRecords().size(), 1u);
  // The command starts at 2 and the init character stands at 36; Data leaves 32 to 35 blank.
  EXPECT_EQ(ConfigRecords()[0], Record('S', Data({{1, "N"}, {2, "QUNPACK -E"}, {36, "Y"}})));
  Unpackers("Aunzip{ENTER}{ESC}{ESC}");
  EXPECT_EQ(ConfigRecords().size(), 1u);
}

TEST_F(UnpackerTest, EditKeepsWhatLiesBetweenTheFieldsAndEscInInitCancels) {
  // The small letters mark places outside the two fields: ab and cd must come through an Edit,
  // while zz at 45 is blanked.
  WriteConfig({Record('S', Data({{1, "N"}, {2, "QUNPACK -E"}, {32, "ab"}, {36, "Y"}, {37, "cd"}, {45, "zz"}}))});
  Unpackers("EX{ESC}N{ENTER}{ESC}");
  EXPECT_EQ(ConfigRecords()[0], Record('S', Data({{1, "N"}, {2, "XUNPACK -E"}, {32, "ab"}, {36, "N"}, {37, "cd"}})));
  const std::string before = ConfigRecords()[0];
  // Esc in the init field also undoes the Z already accepted in the command.
  Unpackers("EZ{ENTER}Y{ESC}{ESC}");
  EXPECT_EQ(ConfigRecords()[0], before);
}

TEST_F(UnpackerTest, DeleteKeepsCommandAndInit) {
  // JUNK at 50 shows that a Delete, too, drops what lies far behind the init character.
  WriteConfig({Record('S', Data({{1, "N"}, {2, "QUNPACK -E"}, {36, "Y"}, {50, "JUNK"}}))});
  Unpackers("D{ESC}");
  EXPECT_EQ(ConfigRecords()[0], Record('S', Data({{1, "Y"}, {2, "QUNPACK -E"}, {36, "Y"}})));
}

TEST_F(ListEditorTest, PackerCommandOfFortyCharactersIsStoredWhole) {
  WriteConfig({});
  const std::string command = "QPACK -A -X -Y -Z 1234567890 ABCDEFGHIJK";
  ASSERT_EQ(command.size(), 40u);
  RunToEnd("A" + command + "{ENTER}{ESC}", [&] { EditPackerList(state()); });
  // The first N is the record kind, the second the flag; the 40 characters then fill positions 2
  // to 41 without a cut.
  EXPECT_EQ(ConfigRecords()[0], Record('N', "N" + command));
}

}  // namespace
}  // namespace pelk
