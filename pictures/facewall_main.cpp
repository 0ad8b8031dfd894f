// facewall: the gallery of the players' faces.
#include "pc/run_program.h"
#include "pictures/face_gallery.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, "FACEWALL", pc::ProgramScreen::Graphics,
                        [](pc::Machine& machine) { pelk::pictures::RunFaceGallery(machine); });
}
