// The one frame of the list editors: a member's list loaded into the PickerList, a framed
// window with a header, a legend and ten numbered rows, a highlight moved over the rows (and
// paged where the member pages), and Add, Edit and Delete that write the member's records in
// place or at the end of the configuration file. Each member is a table of data.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/pelkmain_state.h"

namespace pelk {

struct TextAt {
  std::string_view text;
  int row = 0, column = 0;
};

struct PixelRect {
  int top, left, bottom, right;
};

// A field that is asked again until it passes its check.
enum class FieldCheck {
  None,
  QwkFormat,  // exactly "QWK" and seven blanks; offered again (Edit: stored, Add: as typed)
  Directory,  // trimmed, ends in "\", names an existing directory on a drive
  CmdFlag,    // "Y", "N" or a blank; offered again as typed
};

enum class EditMode { Edit, Add };

struct ListField {
  int linePosition;  // first position of the field in the list line (from 1)
  int dataPosition;  // first data position of the field in the record (from 1)
  int width;
  int column;        // screen column of the field; its box starts one to the left
  int boxColour;
  std::string_view addDefault = {};  // blanks of the width when empty
  bool escEndsEdit = false;          // Esc in this field abandons an Edit
  bool escEndsAdd = true;            // Esc in this field abandons an Add
  FieldCheck check = FieldCheck::None;
};

class ListEditor;

struct ListEditorSpec {
  char kind;
  int limit;  // most lines the loader fills; above 10 the member pages
  void (*prepare)(PelkMainState&);   // loads before the list at entry (may be null)
  void (*loadList)(PelkMainState&);
  PixelRect window;
  TextAt title, footer, header;
  int firstListRow, numberColumn, textColumn;
  int legendRow, legendColumn;
  std::vector<std::string_view> legend;  // descriptions of (A), (E), (D) and (V)
  int keyWidth;         // leading characters of a line that its blank test looks at
  bool deleteNeedsKey;  // Delete only on a line whose key part is not blank
  int deleteKeeps;      // data characters kept behind the "Y" of a deleted record
  bool editKeepsLine;   // the line is data 2 on: an edited record keeps what lies between its fields
  std::vector<ListField> fields;  // in editing order; the first is the key field

  // Optional steps of a member.
  void (*drawExtras)(ListEditor&) = nullptr;    // after the legend
  bool (*refuseDelete)(ListEditor&) = nullptr;  // true: refused (and shown); the editor restarts
  // After the fields of an Add that passed its guard: false stores nothing and the screen is
  // built again (the check has shown its box and cleared to the backdrop). May adjust values.
  bool (*checkAdd)(ListEditor&, std::vector<std::string>& values) = nullptr;
  void (*view)(ListEditor&) = nullptr;          // the key V

  bool Paged() const { return limit > 10; }
};

class ListEditor {
 public:
  ListEditor(PelkMainState& state, const ListEditorSpec& spec) : state_(state), spec_(spec) {}
  // Runs the editor until Esc; returns after clearing the screen to the backdrop.
  void Run();

  PelkMainState& state() { return state_; }
  const ListEditorSpec& spec() const { return spec_; }
  // The line of the highlighted row.
  const std::string& SelectedLine() const;
  // Draws the window, header, legend and extras over the screen, with the highlight on row 1
  // of the first page: the screen as built at entry, without loading or clearing first.
  void BuildScreen();
  // The ten rows of the page shown.
  void DrawListPage();

 private:
  void Enter();
  int SelectedIndex() const;
  bool KeyIsBlank(const std::string& line) const;
  void Delete();
  void Edit();
  void Add();
  int FindAddRow();
  // Edits one field on the row; false when Esc there abandons the change.
  bool EditOneField(const ListField& field, int row, const std::string& offered, int boxColour,
                    EditMode mode, std::string& value);
  void DrawFieldBox(const ListField& field, int row, int colour);
  // "N", what is kept of the record before, and the field values at their data positions.
  std::string RecordData(std::string_view kept, const std::vector<std::string>& values) const;
  void Reload();

  PelkMainState& state_;
  const ListEditorSpec& spec_;
};

// Runs the member until Esc.
void RunListEditor(PelkMainState& state, const ListEditorSpec& spec);

}  // namespace pelk
