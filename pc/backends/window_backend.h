// The window backend: the visual page in a resizable SDL window at the 4:3 shape of an EGA
// monitor (pixels taller than wide), scaled crisply; keys from the window; the speaker as
// square-wave sound.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "pc/backend.h"
#include "pc/backends/page_picture.h"
#include "pc/backends/window_sound.h"

namespace pc {

// The window's logical size: the 640x350 page stretched to 4:3.
constexpr int kWindowLogicalWidth = 640;
constexpr int kWindowLogicalHeight = 480;

class WindowBackend final : public Backend {
 public:
  // Opens the window titled title. Throws std::runtime_error with SDL's reason when there is
  // no display to open it on.
  WindowBackend(const std::string& title, const Screen& screen);
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;
  ~WindowBackend() override;

  void Present(const Screen& screen) override;
  std::string PollKey() override;
  void WaitForInput(int milliseconds) override;
  void Beep() override;
  void Tone(double hertz, double seconds) override;
  bool Closed() const override { return closed_; }
  bool HasKeyboard() const override { return true; }

  // The page as the window shows it (without letterbox bars), drawn afresh and read back
  // as 0xRRGGBB, row by row.
  std::vector<std::uint32_t> ReadBack(int& width, int& height);

 private:
  void TakeEvent(const SDL_Event& event);
  void TakePendingEvents();
  bool BlinkHiddenNow() const;
  void Refresh(bool force);
  void Draw();
  int MsUntilBlinkPhase() const;

  const Screen& screen_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> picture_;
  std::uint64_t shownChange_ = 0;
  int shownPage_ = -1;
  bool shownBlinkHidden_ = false;
  std::vector<CellPlace> blinkingCells_;  // of the page shown
  SDL_Rect blinkingArea_{};               // the page's rectangle that holds them
  bool fresh_ = false;  // the texture has been filled at least once
  std::deque<std::string> keys_;
  bool closed_ = false;
  WindowSound sound_;
};

}  // namespace pc
