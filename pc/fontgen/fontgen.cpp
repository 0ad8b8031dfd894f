// Build-time tool: reads an 8x14 PSF console font (PSF1 or PSF2, gzip-compressed or not)
// with its Unicode table and writes, for each of the 256 code page 437 codes, the 14 rows
// of the glyph the font maps to that code's Unicode character, as a C++ initialiser.
//
//   pelk_fontgen <font.psf.gz> <out.inc>
//
// A character the font lacks, or holds as an empty glyph (some fonts leave the pilcrow
// blank), takes the glyph of the first character of its fallback list (kFallbacks) that the
// font draws, else a glyph drawn here (kDrawnGlyphs), or a blank. Codes 0 and 32 are always
// blank.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pc/fontgen/cp437_unicode.h"

namespace {

constexpr int kGlyphHeight = 14;
constexpr char32_t kSpace = 0x0020;
constexpr char32_t kNoBreakSpace = 0x00A0;

// Look-alikes for characters a console font may lack, nearest first.
struct Fallback {
  char32_t wanted;
  std::vector<char32_t> instead;
};
const std::vector<Fallback> kFallbacks = {
    {0x25BA, {0x25B6, 0x25B8, 0x003E}},  // pointers: the triangles, then > and <
    {0x25C4, {0x25C0, 0x25C2, 0x003C}},
    {0x25B2, {0x25B4, 0x005E}},
    {0x25BC, {0x25BE, 0x0076}},
    {0x25D8, {0x2588}},                  // inverse bullet and circle: full block
    {0x25D9, {0x2588}},
    {0x25AC, {0x25AE, 0x2584}},          // black rectangle: lower half block
    {0x25A0, {0x25AE, 0x2588}},          // black square
    {0x263C, {0x002A}},                  // sun: asterisk
    {0x2195, {0x2191}},                  // up-down arrows: up arrow
    {0x21A8, {0x2195, 0x2191}},
    {0x203C, {0x0021}},                  // double exclamation: exclamation
    {0x221F, {0x2514}},                  // right angle: light up and right
    {0x2302, {0x005E}},                  // house: caret
    {0x20A7, {0x0050}},                  // peseta: P
    {0x2310, {0x00AC}},                  // reversed not: not
    {0x2320, {0x0066}},                  // integral halves: f, j
    {0x2321, {0x006A}},
    {0x2219, {0x00B7, 0x2022}},          // bullet operator: middle dot
    {0x221E, {0x0038}},                  // infinity: 8
    {0x2229, {0x006E}},                  // intersection: n
    {0x2261, {0x2263, 0x003D}},          // identical to: equals
    {0x207F, {0x006E}},                  // superscript n: n
    {0x00B6, {0x204B, 0x2761}},          // pilcrow: reversed pilcrow, ornament
};

// Glyphs drawn here for characters whose look-alikes a console font may lack too.
struct DrawnGlyphRows {
  char32_t ch;
  std::uint8_t rows[kGlyphHeight];
};
const DrawnGlyphRows kDrawnGlyphs[] = {
    {0x00B6, {0x00, 0x00, 0x7F, 0xDB, 0xDB, 0xDB, 0x7B, 0x1B, 0x1B, 0x1B, 0x1B, 0x00, 0x00, 0x00}},
};

const DrawnGlyphRows* FindDrawnGlyph(char32_t ch) {
  for (const DrawnGlyphRows& g : kDrawnGlyphs)
    if (g.ch == ch) return &g;
  return nullptr;
}

struct Font {
  int glyphCount = 0;
  int height = 0;
  int width = 0;
  int bytesPerGlyph = 0;
  std::vector<std::uint8_t> bitmaps;
  std::map<char32_t, int> glyphOf;  // first glyph mapped to each character
};

bool ReadWhole(const char* path, std::vector<std::uint8_t>& out) {
  gzFile file = gzopen(path, "rb");  // reads plain files too
  if (!file) return false;
  std::uint8_t buffer[4096];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
  bool ok = n == 0;
  gzclose(file);
  return ok;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

void AddMapping(Font& font, char32_t ch, int glyph) { font.glyphOf.emplace(ch, glyph); }

// PSF1: 4-byte header; the table holds 16-bit entries per glyph, 0xFFFF ending a glyph's
// list and 0xFFFE starting its multi-character sequences (ignored).
bool ParsePsf1(const std::vector<std::uint8_t>& d, Font& font, std::string& error) {
  const int mode = d[2];
  font.glyphCount = (mode & 0x01) ? 512 : 256;
  font.height = font.bytesPerGlyph = d[3];
  font.width = 8;
  const std::size_t tableAt = 4 + static_cast<std::size_t>(font.glyphCount) * font.bytesPerGlyph;
  if (d.size() < tableAt) return error = "font file cut short", false;
  font.bitmaps.assign(d.begin() + 4, d.begin() + tableAt);
  if (!(mode & 0x02)) return error = "font has no Unicode table", false;
  std::size_t at = tableAt;
  for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
    bool inSequence = false;
    while (true) {
      if (at + 2 > d.size()) return error = "Unicode table cut short", false;
      const char32_t value = d[at] | d[at + 1] << 8;
      at += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) inSequence = true;
      else if (!inSequence) AddMapping(font, value, glyph);
    }
  }
  return true;
}

// PSF2: 32-byte header; the table holds UTF-8 per glyph, 0xFF ending a glyph's list and
// 0xFE starting its sequences (ignored).
bool ParsePsf2(const std::vector<std::uint8_t>& d, Font& font, std::string& error) {
  if (d.size() < 32) return error = "font file cut short", false;
  const std::uint32_t headerSize = Le32(d, 8), flags = Le32(d, 12);
  font.glyphCount = static_cast<int>(Le32(d, 16));
  font.bytesPerGlyph = static_cast<int>(Le32(d, 20));
  font.height = static_cast<int>(Le32(d, 24));
  font.width = static_cast<int>(Le32(d, 28));
  const std::size_t tableAt =
      headerSize + static_cast<std::size_t>(font.glyphCount) * font.bytesPerGlyph;
  if (font.glyphCount <= 0 || font.bytesPerGlyph <= 0 || d.size() < tableAt)
    return error = "font file cut short", false;
  font.bitmaps.assign(d.begin() + headerSize, d.begin() + tableAt);
  if (!(flags & 0x01)) return error = "font has no Unicode table", false;
  std::size_t at = tableAt;
  for (int glyph = 0; glyph < font.glyphCount && at < d.size(); ++glyph) {
    bool inSequence = false;
    while (at < d.size() && d[at] != 0xFF) {
      if (d[at] == 0xFE) {
        inSequence = true;
        ++at;
        continue;
      }
      const std::uint8_t lead = d[at];
      const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
      char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
      for (int i = 1; i <= extra && at + i < d.size(); ++i) value = value << 6 | (d[at + i] & 0x3F);
      at += 1 + extra;
      if (!inSequence) AddMapping(font, value, glyph);
    }
    ++at;
  }
  return true;
}

bool ParseFont(const std::vector<std::uint8_t>& d, Font& font, std::string& error) {
  bool ok;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) ok = ParsePsf1(d, font, error);
  else if (d.size() >= 4 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86)
    ok = ParsePsf2(d, font, error);
  else return error = "not a PSF font", false;
  if (ok && (font.width != 8 || font.height != kGlyphHeight || font.bytesPerGlyph != kGlyphHeight))
    return error = "font is not 8x14", false;
  return ok;
}

bool IsEmpty(const Font& font, int glyph) {
  const auto first = font.bitmaps.begin() + static_cast<std::ptrdiff_t>(glyph) * font.bytesPerGlyph;
  return std::all_of(first, first + font.bytesPerGlyph, [](std::uint8_t row) { return row == 0; });
}

// The glyph the font draws a character with: none when it lacks the character or holds an
// empty glyph for one that is not a blank.
std::optional<int> DrawnGlyph(const Font& font, char32_t ch) {
  auto it = font.glyphOf.find(ch);
  if (it == font.glyphOf.end()) return std::nullopt;
  if (IsEmpty(font, it->second) && ch != kSpace && ch != kNoBreakSpace) return std::nullopt;
  return it->second;
}

// The glyph for a character: its own, else the first fallback the font has; -1 for none.
int FindGlyph(const Font& font, char32_t ch, bool& fellBack) {
  fellBack = false;
  if (std::optional<int> glyph = DrawnGlyph(font, ch)) return *glyph;
  fellBack = true;
  for (const Fallback& f : kFallbacks) {
    if (f.wanted != ch) continue;
    for (char32_t other : f.instead)
      if (std::optional<int> glyph = DrawnGlyph(font, other)) return *glyph;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pelk_fontgen <font.psf[.gz]> <out.inc>\n");
    return 2;
  }
  std::vector<std::uint8_t> data;
  if (!ReadWhole(argv[1], data)) {
    std::fprintf(stderr, "pelk_fontgen: cannot read %s\n", argv[1]);
    return 1;
  }
  Font font;
  std::string error;
  if (!ParseFont(data, font, error)) {
    std::fprintf(stderr, "pelk_fontgen: %s: %s\n", argv[1], error.c_str());
    return 1;
  }

  std::string lookAlikes, blanks;  // codes whose character the font lacks
  std::string out = "// Generated by pelk_fontgen from " + std::string(argv[1]) + "; do not edit.\n";
  for (int code = 0; code < 256; ++code) {
    bool fellBack = false;
    const int glyph = (code == 0 || code == 32) ? -1 : FindGlyph(font, pc::kCp437Unicode[code], fellBack);
    const DrawnGlyphRows* drawn = glyph < 0 && fellBack ? FindDrawnGlyph(pc::kCp437Unicode[code]) : nullptr;
    if (fellBack) (glyph < 0 && !drawn ? blanks : lookAlikes) += " " + std::to_string(code);
    out += "{{";
    for (int row = 0; row < kGlyphHeight; ++row) {
      const int bits = drawn ? drawn->rows[row]
                       : glyph < 0 ? 0
                                   : font.bitmaps[static_cast<std::size_t>(glyph) * font.bytesPerGlyph + row];
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X,", bits);
      out += hex;
    }
    out += "}},\n";
  }

  if (!lookAlikes.empty()) std::printf("pelk_fontgen: look-alikes for codes%s\n", lookAlikes.c_str());
  if (!blanks.empty()) std::printf("pelk_fontgen: blanks for codes%s\n", blanks.c_str());

  std::FILE* file = std::fopen(argv[2], "wb");
  if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
    std::fprintf(stderr, "pelk_fontgen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
