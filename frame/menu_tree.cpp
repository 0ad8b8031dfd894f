/*
 * Keeps the whole menu tree as one constant table and hands out the rows of a menu as a view into
 * it, without copying. Directory rows share one editor, and a small lambda gives each its own
 * setting.
 */
#include "frame/menu_tree.h"

#include <algorithm>
#include <array>

#include "editors/editors.h"

namespace pelk {
namespace {

// Rows of one menu stand together, in the order they are shown.
constexpr std::array<MenuTreeRow, 19> kMenuTree = {{
    {1, "Player", 2, 1, nullptr},
    {1, "PELK Exec", 0, 6, EditExecList},
    {1, "Directory", 4, 1, nullptr},
    {1, "Misc", 5, 1, nullptr},
    {1, "Configure BBS", 13, 1, nullptr},
    {1, "Packers", 12, 4, nullptr},
    {2, "Home Players", 0, 1, EditHomePlayerList},
    {2, "Current Player", 0, 1, SelectCurrentPlayer},
    {2, "Faces", 0, 1, EditFaceList},
    {2, "Known Players", 0, 1, EditKnownPlayerList},
    {4, "Mail Download", 0, 6,
     [](PelkMainState& s) { EditDirectorySetting(s, kMailDownloadSetting); }},
    {4, "Mail Upload", 0, 6, [](PelkMainState& s) { EditDirectorySetting(s, kMailUploadSetting); }},
    {4, "Face", 0, 1, [](PelkMainState& s) { EditDirectorySetting(s, kFaceDirSetting); }},
    {4, "Default Exec", 0, 9, [](PelkMainState& s) { EditDirectorySetting(s, kGamesDirSetting); }},
    {5, "Sound ON/OFF", 0, 1, ChooseSoundOption},
    {12, "Packer Parameters", 0, 1, EditPackerList},
    {12, "Un-packer Parameters", 0, 1, EditUnpackerList},
    {13, "BBS (Local)", 0, 6, EditLocalBbsList},
    {13, "BBS (National\\InterNational)", 0, 6, EditNationalBbsList},
}};

}  // namespace

// The span points into static storage, so callers may keep it for as long as the program runs.
std::span<const MenuTreeRow> MenuTreeRows(int menuId) {
  const auto first = std::find_if(kMenuTree.begin(), kMenuTree.end(),
                                  [&](const MenuTreeRow& row) { return row.menuId == menuId; });
  // Ends the run at the first row of another menu: id 4 gives four rows, from "Mail Download" to
  // "Default Exec". Rows of the same id placed further down would be missed. For an unknown id
  // both searches end at the table's end, which gives an empty span.
  const auto last = std::find_if(first, kMenuTree.end(),
                                 [&](const MenuTreeRow& row) { return row.menuId != menuId; });
  return {first, last};
}

}  // namespace pelk
