// FACEWALL: shows the faces the configuration names, then the other face pictures of the
// face directory, ten to a page, and ends after a key.
#pragma once

#include "pc/machine.h"

namespace pelk::pictures {

void RunFaceGallery(pc::Machine& machine);

// The two short tones between pages and at the end.
void BeepTwice(pc::Machine& machine);

}  // namespace pelk::pictures
