// The key script of PELK_KEYS: plain characters stand for themselves; {ENTER} {ESC} {BS}
// {TAB} {UP} {DOWN} {LEFT} {RIGHT} {HOME} {END} {PGUP} {PGDN} {INS} {DEL} {F1} ... {F10}
// name keys; {EXT n} is the extended key with code n; {IDLE n} makes the next n polls
// return no key; {{ is a brace.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace pc {

struct ScriptStep {
  std::string key;  // the key code as polled; empty for an idle step
  int idlePolls = 0;
};

// Throws std::invalid_argument naming the fault for a script it cannot read.
std::deque<ScriptStep> ParseKeyScript(std::string_view script);

}  // namespace pc
