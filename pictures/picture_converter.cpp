#include "pictures/picture_converter.h"

#include <span>
#include <string>

#include "config/name_text.h"
#include "pictures/face_file.h"
#include "pictures/screen_text.h"

namespace pelk::pictures {

namespace {

constexpr int kTextColumn = 16;
// Where the face is drawn: its top-left pixel, inside the frame.
constexpr int kFaceLeft = 5, kFaceTop = 5;
// Byte offsets in the .BMP: the low halves of the width and height, and the pixel data of
// an uncompressed 4-bit picture with its 16-entry palette.
constexpr std::uint64_t kWidthOffset = 18, kHeightOffset = 22, kPixelDataOffset = 118;

// The command line as every program takes it: upper case, without leading blanks (nor,
// here, trailing ones: the name is one word).
std::string PictureName(std::string_view commandLine) { return TrimBlanks(UpperCaseLetters(commandLine)); }

void StartPictureConverter(pc::Screen& screen) {
  screen.SetMode(pc::ScreenMode::Graphics640x350);
  WriteAt(screen, 1, kTextColumn, colour::kYellow, "PELK Face Converter  -  .BMP to .FCE picture conversion");
  screen.Box(0, 2, 106, 107, colour::kWhite);
  screen.FilledBox(115, 85, 625, 107, colour::kLightBlue);
  screen.Box(115, 85, 625, 107, colour::kWhite);
  WriteAt(screen, 6, kTextColumn, colour::kLightBlue,
          "0%          25%              50%             75%             100%");
  WriteAt(screen, 11, kTextColumn, colour::kLightMagenta, "This program gives you the opportunity to covert a");
  WriteAt(screen, 12, kTextColumn, colour::kLightMagenta, "digitized .BMP image to PELK's .FCE format.");
  WriteAt(screen, 15, kTextColumn, colour::kLightMagenta, "NOTE. All .BMPs must be drawn in the standard windows");
  WriteAt(screen, 16, kTextColumn, colour::kLightMagenta, "colour palette, the graphic must have an actual size");
  WriteAt(screen, 17, kTextColumn, colour::kLightMagenta, "of 96 in length and 100 in height (Pixels).");
}

// A byte of the picture; past the end of the file it reads as 0.
std::uint8_t ByteAt(pc::BinaryFile& file, std::uint64_t offset) {
  std::uint8_t byte = 0;
  file.Read(offset, std::span(&byte, 1));
  return byte;
}

int WordAt(pc::BinaryFile& file, std::uint64_t offset) {
  return ByteAt(file, offset + 1) * 256 + ByteAt(file, offset);
}

// The walk over the pixel data: the first .BMP row is the face's bottom row; each byte is
// two pixels, high nibble first; a zero byte leaves both at colour 0.
void ConvertPixels(pc::Machine& machine, pc::BinaryFile& bmp) {
  pc::Screen& screen = machine.screen;
  int x = 0, y = kFaceHeight - 1;
  // Moves on to the next row after the last column; false once the face is complete.
  auto rowCheck = [&] {
    if (x > kFaceWidth - 1) {
      x = 0;
      --y;
    }
    return y >= 0;
  };
  const std::uint64_t length = bmp.Length();
  for (std::uint64_t offset = kPixelDataOffset; offset < length; ++offset) {
    screen.FilledBox(615 - 5 * y, 90, 620 - 5 * y, 102, colour::kWhite);
    const std::uint8_t byte = ByteAt(bmp, offset);
    if (byte == 0) {
      x += 2;
      if (!rowCheck()) return;
      continue;
    }
    for (int nibble : {byte >> 4, byte & 0x0F}) {
      screen.SetPixel(x + kFaceLeft, y + kFaceTop, kBmpColourMap[nibble]);
      ++x;
      if (!rowCheck()) return;
    }
  }
}

// Checks the size, then walks the pixels and saves the face.
void BeginConversion(pc::Machine& machine, const std::string& name) {
  pc::Screen& screen = machine.screen;
  WriteAt(screen, 3, kTextColumn, colour::kWhite, "Converting windows    " + name + ".BMP");
  WriteAt(screen, 4, kTextColumn, colour::kWhite, "to PELK face format   " + name + ".FCE");
  WriteAt(screen, 5, kTextColumn, colour::kLightCyan, "Please wait.....");
  // Opened for reading and writing, so a missing picture is created empty.
  pc::BinaryFile bmp(machine.files, name + ".BMP", pc::BinaryFile::Mode::ReadWrite);
  const int width = WordAt(bmp, kWidthOffset), height = WordAt(bmp, kHeightOffset);
  if (width != kFaceWidth || height != kFaceHeight) {
    WriteAt(screen, 14, 1, colour::kLightRed, "ERROR!  File size must be 96x100 pixels.");
    return;
  }
  ConvertPixels(machine, bmp);
  machine.files.CloseAllFiles();
  SaveFaceFile(machine, name + ".FCE", kFaceLeft, kFaceTop);
  WriteAt(screen, 9, 1, colour::kLightCyan, "BMP to PELK face conversion finished.");
}

void WaitEnterAndExit(pc::Machine& machine) {
  WriteAt(machine.screen, 23, 1, colour::kWhite, "Press <ENTER> key to exit");
  while (machine.keyboard.WaitKey() != std::string(1, pc::key::kEnter)) {
  }
}

}  // namespace

void RunPictureConverter(pc::Machine& machine, std::string_view commandLine) {
  StartPictureConverter(machine.screen);
  const std::string name = PictureName(commandLine);
  if (name.empty()) {
    WriteAt(machine.screen, 20, 1, colour::kLightRed, "Please include file name, eg 'PICTRANS PLAYR001'");
  } else {
    BeginConversion(machine, name);
  }
  WaitEnterAndExit(machine);
}

}  // namespace pelk::pictures
