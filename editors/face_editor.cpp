// The known faces (kind C): a face name and the file name of its picture in the face
// directory. Add stores a face only when its picture is there; V shows the picture.
#include "config/config_file.h"
#include "config/list_loaders.h"
#include "config/name_text.h"
#include "config/setting_readers.h"
#include "editors/editors.h"
#include "editors/face_file_check.h"
#include "editors/list_editor.h"
#include "editors/screen_text.h"
#include "frame/backdrop.h"
#include "frame/extended_keys.h"
#include "frame/framed_box.h"
#include "image/image_size.h"
#include "image/screen_image_file.h"

namespace pelk {
namespace {

constexpr int kNameWidth = 25;
constexpr int kFilePosition = 27;  // of the file name in the line
constexpr int kFileWidth = 8;
constexpr std::string_view kStockFace = "NPH";

// The viewer.
constexpr PixelRect kViewerBox = {75, 205, 319, 423};
constexpr TextAt kViewerFooter = {"Press <ENTER> to return", 22, 29};
constexpr int kFaceX = 263, kFaceY = 120;
constexpr int kFaceNameRow = 7, kFaceNameColumn = 28, kFaceNameColour = 15;

// The message boxes of Add.
constexpr PixelRect kMessageBox = {80, 125, 185, 500};
constexpr int kMessageColumn = 22;
constexpr std::string_view kNoFaceDirectory = "The Face directory does not exist";
constexpr std::string_view kNoFaceFile = "File does not exist in face directory";
constexpr std::string_view kPressAnyKey = "           Press any key";

void ShowAddMessage(PelkMainState& state, std::string_view message, std::string_view detail) {
  ClearToBackdrop(state);
  DrawRing(state, kRingColour);
  DrawFramedBox(state, kMessageBox.top, kMessageBox.left, kMessageBox.bottom, kMessageBox.right, 15,
                "", "", 0, 0, 0, 0, 0, 0);
  PrintAt(state, 8, kMessageColumn, 12, message);
  state.Pc.speaker.Beep();
  PrintAt(state, 10, kMessageColumn, 14, detail);
  PrintAt(state, 12, kMessageColumn, 15, kPressAnyKey);
  WaitForKey(state);
  ClearToBackdrop(state);
}

// The face directory as the test sees it: without control and non-ASCII characters and
// without trailing blanks.
std::string CleanedFaceDir(const std::string& faceDir) {
  std::string cleaned;
  for (const char c : faceDir)
    if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 127) cleaned += c;
  return TrimTrailingBlanks(cleaned);
}

bool CheckNewFace(ListEditor& editor, std::vector<std::string>& values) {
  PelkMainState& state = editor.state();
  LoadDirectorySettings(state);
  const std::string cleaned = CleanedFaceDir(state.DirectorySettings.FaceDir);
  if (cleaned.empty() || cleaned == "\\") {
    ShowAddMessage(state, kNoFaceDirectory, cleaned);
    return false;
  }
  std::string& file = values[1];
  if (IsAllBlanks(file)) file = FixedWidth(kStockFace, kFileWidth);
  if (!FaceFileIsPresent(state, file)) {
    ShowAddMessage(state, kNoFaceFile, FaceFilePath(state, file));
    return false;
  }
  return true;
}

// (25 - length) / 2 to the nearest whole number, a half going to the even one.
int FaceNameColumn(int length) {
  const int twice = kNameWidth - length;
  int half = twice / 2;
  if (twice % 2 != 0 && half % 2 != 0) ++half;
  return kFaceNameColumn + half;
}

void ViewFace(ListEditor& editor) {
  PelkMainState& state = editor.state();
  const std::string line = editor.SelectedLine();
  const std::string file = FixedWidth(std::string_view(line).substr(kFilePosition - 1), kFileWidth);
  if (IsAllBlanks(file)) return;
  LoadDirectorySettings(state);
  if (!FaceFileIsPresent(state, file)) return;
  const std::string path = FaceFilePath(state, file);
  ImageBuffer buffer;
  // A file that is no picture, or one that would not fit on the screen, counts as missing.
  try {
    LoadImageFile(state.Pc, path, buffer);
  } catch (const pc::DosError&) {
    return;
  }
  const ImageSize size = ReadImageSize(buffer.bytes);
  if (kFaceX + size.width > pc::kScreenWidth || kFaceY + size.height > pc::kScreenHeight) return;
  ClearToBackdrop(state);
  DrawRing(state, kRingColour);
  DrawFramedBox(state, kViewerBox.top, kViewerBox.left, kViewerBox.bottom, kViewerBox.right, 15, "",
                kViewerFooter.text, 0, 0, kViewerFooter.row, kViewerFooter.column, 0, 0);
  DrawImage(state.Pc, buffer, kFaceX, kFaceY);
  const std::string name = TrimTrailingBlanks(std::string_view(line).substr(0, kNameWidth));
  PrintAt(state, kFaceNameRow, FaceNameColumn(static_cast<int>(name.size())), kFaceNameColour, name);
  WaitForEnter(state);
  ClearToBackdrop(state);
  editor.BuildScreen();
}

const ListEditorSpec& FaceEditor() {
  static const ListEditorSpec spec = {
      .kind = kind::kFace,
      .limit = 410,
      .prepare = nullptr,
      .loadList = LoadFaceList,
      .window = {40, 125, 349, 500},
      .title = {"Add/Edit/Delete Known Faces", 5, 26},
      .footer = {"Select item from list (PG-Up/Down)", 24, 23},
      .header = {"< Face Name             > <File  >", 7, 24},
      .firstListRow = 8,
      .numberColumn = 20,
      .textColumn = 24,
      .legendRow = 19,
      .legendColumn = 24,
      .legend = {"Add new valid face", "Edit existing face", "Delete existing face",
                 "View existing face"},
      .keyWidth = kNameWidth,
      .deleteNeedsKey = false,
      .deleteKeeps = 33,
      .editKeepsLine = false,
      .fields = {{1, 2, kNameWidth, 24, 15},
                 {kFilePosition, 27, kFileWidth, 50, 9, "NPH", /*escEndsEdit=*/true}},
      .checkAdd = CheckNewFace,
      .view = ViewFace,
  };
  return spec;
}

}  // namespace

void EditFaceList(PelkMainState& state) { RunListEditor(state, FaceEditor()); }

}  // namespace pelk
