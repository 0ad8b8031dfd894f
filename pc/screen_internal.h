// Checks and the packed text cells shared by the parts of the screen (screen*.cpp); not for
// other users.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pc/error.h"
#include "pc/screen.h"

namespace pc::screen_internal {

// A bad page, colour or position is an illegal function call, as on the PC.
inline void Require(bool ok, const char* what) {
  if (!ok) throw DosError(ErrorCode::IllegalFunctionCall, what);
}
inline void RequirePage(int page) { Require(page >= 0 && page < kPageCount, "no such page"); }
inline void RequireColour(int colour) { Require(colour >= 0 && colour <= 15, "colour out of range"); }
// The drawing verbs work in the graphics mode only, as on the PC.
inline void RequireGraphics(ScreenMode mode) {
  Require(mode == ScreenMode::Graphics640x350, "graphics in text mode");
}
inline bool OnScreen(int x, int y) {
  return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
}
// A cell's colours and flags in one word: the foreground in bits 0..3, the background in
// bits 4..7, then blink and known. Two cells look the same when their characters and their
// words are equal; a cell that graphics drew over differs from every cell written.
constexpr std::uint16_t kBlinkBit = 1 << 8, kKnownBit = 1 << 9;
inline std::uint16_t AttributeOf(const Cell& cell) {
  return static_cast<std::uint16_t>((cell.fg & 15) | (cell.bg & 15) << 4 |
                                    (cell.blink ? kBlinkBit : 0) | (cell.known ? kKnownBit : 0));
}
inline Cell CellOf(std::uint8_t ch, std::uint16_t attribute) {
  return Cell{ch, static_cast<std::uint8_t>(attribute & 15),
              static_cast<std::uint8_t>(attribute >> 4 & 15), (attribute & kBlinkBit) != 0,
              (attribute & kKnownBit) != 0};
}

// Gives count cells (at most a row) the characters text and the one attribute; whether any
// cell looked different before. Eight cells at a time as machine words: where count is not
// a multiple of eight the last eight overlap the eight before them (a cell written twice is
// written the same both times), and a run shorter than eight goes four and four, or cell by
// cell.
inline bool WriteCells(std::uint8_t* chars, std::uint16_t* attributes, std::size_t count,
                       const char* text, std::uint16_t attribute) {
  auto exchange = [](auto* at, auto word) {
    decltype(word) before;
    std::memcpy(&before, at, sizeof before);
    std::memcpy(at, &word, sizeof word);
    return static_cast<std::uint64_t>(before ^ word);
  };
  auto load = [](const char* at, auto word) {
    std::memcpy(&word, at, sizeof word);
    return word;
  };
  const std::uint64_t fours = attribute * 0x0001000100010001ull;
  auto eight = [&](std::size_t i) {
    return exchange(chars + i, load(text + i, std::uint64_t{})) |
           exchange(attributes + i, fours) | exchange(attributes + i + 4, fours);
  };
  auto four = [&](std::size_t i) {
    return exchange(chars + i, load(text + i, std::uint32_t{})) | exchange(attributes + i, fours);
  };
  std::uint64_t differs = 0;
  if (count >= 8) {
    // The whole eights before the last eight, written without a loop: a run is at most a
    // row, and a loop here costs more to set up than the few words it writes.
    static_assert(kTextColumns <= 80);
    const std::size_t last = count - 8;
    switch ((last + 7) / 8) {
      case 9: differs |= eight(64); [[fallthrough]];
      case 8: differs |= eight(56); [[fallthrough]];
      case 7: differs |= eight(48); [[fallthrough]];
      case 6: differs |= eight(40); [[fallthrough]];
      case 5: differs |= eight(32); [[fallthrough]];
      case 4: differs |= eight(24); [[fallthrough]];
      case 3: differs |= eight(16); [[fallthrough]];
      case 2: differs |= eight(8); [[fallthrough]];
      case 1: differs |= eight(0); [[fallthrough]];
      default: differs |= eight(last);
    }
  } else if (count >= 4) {
    differs = four(0) | four(count - 4);
  } else {
    for (std::size_t i = 0; i < count; ++i)
      differs |= exchange(chars + i, static_cast<std::uint8_t>(text[i])) |
                 exchange(attributes + i, attribute);
  }
  return differs != 0;
}

// Gives a row of cells the one character and attribute; whether any cell looked different
// before. Loops of a fixed length over one array each, which the compiler turns into
// vector operations.
inline bool FillRow(std::uint8_t* chars, std::uint16_t* attributes, std::uint8_t ch,
                    std::uint16_t attribute) {
  std::uint8_t charsDiffer = 0;
  for (int i = 0; i < kTextColumns; ++i) {
    charsDiffer |= chars[i] ^ ch;
    chars[i] = ch;
  }
  std::uint16_t attributesDiffer = 0;
  for (int i = 0; i < kTextColumns; ++i) {
    attributesDiffer |= attributes[i] ^ attribute;
    attributes[i] = attribute;
  }
  return (charsDiffer | attributesDiffer) != 0;
}

}  // namespace pc::screen_internal
