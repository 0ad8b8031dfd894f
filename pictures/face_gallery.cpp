#include "pictures/face_gallery.h"

#include <algorithm>
#include <array>
#include <string>

#include "image/screen_image_file.h"
#include "pictures/face_file.h"
#include "pictures/gallery_config.h"
#include "pictures/screen_text.h"
#include "pictures/split_player_name.h"

namespace pelk::pictures {

namespace {

// The grid: five faces a row, 120 pixels apart, two rows a page.
constexpr int kGridStep = 120, kGridLastX = 600, kRowStep = 155;
constexpr int kFirstRowY = 50, kLastRowY = 280;
constexpr int kBeforeFirstX = 1 - kGridStep;
constexpr int kNewPageY = 999;  // forces a new page at the next face
constexpr int kFirstRowCaption = 12, kSecondRowCaption = 23;
constexpr int kCaptionColumnStep = 15;

constexpr double kTimerTickSeconds = 1.0 / 18.2;
constexpr double kToneSeconds = kTimerTickSeconds / 10;
constexpr std::array<double, 2> kToneHertz{900, 500};

// The title and its credit line, in which the product word is drawn letter by letter.
constexpr std::string_view kTitleLead = "                     Face Wall  -  made by the ";
constexpr std::string_view kProductWord = "PELK";
constexpr std::array<int, 4> kProductColours{colour::kRed, colour::kLightBlue, colour::kGreen, colour::kYellow};
constexpr std::string_view kTitleTail = " team";
constexpr std::string_view kNotice = "                 Players not defined in the configuration file";

enum class Pass { Config, NonConfig };

class FaceGallery {
 public:
  explicit FaceGallery(pc::Machine& machine) : machine_(machine), screen_(machine.screen) {}

  void Run() {
    screen_.SetMode(pc::ScreenMode::Graphics640x350);
    DrawGalleryTitle();
    const GalleryConfig config = ReadGalleryConfig(machine_);
    faceDir_ = config.FaceDir;
    ShowConfiguredFaces(config);
    ShowOtherFaces(config);
    BeepTwice(machine_);
    machine_.keyboard.WaitKey();
  }

 private:
  void ShowConfiguredFaces(const GalleryConfig& config) {
    for (const FaceRecord& face : config.faces) {
      if (face.fileName == kDefaultFaceFile) continue;
      const CaptionLines caption = SplitPlayerName(face.playerName);
      PlaceAndDrawFace(face.fileName);
      // A caption line runs over its neighbours' cells but stops at column 80: a line
      // wrapping off the last row would scroll the whole gallery up.
      const std::size_t room = static_cast<std::size_t>(pc::kTextColumns - column_ + 1);
      for (std::size_t i = 0; i < caption.size(); ++i)
        WriteAt(screen_, row_ + static_cast<int>(i), column_, colour::kWhite,
                std::string_view(caption[i]).substr(0, room), false);
    }
  }

  // Every other face picture of the face directory, in the order the search gives them.
  void ShowOtherFaces(const GalleryConfig& config) {
    pass_ = Pass::NonConfig;
    x_ = kBeforeFirstX;
    y_ = kNewPageY;
    for (const pc::DirEntry& match : FacesOfTheDirectory()) {
      const bool configured = std::any_of(config.faces.begin(), config.faces.end(),
                                          [&](const FaceRecord& face) { return face.fileName == match.name; });
      if (configured || match.name == kHiddenFaceFile) continue;
      PlaceAndDrawFace(match.name);
      WriteAt(screen_, row_, column_, colour::kWhite, match.name);
    }
  }

  // A face directory that is missing or cannot be searched holds no face.
  std::vector<pc::DirEntry> FacesOfTheDirectory() const {
    try {
      return machine_.files.FindEntries(faceDir_ + "*.FCE", pc::SearchKind::FilesOnly);
    } catch (const pc::DosError&) {
      return {};
    }
  }

  void DrawGalleryTitle() {
    screen_.ClearScreen();
    screen_.Locate(1, 1);
    screen_.SetColour(colour::kWhite, colour::kBlack);
    screen_.Print(kTitleLead);
    for (std::size_t i = 0; i < kProductWord.size(); ++i) {
      screen_.SetColour(kProductColours[i], colour::kBlack);
      screen_.Print(kProductWord.substr(i, 1));
    }
    screen_.SetColour(colour::kWhite, colour::kBlack);
    screen_.Print(kTitleTail, true);
    if (pass_ != Pass::Config) WriteAt(screen_, 2, 1, colour::kLightGrey, kNotice);
    screen_.SetColour(colour::kWhite, colour::kBlack);
  }

  // Advances the grid (a new page when it is full), draws the face, or the default face
  // when its file cannot be opened, and sets the caption's place. A face that cannot be
  // loaded or drawn leaves its cell empty.
  void PlaceAndDrawFace(const std::string& fileName) {
    x_ += kGridStep;
    if (x_ > kGridLastX) {
      x_ = 1;
      y_ += kRowStep;
    }
    if (y_ > kLastRowY) {
      y_ = kFirstRowY;
      BeepTwice(machine_);
      machine_.keyboard.WaitKey();
      DrawGalleryTitle();
    }
    const bool missing = !FileOpens(faceDir_ + fileName);
    Guarded([&] { LoadImageFile(machine_, faceDir_ + std::string(missing ? kDefaultFaceFile : fileName), buffer_); });
    Guarded([&] { DrawImage(machine_, buffer_, x_, y_); });
    std::fill(buffer_.bytes.begin(), buffer_.bytes.end(), 0);
    buffer_.loaded = 0;
    row_ = y_ == kFirstRowY ? kFirstRowCaption : kSecondRowCaption;
    column_ = 1 + (x_ - 1) / kGridStep * kCaptionColumnStep;
  }

  bool FileOpens(const std::string& path) {
    try {
      pc::BinaryFile file(machine_.files, path, pc::BinaryFile::Mode::Read);
      file.Close();
      return true;
    } catch (const pc::DosError&) {
      return false;
    }
  }

  // Runs one step of drawing a face; its failure leaves the cell as it is.
  template <typename Step>
  static void Guarded(Step step) {
    try {
      step();
    } catch (const pc::DosError&) {
    }
  }

  pc::Machine& machine_;
  pc::Screen& screen_;
  std::string faceDir_;
  Pass pass_ = Pass::Config;
  int x_ = kBeforeFirstX, y_ = kFirstRowY;
  int row_ = kFirstRowCaption, column_ = 1;
  ImageBuffer buffer_;
};

}  // namespace

void BeepTwice(pc::Machine& machine) {
  for (double hertz : kToneHertz) machine.speaker.Tone(hertz, kToneSeconds);
}

void RunFaceGallery(pc::Machine& machine) { FaceGallery(machine).Run(); }

}  // namespace pelk::pictures
