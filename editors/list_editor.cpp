/*
 * Drives a list screen from a ListEditorSpec, which supplies the layout, the loader, the fields
 * and optional hooks. Run loads and draws the list, then turns keys into moves, views or changes
 * until Esc. Edit and Add take their fields one by one through EditOneField, assemble the values
 * with RecordData and write one config record; Delete rewrites a record with its flag set. After a
 * write the list is loaded again, so an index or record number taken from the shared PickerList
 * must be used before the Reload.
 */
#include "editors/list_editor.h"

#include <array>

#include "config/config_file.h"
#include "editors/normalise_directory.h"
#include "editors/screen_text.h"
#include "frame/backdrop.h"
#include "frame/directory_is_valid.h"
#include "frame/edit_field.h"
#include "frame/extended_keys.h"
#include "frame/framed_box.h"
#include "pc/keyboard.h"

namespace pelk {
namespace {

constexpr int kRowsPerPage = 10;
constexpr int kWindowFrameColour = 15;
constexpr int kHeaderColour = 7;
constexpr int kLegendLetterColour = 15;
constexpr int kLegendTextColour = 14;
constexpr int kLegendTextOffset = 4;
constexpr int kNumberColour = 15;
constexpr int kHighlightColour = 14;
constexpr int kLineColour = 9;
constexpr int kFieldTextColour = 11;  // as the field editor leaves it
constexpr std::array<std::string_view, 4> kLegendLetters = {"(A)", "(E)", "(D)", "(V)"};

// The blanks are part of the test: the field's value is compared whole, so it must be QWK padded
// to ten characters.
constexpr std::string_view kQwkFormat = "QWK       ";
constexpr std::string_view kDirectoryExtra = ":";
constexpr std::string_view kDirectoryRefusal = "Must specify the drive and an existing directory";
constexpr int kDirectoryRefusalRow = 22, kDirectoryRefusalColumn = 16;
constexpr int kDirectoryRefusalSeconds = 4;

bool IsCmdFlag(std::string_view value) { return value == "Y" || value == "N" || value == " "; }

}  // namespace

void RunListEditor(PelkMainState& state, const ListEditorSpec& spec) { ListEditor(state, spec).Run(); }

void ListEditor::Run() {
  Enter();
  for (;;) {
    const std::string key = WaitForKey(state_);
    auto is = [&](ExtendedKey which) { return IsExtendedKey(state_, key, which); };
    PickerListState& list = state_.PickerList;
    if (IsTwoCharacterKey(key)) {
      if (is(ExtendedKey::PgUp) && spec_.Paged()) {
        if (list.PageOffset > 0) {
          list.PageOffset -= kRowsPerPage;
          list.Highlight = 1;
          DrawListPage();
        }
      } else if (is(ExtendedKey::PgDn) && spec_.Paged()) {
        // With a limit of 100 the offset stops at 90, which shows rows 91 to 100. Pages past Count
        // can be reached too.
        if (list.PageOffset < spec_.limit - kRowsPerPage) {
          list.PageOffset += kRowsPerPage;
          list.Highlight = 1;
          DrawListPage();
        }
      } else if (is(ExtendedKey::Up)) {
        if (list.Highlight > 1) {
          --list.Highlight;
          DrawListPage();
        }
      } else if (is(ExtendedKey::Down)) {
        // Down stops at the tenth row and at the last entry: with Count 24 and offset 20 the
        // highlight goes no further than row 4.
        if (list.Highlight < kRowsPerPage && SelectedIndex() < list.Count) {
          ++list.Highlight;
          DrawListPage();
        }
      }
      continue;
    }
    if (key.size() != 1) continue;
    switch (key[0]) {
      case pc::key::kEsc:
        ClearToBackdrop(state_);
        return;
      case 'D': Delete(); break;
      case 'E': Edit(); break;
      case 'A': Add(); break;
      case 'V':
        if (spec_.view) spec_.view(*this);
        break;
      default: break;
    }
  }
}

void ListEditor::Enter() {
  if (spec_.prepare) spec_.prepare(state_);
  spec_.loadList(state_);
  ClearToBackdrop(state_);
  BuildScreen();
}

// Expects a loaded list and a cleared screen, since it clears nothing itself. It puts the
// highlight back on row 1 and a paged list back on its first page.
void ListEditor::BuildScreen() {
  DrawRing(state_, kRingColour);
  const PixelRect& w = spec_.window;
  DrawFramedBox(state_, w.top, w.left, w.bottom, w.right, kWindowFrameColour, spec_.title.text,
                spec_.footer.text, spec_.title.row, spec_.title.column, spec_.footer.row,
                spec_.footer.column, 0, 0);
  PrintAt(state_, spec_.header.row, spec_.header.column, kHeaderColour, spec_.header.text);
  for (std::size_t i = 0; i < spec_.legend.size() && i < kLegendLetters.size(); ++i) {
    const int row = spec_.legendRow + static_cast<int>(i);
    PrintAt(state_, row, spec_.legendColumn, kLegendLetterColour, kLegendLetters[i]);
    PrintAt(state_, row, spec_.legendColumn + kLegendTextOffset, kLegendTextColour, spec_.legend[i]);
  }
  if (spec_.drawExtras) spec_.drawExtras(*this);
  state_.PickerList.Highlight = 1;
  if (spec_.Paged()) state_.PickerList.PageOffset = 0;
  DrawListPage();
}

// Lines is indexed from 1: with offset 20, row 3 shows Lines[23].
void ListEditor::DrawListPage() {
  const PickerListState& list = state_.PickerList;
  const int offset = spec_.Paged() ? list.PageOffset : 0;
  for (int r = 1; r <= kRowsPerPage; ++r) {
    const int row = spec_.firstListRow + r - 1;
    PrintAt(state_, row, spec_.numberColumn, kNumberColour,
            RightAligned(offset + r, spec_.Paged() ? 3 : 2));
    PrintAt(state_, row, spec_.textColumn, r == list.Highlight ? kHighlightColour : kLineColour,
            list.Lines[offset + r]);
  }
}

int ListEditor::SelectedIndex() const {
  const PickerListState& list = state_.PickerList;
  return (spec_.Paged() ? list.PageOffset : 0) + list.Highlight;
}

const std::string& ListEditor::SelectedLine() const { return state_.PickerList.Lines[SelectedIndex()]; }

bool ListEditor::KeyIsBlank(const std::string& line) const {
  return IsAllBlanks(std::string_view(line).substr(0, spec_.keyWidth));
}

void ListEditor::Reload() { spec_.loadList(state_); }

void ListEditor::Delete() {
  PickerListState& list = state_.PickerList;
  const int selected = SelectedIndex();
  if (selected > list.Count) return;
  if (spec_.deleteNeedsKey && KeyIsBlank(SelectedLine())) return;
  if (spec_.refuseDelete && spec_.refuseDelete(*this)) {
    Enter();
    return;
  }
  ConfigFile file(state_.Pc);
  const int recordNumber = list.RecNos[selected];
  const ConfigRecord read = file.Read(recordNumber);
  // The record keeps its place in the file and is marked deleted by the Y in front. The face list
  // has deleteKeeps 33, which saves the 25-character name and the 8-character file name; 0 leaves
  // only the Y.
  file.Rewrite(recordNumber, ConfigRecord::Make(spec_.kind, "Y" + read.Data.substr(1, spec_.deleteKeeps)));
  Reload();
  if (spec_.Paged()) {
    if (list.Highlight > 1) {
      // If entry 24 was the last and is deleted at offset 20, Highlight 4 becomes 23 - 20 = 3. A
      // highlight on row 1 stays there, even when its page is now empty.
      if (list.PageOffset + list.Highlight > list.Count) list.Highlight = list.Count - list.PageOffset;
      if (list.Count == 0) list.Highlight = 1;
    }
  } else {
    if (list.Count < list.Highlight) list.Highlight = list.Count;
    if (list.Count == 0) list.Highlight = 1;
  }
  DrawListPage();
}

void ListEditor::Edit() {
  if (KeyIsBlank(SelectedLine())) return;
  const int selected = SelectedIndex();
  const std::string line = SelectedLine();
  const int row = spec_.firstListRow + state_.PickerList.Highlight - 1;
  std::vector<std::string> values;
  bool abandoned = false;
  for (const ListField& field : spec_.fields) {
    std::string value;
    const std::string stored = FixedWidth(std::string_view(line).substr(field.linePosition - 1), field.width);
    if (!EditOneField(field, row, stored, field.boxColour, EditMode::Edit, value)) {
      abandoned = true;
      break;
    }
    values.push_back(value);
  }
  // FieldExit now belongs to the last field edited. Esc there prevents the write even when that
  // field's escEndsEdit is false, while Esc in an earlier field stops the edit only if its flag
  // says so.
  if (!abandoned && !IsAllBlanks(values.front()) && state_.FieldExit != kFieldExitEsc) {
    ConfigFile file(state_.Pc);
    const int recordNumber = state_.PickerList.RecNos[selected];
    // A member whose line is its data keeps what the record holds between its fields.
    const std::string kept = spec_.editKeepsLine ? file.Read(recordNumber).Data.substr(1, line.size()) : "";
    file.Rewrite(recordNumber, ConfigRecord::Make(spec_.kind, RecordData(kept, values)));
  }
  Reload();
  DrawListPage();
}

void ListEditor::Add() {
  if (state_.PickerList.Count >= spec_.limit) return;
  const int row = FindAddRow();
  std::vector<std::string> values;
  bool abandoned = false;
  for (std::size_t i = 0; i < spec_.fields.size(); ++i) {
    const ListField& field = spec_.fields[i];
    // The first box of a paged Add keeps the colour the last row was drawn in.
    int boxColour = field.boxColour;
    if (i == 0 && spec_.Paged())
      boxColour = state_.PickerList.Highlight == kRowsPerPage ? kHighlightColour : kLineColour;
    std::string offered(field.addDefault);
    // A directory field offers the default game directory.
    if (field.check == FieldCheck::Directory)
      offered = state_.DirectorySettings.GamesDir.substr(0, field.width);
    std::string value;
    if (!EditOneField(field, row, FixedWidth(offered, field.width), boxColour, EditMode::Add, value)) {
      abandoned = true;
      break;
    }
    values.push_back(value);
  }
  if (!abandoned && !IsAllBlanks(values.front()) && state_.FieldExit != kFieldExitEsc) {
    // The hook gets the values by reference and can change what is stored: the face check fills in
    // a blank file name.
    if (!spec_.checkAdd || spec_.checkAdd(*this, values)) {
      ConfigFile(state_.Pc).Append(ConfigRecord::Make(spec_.kind, RecordData("", values)));
    } else {
      // The face check clears the list screen to show its message, so the whole screen has to be
      // drawn again.
      BuildScreen();
    }
  }
  Reload();
  DrawListPage();
}

// Returns a screen row, not a list index, and leaves PageOffset on the page used. An unpaged list
// with Count 3 and firstListRow 8 gives row 11, just below the last entry.
int ListEditor::FindAddRow() {
  PickerListState& list = state_.PickerList;
  if (!spec_.Paged()) return spec_.firstListRow + list.Count;
  int found = 1;
  if (list.Count == 0) {
    list.PageOffset = 0;
  } else {
    if (list.Count <= list.PageOffset) list.PageOffset = 0;
    // With 24 entries, no gaps and offset 0, the search moves on to offset 20 and finds row 5.
    // Only a blank key ends it, so Add's early return on a full list must come first.
    for (;;) {
      found = 0;
      for (int r = 1; r <= kRowsPerPage && found == 0; ++r)
        if (KeyIsBlank(list.Lines[list.PageOffset + r])) found = r;
      if (found != 0) break;
      list.PageOffset += kRowsPerPage;
      DrawListPage();
    }
  }
  DrawListPage();
  return spec_.firstListRow + found - 1;
}

void ListEditor::DrawFieldBox(const ListField& field, int row, int colour) {
  PrintAt(state_, row, field.column - 1, colour, "(" + std::string(field.width, ' ') + ")");
}

// Repeats the field until its check accepts the value. A false result means that Esc abandons the
// whole entry, and the callers then drop the value. Each retry starts from the offered text unless
// a case below replaces offer.
bool ListEditor::EditOneField(const ListField& field, int row, const std::string& offered,
                              int boxColour, EditMode mode, std::string& value) {
  const bool escAbandons = mode == EditMode::Edit ? field.escEndsEdit : field.escEndsAdd;
  const std::string_view extra = field.check == FieldCheck::Directory ? kDirectoryExtra : "";
  std::string offer = offered;
  for (;;) {
    DrawFieldBox(field, row, boxColour);
    EditField(state_, row, field.column, field.width, offer, extra);
    const bool esc = state_.FieldExit == kFieldExitEsc;
    bool accepted = true;
    switch (field.check) {
      case FieldCheck::None:
        break;
      case FieldCheck::QwkFormat:
        // Esc in an Add ends it even while a wrong format is shown.
        if (esc && escAbandons) return false;
        accepted = state_.FieldValue == kQwkFormat;
        // An Add offers the wrong text again for correction; an Edit goes back to the stored one.
        if (mode == EditMode::Add) offer = state_.FieldValue;
        break;
      case FieldCheck::Directory:
        NormaliseDirectory(state_);
        // The stored field holds the trailing backslash too; a longer path is refused.
        accepted = static_cast<int>(state_.FieldValue.size()) <= field.width &&
                   DirectoryIsValid(state_, state_.FieldValue) == 1;
        // Esc does not get past a refusal: the directory is offered again, and escAbandons counts
        // only once a value is accepted.
        if (!accepted) {
          state_.Pc.speaker.Beep();
          PrintAt(state_, kDirectoryRefusalRow, kDirectoryRefusalColumn, kFieldTextColour,
                  kDirectoryRefusal);
          state_.Pc.keyboard.WaitSecondsOrKey(kDirectoryRefusalSeconds);
          PrintAt(state_, kDirectoryRefusalRow, kDirectoryRefusalColumn, kFieldTextColour,
                  std::string(kDirectoryRefusal.size(), ' '));
        }
        break;
      case FieldCheck::CmdFlag:
        accepted = IsCmdFlag(state_.FieldValue);
        offer = state_.FieldValue;
        break;
    }
    if (accepted) break;
  }
  // The blanks at both ends overwrite the brackets of the field box, which start one column before
  // the text.
  PrintAt(state_, row, field.column - 1, kFieldTextColour, " " + state_.FieldValue + " ");
  value = FixedWidth(state_.FieldValue, field.width);
  return !(state_.FieldExit == kFieldExitEsc && escAbandons);
}

// The kept text goes in first and the field values over it, so what lies between the fields
// survives. The N marks the entry as present, the counterpart of the Y that Delete writes.
std::string ListEditor::RecordData(std::string_view kept, const std::vector<std::string>& values) const {
  std::string data = std::string(kConfigDataLength, ' ');
  data[0] = 'N';
  data.replace(1, kept.size(), kept);
  // Each value is already padded to its field's width, so the data keeps its length. A game
  // program's run command, with dataPosition 22 and width 8, fills data[21] to data[28].
  for (std::size_t i = 0; i < values.size(); ++i)
    data.replace(spec_.fields[i].dataPosition - 1, values[i].size(), values[i]);
  return data;
}

}  // namespace pelk
