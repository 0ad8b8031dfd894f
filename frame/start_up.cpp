/*
 * Runs the program from command line to exit, in an order the steps depend on: the key codes are
 * filled before the menu polls, and the backdrop is copied before menu boxes cover it.
 */
#include "frame/start_up.h"

#include <optional>

#include "config/pelkmain_state.h"
#include "frame/backdrop.h"
#include "frame/extended_keys.h"
#include "frame/ring_position.h"
#include "frame/run_menu.h"

namespace pelk {

void RunConfigurationProgram(pc::Machine& machine) {
  PelkMainState state(machine);
  const std::optional<RingPositionState> ring = ParseRingPosition(machine.commandTail);
  if (!ring) return;
  state.RingPosition = *ring;
  FillExtendedKeyCodes(state);
  machine.screen.SetMode(pc::ScreenMode::Graphics640x350);
  RestoreBackdrop(state);
  machine.screen.CopyPage(0, kCleanBackdropPage);
  RunMenu(state, kMainMenuId, kMainMenuTitle);
  machine.files.CloseAllFiles();
}

}  // namespace pelk
