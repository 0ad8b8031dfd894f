/*
 * Builds the credits picture in layers and holds it until a key ends it. CreditsMain loads the
 * backdrop strips and keeps a copy on the clean page; ShowCredits starts from that copy, then adds
 * the ring, the panel, the two pictures and the text. The order matters, since each layer covers
 * what lies below it and the clean page must be filled before it is copied back.
 */
#include "pictures/credits_screen.h"

#include <string>

#include "config/pelkmain_state.h"
#include "frame/backdrop.h"
#include "frame/ring_position.h"
#include "image/screen_image_file.h"
#include "pictures/screen_text.h"

namespace pelk::pictures {

namespace {

constexpr int kDrawValues = 11;
// Draws 0 to 5 put the design picture on the right and 6 to 10 on the left, so the right has six
// chances in eleven.
constexpr int kLastDrawGoingRight = 5;
constexpr int kPanelLeft = 150, kPanelTop = 57, kPanelRight = 480, kPanelBottom = 338;

// A strip's file in the current directory: the name without its folder.
std::string_view BareName(std::string_view path) { return path.substr(path.rfind('\\') + 1); }

// The backdrop strips from the current directory.
void RestoreBackdropHere(pc::Machine& machine) {
  ImageBuffer strip;
  for (const BackdropStrip& backdrop : kBackdropStrips) {
    LoadImageFile(machine, BareName(backdrop.path), strip);
    DrawImage(machine, strip, 0, backdrop.top);
  }
}

// y,x as the configuration program reads it; without a comma, y is read from the whole
// line and x is 0.
RingPositionState ReadRingPosition(std::string_view commandLine) {
  if (std::optional<RingPositionState> ring = ParseRingPosition(commandLine)) return *ring;
  // For example, "120" gives y 120 and x 0.
  return RingPositionState{RoundToInteger(ReadDecimalNumber(commandLine)), 0};
}

// The fill comes first because it would wipe out the frame; the two boxes, one pixel apart, make a
// border two pixels thick.
void DrawPanel(pc::Screen& screen) {
  screen.FilledBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, colour::kBlack);
  screen.Box(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, colour::kWhite);
  screen.Box(kPanelLeft + 1, kPanelTop + 1, kPanelRight - 1, kPanelBottom - 1, colour::kWhite);
}

void WaitForEnterOrEsc(pc::Machine& machine) {
  for (;;) {
    const std::string key = machine.keyboard.WaitKey();
    // The length is tested first, so an empty or longer key string is passed over.
    if (key.size() == 1 && (key[0] == pc::key::kEnter || key[0] == pc::key::kEsc)) return;
  }
}

void ShowCredits(pc::Machine& machine, std::string_view commandLine) {
  PelkMainState ring(machine);
  ring.RingPosition = ReadRingPosition(commandLine);
  ImageBuffer design, programming;
  LoadImageFile(machine, kDesignPicture, design);
  LoadImageFile(machine, kProgrammingPicture, programming);
  pc::Screen& screen = machine.screen;
  screen.SetViewport(1, pc::kTextRows);
  screen.CopyPage(kCleanBackdropPage, 0);
  DrawRing(ring, kRingColour);
  DrawPanel(screen);
  const CreditLayout& layout = LayoutForDraw(DrawCreditChoice(machine.random, machine.clock.SecondsSinceMidnight()));
  DrawImage(machine, design, layout.designX, kCreditPictureTop);
  DrawImage(machine, programming, layout.programmingX, kCreditPictureTop);
  WriteAt(screen, kCreditCaptionRow, layout.designColumn, colour::kWhite, layout.designCaption);
  WriteAt(screen, kCreditCaptionRow, layout.programmingColumn, colour::kWhite, "Programming By");
  WriteAt(screen, 23, 29, colour::kWhite, "Press <Enter> or <Esc>");
  WaitForEnterOrEsc(machine);
}

}  // namespace

const CreditLayout& LayoutForDraw(int draw) { return draw > kLastDrawGoingRight ? kDesignLeft : kDesignRight; }

int DrawCreditChoice(pc::Random& random, double secondsSinceMidnight) {
  // The fraction is dropped, so two starts within the same second draw the same layout.
  random.Seed(static_cast<std::uint32_t>(secondsSinceMidnight));
  // Truncation gives whole numbers: 0.5 * 11 = 5.5 becomes 5.
  return static_cast<int>(random.Next() * kDrawValues);
}

void CreditsMain(pc::Machine& machine, std::string_view commandLine) {
  machine.screen.SetMode(pc::ScreenMode::Graphics640x350);
  RestoreBackdropHere(machine);
  machine.screen.CopyPage(0, kCleanBackdropPage);
  ShowCredits(machine, commandLine);
}

}  // namespace pelk::pictures
