// A screen image file: the first input byte chooses which the rest stands for (a face, a
// backdrop strip or a credit picture); it is loaded and drawn where its program draws it,
// at the screen's corners and off its edges, and a strip or credit picture is also shown
// by the configuration program's backdrop and by the whole credits program, a face by the
// whole face gallery.
#include <iterator>
#include <span>
#include <utility>

#include "config/config_file.h"
#include "frame/backdrop.h"
#include "fuzz/fuzz_drive.h"
#include "image/image_size.h"
#include "image/screen_image_file.h"
#include "pictures/credits_screen.h"
#include "pictures/face_gallery.h"

using namespace pelk;

namespace {

constexpr std::string_view kPictures[] = {"\\PELK\\FACES\\NPH.FCE", "\\PELK\\TEMPSCR.001",
                                          "\\PELK\\GRAFIX.001"};
constexpr int kScreenWidth = 640, kScreenHeight = 350;
// A live face record (flag, 25-character player name, file name) whose file is missing.
constexpr std::string_view kMissingFaceRecord = "NJOHN SMITH               MISSING";

// A picture of one pixel, for the pictures around the one under test.
std::string OnePixelPicture() {
  return std::string("\xFD\0\0\0\0\x08\0\x01\0\x01\0\0\0\0\0", 15);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  pc::Machine& machine = fuzz::FreshDrive();
  const std::string_view path = kPictures[data[0] % std::size(kPictures)];
  const std::string bytes = fuzz::AsText(data + 1, size - 1);
  fuzz::PlaceFile(std::string("C:") + std::string(path), bytes);
  ImageBuffer buffer;
  bool loaded = false;
  fuzz::RunReader([&] {
    LoadImageFile(machine, path, buffer);
    loaded = true;
  });
  if (loaded) {
    const ImageSize image = ReadImageSize(std::span(buffer.bytes).first(buffer.loaded));
    const int w = image.width, h = image.height;
    const std::pair<int, int> places[] = {{0, 0},      {5, 5},       {155, 89},
                                          {kScreenWidth - w, kScreenHeight - h},
                                          {kScreenWidth - w + 1, 0}, {0, kScreenHeight - h + 1},
                                          {-1, 0},     {0, -1},      {kScreenWidth, kScreenHeight}};
    for (const auto& place : places)
      fuzz::RunReader([&] { DrawImage(machine, buffer, place.first, place.second); });
  }
  if (path.ends_with(".FCE")) {
    // The gallery's default face (shown for a named face that is missing) and a face of
    // the directory of its own.
    fuzz::PlaceFile("C:\\PELK\\FACES\\OTHER.FCE", bytes);
    fuzz::PlaceFile("C:\\PELK\\PELK-CFG.DAT", ConfigRecord::Make(kind::kFaceDir, "C:\\PELK\\FACES\\").ToBytes() +
                                                ConfigRecord::Make(kind::kFace, kMissingFaceRecord).ToBytes());
    machine.keyboard.UseScript("{ENTER}{ENTER}{ENTER}");
    fuzz::RunReader([&] { pictures::RunFaceGallery(machine); });
  }
  const bool strip = path.find("TEMPSCR") != std::string_view::npos;
  const bool credit = path.find("GRAFIX") != std::string_view::npos;
  if (strip || credit) {
    // All four strips, or both credit pictures, are this picture; the others one pixel.
    for (const BackdropStrip& each : kBackdropStrips)
      fuzz::PlaceFile(std::string("C:") + std::string(each.path), strip ? bytes : OnePixelPicture());
    for (std::string_view each : {pictures::kDesignPicture, pictures::kProgrammingPicture})
      fuzz::PlaceFile("C:\\PELK\\" + std::string(each), credit ? bytes : OnePixelPicture());
    PelkMainState state(machine);
    fuzz::RunReader([&] { RestoreBackdrop(state); });
    machine.keyboard.UseScript("{ENTER}");
    fuzz::RunReader([&] { pictures::CreditsMain(machine, "175,250"); });
  }
  return 0;
}
