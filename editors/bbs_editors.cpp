// The local and the national/international BBS entries (kinds E and T): id, packet format,
// conference, packer and unpacker, and for national entries a description.
#include "config/config_file.h"
#include "config/list_loaders.h"
#include "editors/editors.h"
#include "editors/list_editor.h"
#include "editors/screen_text.h"
#include "frame/framed_box.h"

namespace pelk {
namespace {

constexpr int kBoxColour = 9;
constexpr int kNoteFrameColour = 12;
constexpr int kNoteColour = 14;
constexpr int kNoteRow = 21;
constexpr int kDeleteKeeps = 68;  // id to description stay readable

// The box is placed in pixels and the text by row and column, so moving a note means changing
// both.
struct BbsNote {
  PixelRect box;
  TextAt text;
};
constexpr BbsNote kLocalNote = {{270, 135, 300, 495}, {" * <C> = Conference for local BBS * ", kNoteRow, 22}};
constexpr BbsNote kNationalNote = {
    {270, 55, 300, 575}, {" * <C> = Conference for National\\InterNational BBS * ", kNoteRow, 14}};

// The box is drawn before the text because it is filled; in the other order it would cover the
// note.
void DrawNote(ListEditor& editor, const BbsNote& note) {
  DrawFramedBox(editor.state(), note.box.top, note.box.left, note.box.bottom, note.box.right,
                kNoteFrameColour, "", "", 0, 0, 0, 0, kFillBox, kNoteColour);
  PrintAt(editor.state(), note.text.row, note.text.column, kNoteColour, note.text.text);
}

// The fields of both editors; the national window starts ten columns further left.
std::vector<ListField> BbsFields(int textColumn, bool national) {
  // Line positions count from 1, so position 1 falls on textColumn itself. For the local editor,
  // position 10 falls on column 21 + 10 - 1 = 30.
  auto at = [&](int linePosition) { return textColumn + linePosition - 1; };
  // Each row starts with the position in the list line, the position in the record's data and the
  // width. The line has a blank between fields and the record has none, so the two positions drift
  // apart: 21 against 20, then 25 against 23. They must agree with the layout the list loaders
  // build.
  std::vector<ListField> fields = {
      {1, 2, 8, at(1), kBoxColour},
      {10, 10, 10, at(10), kBoxColour, "QWK", false, true, FieldCheck::QwkFormat},
      {21, 20, 3, at(21), kBoxColour},
      {25, 23, 8, at(25), kBoxColour},
      {34, 31, 8, at(34), kBoxColour, {}, /*escEndsEdit=*/true},
  };
  // The description goes last, so the five fields before it are the same for both kinds. It takes
  // line positions 43 to 62, the end of the national line.
  if (national) fields.push_back({43, 39, 20, at(43), kBoxColour, {}, /*escEndsEdit=*/true});
  return fields;
}

const std::vector<std::string_view> kBbsLegend = {"Add new BBS name", "Edit existing BBS name",
                                                  "Delete existing BBS name"};

// What the two editors do not share.
struct BbsScreen {
  char kind;
  void (*loadList)(PelkMainState&);
  PixelRect window;
  TextAt title, header;
  // The text column places both the list lines and, through BbsFields, the edit fields, which
  // keeps an edited field on top of the text it replaces.
  int numberColumn, textColumn;
  bool national;
  // A plain function pointer accepts only lambdas that capture nothing, so each one names its note
  // directly.
  void (*drawNote)(ListEditor&);
};

// Combines the values both editors share with those of the given screen. A change made here
// affects both editors; a difference between them belongs in BbsScreen.
ListEditorSpec BbsEditor(const BbsScreen& screen) {
  return {
      .kind = screen.kind,
      .limit = 100,
      .prepare = nullptr,
      .loadList = screen.loadList,
      .window = screen.window,
      .title = screen.title,
      .footer = {"Select item from list", 23, 30},
      .header = screen.header,
      .firstListRow = 7,
      .numberColumn = screen.numberColumn,
      .textColumn = screen.textColumn,
      .legendRow = 17,
      .legendColumn = 27,
      .legend = kBbsLegend,
      .keyWidth = 8,
      .deleteNeedsKey = true,
      .deleteKeeps = kDeleteKeeps,
      .editKeepsLine = false,
      .fields = BbsFields(screen.textColumn, screen.national),
      .drawExtras = screen.drawNote,
  };
}

// The description is built on the first call and reused afterwards, so the returned reference
// stays valid between runs of the editor. The header starts at column 21 like the text, and its
// bracketed titles are as wide as the fields, so they line up.
const ListEditorSpec& LocalBbsEditor() {
  static const ListEditorSpec spec = BbsEditor({
      kind::kLocalBbs, LoadLocalBbsList, {30, 125, 330, 505},
      {"Add/Edit/Delete Local BBS names", 4, 25},
      {"<Name  > <Format  > <C> <Packer> <UnPack>", 6, 21}, 17, 21, false,
      [](ListEditor& editor) { DrawNote(editor, kLocalNote); }});
  return spec;
}

// Starting at column 11 makes room for the description, which runs from column 53 to 72.
const ListEditorSpec& NationalBbsEditor() {
  static const ListEditorSpec spec = BbsEditor({
      kind::kNationalBbs, LoadNationalBbsList, {30, 45, 330, 585},
      {"Add/Edit/Delete National(Inter) BBS names", 4, 20},
      {"<Name  > <Format  > <C> <Packer> <UnPack> <Description       >", 6, 11}, 7, 11, true,
      [](ListEditor& editor) { DrawNote(editor, kNationalNote); }});
  return spec;
}

}  // namespace

void EditLocalBbsList(PelkMainState& state) { RunListEditor(state, LocalBbsEditor()); }
void EditNationalBbsList(PelkMainState& state) { RunListEditor(state, NationalBbsEditor()); }

}  // namespace pelk
