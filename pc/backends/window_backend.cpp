#include "pc/backends/window_backend.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pc/backends/page_picture.h"
#include "pc/backends/window_keys.h"

namespace pc {

namespace {

constexpr int kLargestStartScale = 2;
constexpr int kDesktopMargin = 80;  // room left for panels and the title bar
constexpr int kLongestGoodbyeMs = 1000;  // how long a sound may finish after the end

// The smallest rectangle of the page that holds the cells.
SDL_Rect AreaOf(const std::vector<CellPlace>& cells) {
  if (cells.empty()) return {};
  int top = kTextRows, bottom = 1, left = kTextColumns, right = 1;
  for (const CellPlace& cell : cells) {
    top = std::min(top, cell.row), bottom = std::max(bottom, cell.row);
    left = std::min(left, cell.column), right = std::max(right, cell.column);
  }
  return {(left - 1) * kCellWidth, (top - 1) * kCellHeight, (right - left + 1) * kCellWidth,
          (bottom - top + 1) * kCellHeight};
}

// The largest whole scale up to kLargestStartScale at which the window fits the desktop.
int StartScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int scale = std::min(usable.w / kWindowLogicalWidth,
                       (usable.h - kDesktopMargin) / kWindowLogicalHeight);
  return std::clamp(scale, 1, kLargestStartScale);
}

}  // namespace

WindowBackend::WindowBackend(const std::string& title, const Screen& screen)
    : screen_(screen), picture_(kScreenWidth * kScreenHeight) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  // SDL falls back to drivers that show nothing; a window there would wait unseen.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no display to show a window on");
  }
  // A picture drawn in software goes to an X window directly, not through an OpenGL texture
  // of the whole window besides (which, on a display without a graphics card, costs a
  // software rendering pass per blink of the text).
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const int scale = StartScale();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWindowLogicalWidth * scale, kWindowLogicalHeight * scale,
                             SDL_WINDOW_RESIZABLE);
  if (window_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_) {
    SDL_RenderSetLogicalSize(renderer_, kWindowLogicalWidth, kWindowLogicalHeight);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  }
  if (!texture_) {
    std::string reason = SDL_GetError();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(reason);
  }
  SDL_SetWindowMinimumSize(window_, kWindowLogicalWidth / 2, kWindowLogicalHeight / 2);
  SDL_StartTextInput();
  Refresh(true);
}

WindowBackend::~WindowBackend() {
  if (!closed_) sound_.Finish(kLongestGoodbyeMs);
  SDL_StopTextInput();
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  // SDL stays initialised to the end of the process: quitting it would unload the system's
  // display libraries while memory of theirs is still in use.
}

bool WindowBackend::BlinkHiddenNow() const { return (SDL_GetTicks() / kBlinkPhaseMs) % 2 == 1; }

int WindowBackend::MsUntilBlinkPhase() const {
  return kBlinkPhaseMs - static_cast<int>(SDL_GetTicks() % kBlinkPhaseMs);
}

void WindowBackend::Refresh(bool force) {
  const bool changed = force || !fresh_ || screen_.ChangeCount() != shownChange_ ||
                       screen_.VisualPage() != shownPage_;
  const bool hidden = BlinkHiddenNow();
  if (changed) {
    blinkingCells_ = BlinkingCells(screen_);
    blinkingArea_ = AreaOf(blinkingCells_);
  }
  const bool blinkTurned = !blinkingCells_.empty() && hidden != shownBlinkHidden_;
  if (!changed && !blinkTurned) return;
  if (changed) {
    PaintPage(screen_, hidden, picture_);
    SDL_UpdateTexture(texture_, nullptr, picture_.data(), kScreenWidth * sizeof(std::uint32_t));
  } else {
    // Only the blinking cells look different: repaint and upload just their rectangle.
    PaintCells(screen_, blinkingCells_, hidden, picture_);
    const std::uint32_t* first = &picture_[blinkingArea_.y * kScreenWidth + blinkingArea_.x];
    SDL_UpdateTexture(texture_, &blinkingArea_, first, kScreenWidth * sizeof(std::uint32_t));
  }
  shownChange_ = screen_.ChangeCount();
  shownPage_ = screen_.VisualPage();
  shownBlinkHidden_ = hidden;
  fresh_ = true;
  Draw();
  SDL_RenderPresent(renderer_);
}

void WindowBackend::Draw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void WindowBackend::Present(const Screen&) { Refresh(false); }

void WindowBackend::TakeEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closed_ = true;
  } else if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        Draw();
        SDL_RenderPresent(renderer_);
        break;
      default:
        break;
    }
  } else {
    for (auto& k : WindowEventKeys(event)) keys_.push_back(std::move(k));
  }
}

void WindowBackend::TakePendingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) TakeEvent(event);
}

std::string WindowBackend::PollKey() {
  TakePendingEvents();
  Refresh(false);
  if (keys_.empty()) return {};
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

void WindowBackend::WaitForInput(int milliseconds) {
  const Uint32 start = SDL_GetTicks();
  TakePendingEvents();
  while (keys_.empty() && !closed_) {
    Refresh(false);  // blinking text changes while the program waits
    const int left = milliseconds - static_cast<int>(SDL_GetTicks() - start);
    if (left <= 0) return;
    int wait = left;
    if (!blinkingCells_.empty()) wait = std::min(wait, MsUntilBlinkPhase());
    if (int sound = sound_.Tick(); sound >= 0) wait = std::min(wait, std::max(sound, 1));
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, wait)) continue;
    TakeEvent(event);
    TakePendingEvents();
  }
}

void WindowBackend::Beep() { sound_.Play(kBeepHertz, kBeepSeconds); }

void WindowBackend::Tone(double hertz, double seconds) { sound_.Play(hertz, seconds); }

std::vector<std::uint32_t> WindowBackend::ReadBack(int& width, int& height) {
  // The page's area of the window (inside any letterbox bars), in window pixels.
  SDL_Rect viewport{};
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  width = static_cast<int>(std::lround(viewport.w * scaleX));
  height = static_cast<int>(std::lround(viewport.h * scaleY));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  Draw();
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       width * static_cast<int>(sizeof(std::uint32_t)));
  SDL_RenderPresent(renderer_);
  for (auto& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

}  // namespace pc
