// The menu driver: shows one menu level at a time as a column of framed boxes over the
// backdrop, moves the highlight with Up, Down and hot letters, opens submenus, runs the
// editor behind each action row, and returns when the user leaves the menu it was given.
#pragma once

#include <functional>
#include <string_view>

#include "config/pelkmain_state.h"
#include "frame/menu_tree.h"

namespace pelk {

// Runs the menu tree from menuId, shown with the title in upper case. Ends with the screen
// cleared to the backdrop and the ring in light blue.
void RunMenu(PelkMainState& state, int menuId, std::string_view title);

// Runs the editor of an action row; RunMenu's own calls the row's action. Tests put a
// recorder in its place to see which row ran.
using MenuActionRunner =
    std::function<void(PelkMainState& state, std::string_view label, MenuAction action)>;
void RunMenu(PelkMainState& state, int menuId, std::string_view title,
             const MenuActionRunner& runAction);

// Screen geometry of menu row d (from 1): a 241x24 box, rows 28 pixels apart.
constexpr int kMenuBoxLeft = 200;
constexpr int kMenuBoxRight = 440;
constexpr int MenuBoxTop(int d) { return 28 * d + 65; }
constexpr int MenuBoxBottom(int d) { return 28 * d + 88; }
constexpr int MenuTextRow(int d) { return 2 * d + 6; }
constexpr int kMenuLabelColumn = 27;
constexpr int kMenuSubmenuColumn = 44;
constexpr std::string_view kPreviousMenuLabel = " P R E V I O U S    M E N U";
constexpr std::string_view kSubmenuMark = "Sub menu >>";

}  // namespace pelk
