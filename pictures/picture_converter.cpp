#include "pictures/picture_converter.h"

#include <array>
#include <optional>
#include <span>
#include <string>

#include "config/name_text.h"
#include "pictures/bmp_header.h"
#include "pictures/face_file.h"
#include "pictures/screen_text.h"

namespace pelk::pictures {

namespace {

constexpr int kTextColumn = 16;
constexpr int kRefused = 1;  // the exit status of a picture that was not converted
// Where the face is drawn: its top-left pixel, inside the frame.
constexpr int kFaceLeft = 5, kFaceTop = 5;
// Where the refusals of a picture are written, like the size error.
constexpr int kErrorRow = 14;

// What the screen says of a picture the converter cannot read.
std::string RefusalText(BmpVerdict verdict) {
  switch (verdict) {
    case BmpVerdict::NotABmp: return "ERROR!  File is not a .BMP picture.";
    case BmpVerdict::UnknownHeader: return "ERROR!  Unknown kind of .BMP header.";
    case BmpVerdict::DamagedHeader: return "ERROR!  The .BMP header is damaged.";
    case BmpVerdict::WrongSize: return "ERROR!  File size must be 96x100 pixels.";
    case BmpVerdict::NotSixteenColours: return "ERROR!  Picture must have 16 colours (4 bits per pixel).";
    case BmpVerdict::Compressed: return "ERROR!  Compressed .BMP pictures cannot be converted.";
    case BmpVerdict::CutShort: return "ERROR!  File is cut short: its pixels are not all there.";
    case BmpVerdict::Convertible: break;
  }
  return {};
}

void WriteRefusal(pc::Screen& screen, const std::string& text) { WriteAt(screen, kErrorRow, 1, colour::kLightRed, text); }

bool CountsAsNotFound(pc::ErrorCode code) {
  return code == pc::ErrorCode::FileNotFound || code == pc::ErrorCode::PathNotFound ||
         code == pc::ErrorCode::BadFileName;
}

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

// The walk over the pixel data from its offset: the first .BMP row is the face's bottom
// row; each byte is two pixels, high nibble first; a zero byte leaves both at colour 0.
void ConvertPixels(pc::Machine& machine, pc::BinaryFile& bmp, std::uint64_t dataOffset) {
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
  for (std::uint64_t offset = dataOffset; offset < length; ++offset) {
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

// Judges the picture, then walks its pixels and saves the face. Returns the exit status: 1
// when the picture is refused, and then no face file is written.
int BeginConversion(pc::Machine& machine, const std::string& name) {
  pc::Screen& screen = machine.screen;
  const std::string source = name + ".BMP";
  WriteAt(screen, 3, kTextColumn, colour::kWhite, "Converting windows    " + source);
  WriteAt(screen, 4, kTextColumn, colour::kWhite, "to PELK face format   " + name + ".FCE");
  WriteAt(screen, 5, kTextColumn, colour::kLightCyan, "Please wait.....");
  std::optional<pc::BinaryFile> bmp;
  try {
    bmp.emplace(machine.files, source, pc::BinaryFile::Mode::Read);
  } catch (const pc::DosError& error) {
    if (!CountsAsNotFound(error.Code())) throw;
    WriteRefusal(screen, "ERROR!  Picture " + source + " not found.");
    return kRefused;
  }
  std::array<std::uint8_t, kBmpFieldsLength> fields{};
  const BmpHeader header = ReadBmpHeader(std::span(fields.data(), bmp->Read(0, fields)));
  const BmpVerdict verdict = JudgeFaceBmp(header, bmp->Length(), kFaceWidth, kFaceHeight);
  if (verdict != BmpVerdict::Convertible) {
    WriteRefusal(screen, RefusalText(verdict));
    return kRefused;
  }
  ConvertPixels(machine, *bmp, header.dataOffset);
  machine.files.CloseAllFiles();
  SaveFaceFile(machine, name + ".FCE", kFaceLeft, kFaceTop);
  WriteAt(screen, 9, 1, colour::kLightCyan, "BMP to PELK face conversion finished.");
  return 0;
}

void WaitEnterAndExit(pc::Machine& machine) {
  WriteAt(machine.screen, 23, 1, colour::kWhite, "Press <ENTER> key to exit");
  while (machine.keyboard.WaitKey() != std::string(1, pc::key::kEnter)) {
  }
}

}  // namespace

int RunPictureConverter(pc::Machine& machine, std::string_view commandLine) {
  StartPictureConverter(machine.screen);
  const std::string name = PictureName(commandLine);
  int status = 0;
  if (name.empty()) {
    WriteAt(machine.screen, 20, 1, colour::kLightRed, "Please include file name, eg 'PICTRANS PLAYR001'");
  } else {
    status = BeginConversion(machine, name);
  }
  WaitEnterAndExit(machine);
  return status;
}

}  // namespace pelk::pictures
