// The menu tree of the configuration program: per menu id its rows, each opening a submenu
// or running an editor.
#pragma once

#include <span>
#include <string_view>

#include "config/pelkmain_state.h"

namespace pelk {

using MenuAction = void (*)(PelkMainState& state);

struct MenuTreeRow {
  int menuId;  // the menu the row belongs to
  std::string_view label;
  int submenuId;      // above 0: the row opens that menu ("S"); 0: it runs action ("N")
  int hotLetter;      // position (from 1) of the hot letter in the label, 0 for none
  MenuAction action;  // null on submenu rows
};

constexpr int kMainMenuId = 1;
constexpr std::string_view kMainMenuTitle = "Configure";

// The rows of one menu in table order; empty for an id with no rows (among them 0).
std::span<const MenuTreeRow> MenuTreeRows(int menuId);

}  // namespace pelk
