#include "pc/backend.h"

namespace pc {

namespace {

// Shows nothing and has no keyboard: the screen stays in memory (snapshots and text dumps
// read it), sounds are only logged by the speaker, and keys come from a key script.
class HeadlessBackend : public Backend {};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace pc
