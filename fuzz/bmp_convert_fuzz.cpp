// A .BMP picture from any painting program, converted to a face by the whole converter
// program (Enter at its end), and the face it wrote read back.
#include "fuzz/fuzz_drive.h"
#include "image/screen_image_file.h"
#include "pictures/picture_converter.h"

using namespace pelk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::Machine& machine = fuzz::FreshDrive("{ENTER}");
  fuzz::PlaceFile("C:\\PELK\\FACE.BMP", fuzz::AsText(data, size));
  fuzz::RunReader([&] { pictures::RunPictureConverter(machine, "face"); });
  fuzz::RunReader([&] {
    if (!machine.files.FileExists("FACE.FCE")) return;
    ImageBuffer buffer;
    LoadImageFile(machine, "FACE.FCE", buffer);
    DrawImage(machine, buffer, 0, 0);
  });
  return 0;
}
