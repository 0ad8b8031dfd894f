// The packer (kind N) and unpacker (kind S) command lines; an unpacker also carries its Init
// character, of which the mail run acts on "Y" only.
#include "config/config_file.h"
#include "config/list_loaders.h"
#include "editors/editors.h"
#include "editors/list_editor.h"

namespace pelk {
namespace {

constexpr int kLineWidth = 40;  // data positions 2-41, kept whole by Edit and Delete
constexpr int kBoxColour = 15;

// What the two editors do not share.
struct PackerScreen {
  char kind;
  void (*loadList)(PelkMainState&);
  TextAt title;
  std::string_view header;
  std::vector<std::string_view> legend;
  std::vector<ListField> fields;
};

ListEditorSpec PackerEditor(const PackerScreen& screen) {
  return {
      .kind = screen.kind,
      .limit = 10,
      .prepare = nullptr,
      .loadList = screen.loadList,
      .window = {40, 125, 330, 500},
      .title = screen.title,
      .footer = {"Select item from list", 23, 30},
      .header = {screen.header, 7, 21},
      .firstListRow = 8,
      .numberColumn = 18,
      .textColumn = 21,
      .legendRow = 19,
      .legendColumn = 24,
      .legend = screen.legend,
      .keyWidth = kLineWidth,
      .deleteNeedsKey = true,
      .deleteKeeps = kLineWidth,
      .editKeepsLine = true,
      .fields = screen.fields,
  };
}

const ListEditorSpec& PackerListEditor() {
  static const ListEditorSpec spec = PackerEditor(
      {kind::kPacker, LoadPackerList, {"Add/Edit/Delete valid packers", 5, 26},
       "< Packer parameters                    >",
       {"Add new valid packer", "Edit existing packer", "Delete existing packer"},
       {{1, 2, 40, 21, kBoxColour, {}, /*escEndsEdit=*/true}}});
  return spec;
}

const ListEditorSpec& UnpackerListEditor() {
  static const ListEditorSpec spec = PackerEditor(
      {kind::kUnpacker, LoadUnpackerList, {"Add/Edit/Delete valid UNpackers", 5, 25},
       "< UNPacker Parameters           Init   >",
       {"Add new valid UNpacker", "Edit existing UNpacker", "Delete existing UNpacker"},
       {{1, 2, 30, 21, kBoxColour, {}, /*escEndsEdit=*/false, /*escEndsAdd=*/false},
        {35, 36, 1, 55, kBoxColour, {}, /*escEndsEdit=*/true}}});
  return spec;
}

}  // namespace

void EditPackerList(PelkMainState& state) { RunListEditor(state, PackerListEditor()); }
void EditUnpackerList(PelkMainState& state) { RunListEditor(state, UnpackerListEditor()); }

}  // namespace pelk
