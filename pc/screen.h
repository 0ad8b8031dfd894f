// The display: the 640x350 16-colour graphics mode with an 80x25 grid of 8x14 text cells
// laid over it, and the 80x25 colour text mode. Two pages each; page 0 is drawn on and
// shown unless a program says otherwise. All drawing is clipped to the screen.
//
// The screen keeps a shadow of every text cell (the character and colours last written
// there), forgotten where graphics draw over the cell, so that tests and the text dump can
// read the screen back. In text mode the cells are the screen; their pixels are kept too, so
// every backend can show either mode.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kTextRows = 25;
constexpr int kTextColumns = 80;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;
constexpr int kPageCount = 2;

enum class ScreenMode { Graphics640x350, Text80x25 };

// The 16 EGA colours as 0xRRGGBB.
extern const std::array<std::uint32_t, 16> kEgaPalette;

struct Cell {
  std::uint8_t ch = ' ';     // code page 437
  std::uint8_t fg = 7;       // 0..15
  std::uint8_t bg = 0;       // 0..15
  bool blink = false;
  bool known = false;        // false where graphics drew over the cell since
};

class Screen {
 public:
  Screen();

  // --- mode and pages ------------------------------------------------------------------
  // Switches mode: both pages cleared to colour 0, colours 7 on 0 (15 on 0 in graphics),
  // viewport rows 1..25, cursor at row 1 column 1, active and visual page 0.
  void SetMode(ScreenMode mode);
  ScreenMode Mode() const { return mode_; }
  void SetActivePage(int page);  // the page drawn on
  void SetVisualPage(int page);  // the page shown
  int ActivePage() const { return active_; }
  int VisualPage() const { return visual_; }
  void CopyPage(int from, int to);  // PCOPY: pixels and text shadow

  // --- graphics verbs, on the active page ----------------------------------------------
  void SetPixel(int x, int y, int colour);
  int Pixel(int x, int y) const;                 // active page; -1 off screen
  int PixelOf(int page, int x, int y) const;     // -1 off screen
  void Line(int x1, int y1, int x2, int y2, int colour);
  void Box(int x1, int y1, int x2, int y2, int colour);        // outline
  void FilledBox(int x1, int y1, int x2, int y2, int colour);
  // CIRCLE with aspect: aspect < 1 gives x radius r and y radius r*aspect; aspect > 1 gives
  // y radius r and x radius r/aspect.
  void Ellipse(int cx, int cy, double r, int colour, double aspect = 1.0);
  // PAINT: fills the 4-connected area around (x, y) bounded by the border colour; a seed on
  // the border colour fills nothing.
  void FloodFill(int x, int y, int paint, int border);
  // GET: the rectangle with both corners included as a planar image: word W, word H, then
  // per pixel row four plane rows (planes 0..3) of (W+7)/8 bytes, leftmost pixel in bit 7,
  // unused low bits 0. Corners off the screen give an empty result.
  std::vector<std::uint8_t> CaptureImage(int x1, int y1, int x2, int y2) const;
  // PUT (replacing pixels): false, drawing nothing, when the image would reach off the
  // screen, has a zero width or height, or holds fewer bytes than its size needs.
  bool DrawImage(std::span<const std::uint8_t> image, int x, int y);

  // --- text ----------------------------------------------------------------------------
  void Locate(int row, int column);  // from 1
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  // COLOR: foreground 0..15, 16..31 for blinking 0..15 (text mode); background 0..15.
  void SetColour(int foreground, int background);
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }
  // PRINT: writes every byte as its glyph at the cursor in the current colours (no byte is
  // a control code), wrapping after column 80; with newline the cursor then goes to column 1
  // of the next row. Passing the last viewport row scrolls the viewport up one row. After
  // the 80th column the cursor stays past the row (CursorColumn() 81) until more follows.
  void Print(std::string_view cp437, bool newline = false);
  // COLOR, LOCATE and PRINT in one: text at (row, column) in the colours given.
  void PrintAt(int row, int column, std::string_view cp437, int foreground, int background = 0,
               bool newline = false);
  // VIEW PRINT top TO bottom; the cursor goes to the top row.
  void SetViewport(int top, int bottom);
  int ViewportTop() const { return top_; }
  int ViewportBottom() const { return bottom_; }
  void ClearScreen();    // CLS: the whole active page in the background colour; cursor home
  void ClearViewport();  // the viewport rows in the background colour; cursor to its top

  // --- reading back --------------------------------------------------------------------
  Cell CellAt(int page, int row, int column) const;
  Cell CellAt(int row, int column) const { return CellAt(visual_, row, column); }
  // The 80 characters of a row of the visual page (cells no longer known read as blanks).
  std::string RowText(int row) const;
  std::string RowText(int page, int row) const;
  const std::uint8_t* PagePixels(int page) const;
  // Grows with every change of the visual page; backends redraw when it moved.
  std::uint64_t ChangeCount() const { return changes_; }

  // A listener told of every text print (the terminal's line mode uses it).
  struct PrintListener {
    virtual ~PrintListener() = default;
    virtual void OnPrint(std::string_view cp437, int foreground, int background, bool newline) = 0;
    virtual void OnClear() {}
  };
  void SetPrintListener(PrintListener* listener) { listener_ = listener; }

 private:
  void PutPixel(int page, int x, int y, int colour);
  // Writes each character of text as a cell of one attribute (screen_internal.h), from
  // column on in row, the text ending at the row's end at the furthest: the shadow, and the
  // glyphs' pixels unless the row's pixels are not drawn yet.
  void DrawRowText(int page, int row, int column, std::string_view text, std::uint16_t attribute);
  // The pixels of count cells of one row, from cell index at on, as their shadow says;
  // changed is set where a pixel changes.
  void DrawCellPixels(int page, int at, int count, bool& changed);
  // Draws the pixels of the text rows first..last (from 1) of page that are not drawn yet.
  void RenderRows(int page, int first, int last);
  void RenderRowsBeforeReading(int page, int first, int last) const {
    const_cast<Screen*>(this)->RenderRows(page, first, last);
  }
  void ScrollViewport();
  void SettleScrolls();
  // SettleScrolls unless rows first..last of page are just the last row of the viewport
  // with scrolls pending, the one row they leave as it is.
  void SettleScrollsUnlessLastRow(int page, int first, int last) {
    if (pending_.kept > 0 &&
        (page != pending_.page || first != pending_.bottom || last != pending_.bottom))
      SettleScrolls();
  }
  void SettleScrollsBeforeReading() const { const_cast<Screen*>(this)->SettleScrolls(); }
  void ClearRows(int first, int last);  // text rows of the active page, in the background colour
  // ClearRows but for the scrolls to settle and the change to tell: whether any cell
  // changed, with kTell (else true).
  template <bool kTell>
  bool BlankRows(int first, int last);
  void Touch(int page) {
    if (page == visual_) ++changes_;
  }
  ScreenMode mode_ = ScreenMode::Graphics640x350;
  int active_ = 0, visual_ = 0;
  std::array<std::vector<std::uint8_t>, kPageCount> pixels_;
  // Text cells row by row: the characters, and apart from them each cell's colours and
  // flags packed in one word (screen_internal.h), so that runs of cells are compared and
  // written in bulk.
  struct TextCells {
    std::array<std::uint8_t, kTextRows * kTextColumns> chars{};
    std::array<std::uint16_t, kTextRows * kTextColumns> attributes{};
    // Copies count cells from at to toAt of to; within one page only towards its start.
    void CopyTo(int at, TextCells& to, int toAt, int count) const;
    // Copies the row of cells from at to toAt of to, another store.
    void CopyRowTo(int at, TextCells& to, int toAt) const;
  };
  std::array<TextCells, kPageCount> cells_;
  // Text rows whose pixels are not drawn yet: every cell of such a row is known, and its
  // pixels are drawn from the cells when something reads or draws over them. A row cleared
  // or scrolled in and then printed on (a listing) costs no pixels until it is shown.
  std::array<std::array<bool, kTextRows>, kPageCount> undrawn_{};
  int row_ = 1, column_ = 1;
  int fg_ = 15, bg_ = 0;
  bool blink_ = false;
  int top_ = 1, bottom_ = kTextRows;
  // Scrolls of the viewport not yet applied to the rows above its last: while only the
  // last row is written (a listing printed line after line), each scroll just keeps the
  // row it moves up, the latest (rows above the last) of them in a ring, and the rows move
  // once, when anything else draws or reads the page.
  struct PendingScrolls {
    int page = 0, top = 1, bottom = kTextRows;
    std::vector<std::uint8_t> pixels;  // kept rows, ring order from first
    TextCells cells;
    std::array<bool, kTextRows> undrawn{};  // kept rows whose pixels were not drawn nor kept
    int first = 0, kept = 0;  // where the ring starts, and how many rows it holds (0: no scrolls)
  } pending_;
  std::uint64_t changes_ = 0;
  PrintListener* listener_ = nullptr;
};

}  // namespace pc
