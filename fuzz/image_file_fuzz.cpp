// A screen image file: the first input byte chooses which the rest stands for (a face, a
// backdrop strip or a credit picture); it is loaded as its program loads it and drawn
// where that program draws it, at the screen's corners and off its edges.
#include "frame/backdrop.h"
#include "fuzz/fuzz_drive.h"
#include "image/image_size.h"
#include "image/screen_image_file.h"

using namespace pelk;

namespace {

constexpr std::string_view kPictures[] = {"\\PELK\\FACES\\NPH.FCE", "\\PELK\\TEMPSCR.001",
                                          "\\PELK\\GRAFIX.001"};
constexpr int kScreenWidth = 640, kScreenHeight = 350;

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
  if (path.find("TEMPSCR") != std::string_view::npos) {
    // The backdrop as the configuration program draws it: all four strips this picture.
    for (const BackdropStrip& strip : kBackdropStrips) fuzz::PlaceFile(std::string("C:") + std::string(strip.path), bytes);
    PelkMainState state(machine);
    fuzz::RunReader([&] { RestoreBackdrop(state); });
  }
  return 0;
}
