// The supplied pictures, drawn with the screen's own verbs: two calm head-and-shoulders
// silhouettes, and two title cards for the credits.
#include "pictures/supplied_pictures.h"

#include <array>
#include <string>
#include <string_view>

#include "config/name_text.h"
#include "image/image_size.h"
#include "image/screen_image_file.h"
#include "pictures/face_file.h"
#include "pictures/gallery_config.h"
#include "pictures/screen_text.h"

namespace pelk {

namespace {

using namespace pictures::colour;
using pictures::kFaceHeight;
using pictures::kFaceWidth;

constexpr std::string_view kPackageDir = "\\PELK\\";

struct FaceColours {
  std::string_view file;
  int background, figure, features;
};
constexpr std::array<FaceColours, 2> kStockFaces{{
    {pictures::kDefaultFaceFile, kBlue, kLightBlue, kBlue},
    {pictures::kHiddenFaceFile, kGreen, kLightGreen, kGreen},
}};

// A head-and-shoulders silhouette with a quiet smile, in the face's 96x100 pixels at the
// screen's top-left corner; the spare column and row to its right and below stay 0.
void DrawStockFace(pc::Screen& screen, const FaceColours& colours) {
  screen.FilledBox(0, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1, kBlack);
  screen.FilledBox(0, 0, kFaceWidth - 1, kFaceHeight - 1, colours.background);
  constexpr int kCentreX = kFaceWidth / 2;
  screen.Ellipse(kCentreX, 104, 46, colours.figure, 0.6);  // shoulders, running off the bottom
  screen.FloodFill(kCentreX, 95, colours.figure, colours.figure);
  screen.FilledBox(kCentreX - 8, 56, kCentreX + 8, 80, colours.figure);  // neck
  screen.Ellipse(kCentreX, 38, 25, colours.figure, 1.25);  // head, taller than wide
  screen.FloodFill(kCentreX, 38, colours.figure, colours.figure);
  for (int eyeX : {kCentreX - 9, kCentreX + 7}) screen.FilledBox(eyeX, 32, eyeX + 2, 35, colours.features);
  screen.Line(kCentreX - 8, 45, kCentreX - 4, 49, colours.features);  // the smile
  screen.Line(kCentreX - 4, 49, kCentreX + 4, 49, colours.features);
  screen.Line(kCentreX + 4, 49, kCentreX + 8, 45, colours.features);
  // Only the face's own pixels belong to it.
  screen.FilledBox(kFaceWidth, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1, kBlack);
  screen.FilledBox(0, kFaceHeight, pc::kScreenWidth - 1, pc::kScreenHeight - 1, kBlack);
}

// The face directory the configuration names, when it exists and is not \PELK\ itself.
std::string ConfiguredFaceDir(pc::Machine& machine) {
  if (!machine.files.FileExists(pictures::kGalleryConfigPath)) return {};
  const std::string faceDir = pictures::ReadGalleryConfig(machine).FaceDir;
  if (faceDir.empty() || !machine.files.FolderExists(faceDir.substr(0, faceDir.size() - 1))) return {};
  if (UpperCaseLetters(machine.files.FullDosPath(faceDir)) == machine.files.FullDosPath(kPackageDir)) return {};
  return faceDir;
}

// The credit cards: 156x212 pixels, drawn at a text cell's corner so that their lines of
// text sit in cells.
constexpr int kCardColumn = 21, kCardRow = 6;
constexpr int kCardLeft = (kCardColumn - 1) * pc::kCellWidth, kCardTop = (kCardRow - 1) * pc::kCellHeight;
constexpr int kCardWidth = 156, kCardHeight = 212;
constexpr int kCardColumns = kCardWidth / pc::kCellWidth;

struct CreditCard {
  std::string_view file;
  std::array<std::string_view, 3> lines;
  void (*drawEmblem)(pc::Screen&, int centreX, int top);
};

// A pencil laid across a ruler.
void DrawPencilAndRuler(pc::Screen& screen, int centreX, int top) {
  screen.FilledBox(centreX - 50, top + 40, centreX + 50, top + 52, kBrown);
  for (int x = centreX - 46; x <= centreX + 46; x += 8)
    screen.Line(x, top + 40, x, top + ((x - centreX) % 16 == 0 ? 47 : 44), kBlack);
  for (int i = 0; i < 6; ++i) screen.Line(centreX - 40, top + 20 + i, centreX + 30, top + i, kYellow);
  for (int i = 0; i < 6; ++i) screen.Line(centreX + 30, top + i, centreX + 42, top - 3, kLightRed);
  screen.Line(centreX - 40, top + 20, centreX - 40, top + 25, kLightGrey);
}

// A small computer: a screen with lines of code and a keyboard.
void DrawComputer(pc::Screen& screen, int centreX, int top) {
  screen.FilledBox(centreX - 36, top - 6, centreX + 36, top + 38, kLightGrey);
  screen.FilledBox(centreX - 31, top - 2, centreX + 31, top + 32, kBlack);
  const int codeLengths[] = {30, 44, 22, 38, 16};
  for (int i = 0; i < 5; ++i)
    screen.Line(centreX - 27 + (i % 2) * 6, top + 3 + 6 * i, centreX - 27 + codeLengths[i], top + 3 + 6 * i, kLightGreen);
  screen.FilledBox(centreX - 6, top + 39, centreX + 6, top + 44, kLightGrey);
  screen.FilledBox(centreX - 44, top + 46, centreX + 44, top + 56, kDarkGrey);
  for (int x = centreX - 40; x <= centreX + 36; x += 8) screen.FilledBox(x, top + 49, x + 4, top + 53, kLightGrey);
}

constexpr std::array<CreditCard, 2> kCreditCards{{
    {"\\PELK\\GRAFIX.001", {"THE PELK", "DESIGN", "TEAM"}, DrawPencilAndRuler},
    {"\\PELK\\GRAFIX.002", {"THE PELK", "PROGRAMMING", "TEAM"}, DrawComputer},
}};

void DrawCreditCard(pc::Screen& screen, const CreditCard& card) {
  constexpr int kRight = kCardLeft + kCardWidth - 1, kBottom = kCardTop + kCardHeight - 1;
  screen.FilledBox(kCardLeft, kCardTop, kRight, kBottom, kBlue);
  screen.Box(kCardLeft, kCardTop, kRight, kBottom, kWhite);
  screen.Box(kCardLeft + 3, kCardTop + 3, kRight - 3, kBottom - 3, kLightBlue);
  for (std::size_t i = 0; i < card.lines.size(); ++i) {
    const int column = kCardColumn + (kCardColumns - static_cast<int>(card.lines[i].size())) / 2;
    screen.PrintAt(kCardRow + 2 + static_cast<int>(i) * 2, column, card.lines[i],
                   i == 1 ? kYellow : kWhite, kBlue);
  }
  card.drawEmblem(screen, kCardLeft + kCardWidth / 2, kCardTop + 130);
}

}  // namespace

void WriteStockFaces(pc::Machine& machine) {
  const std::string faceDir = ConfiguredFaceDir(machine);
  machine.screen.SetMode(pc::ScreenMode::Graphics640x350);
  for (const FaceColours& face : kStockFaces) {
    DrawStockFace(machine.screen, face);
    for (const std::string& folder : {std::string(kPackageDir), faceDir}) {
      if (folder.empty()) continue;
      pictures::SaveFaceFile(machine, folder + std::string(face.file), 0, 0);
    }
  }
}

void WriteCreditPictures(pc::Machine& machine) {
  machine.screen.SetMode(pc::ScreenMode::Graphics640x350);
  ImageBuffer buffer;
  const ImageSize size{kCardWidth, kCardHeight};
  for (const CreditCard& card : kCreditCards) {
    DrawCreditCard(machine.screen, card);
    CaptureImage(machine, kCardLeft, kCardTop, kCardLeft + kCardWidth - 1, kCardTop + kCardHeight - 1, buffer);
    SaveImageFile(machine, card.file, buffer, static_cast<std::uint16_t>(size.ImageBytes()));
  }
}

}  // namespace pelk
