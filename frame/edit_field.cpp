/*
 * Edits a text in place by polling keys until Enter or Esc. EditField pads the default into
 * state.FieldValue and FieldEditor works on that same string by reference, so the caller finds the
 * edits there after Esc too. A key that changes something repaints the whole value, which wipes
 * the old cursor cell, and then ShowCursor paints one cell over it. The position cursor_ counts
 * from 1 and stays within width_, and the value is kept at least width_ long, so indexing with
 * cursor_ - 1 stays in range.
 */
#include "frame/edit_field.h"

#include <algorithm>
#include <string>

#include "frame/extended_keys.h"
#include "pc/keyboard.h"

namespace pelk {
namespace {

constexpr int kValueColour = 11;
constexpr int kCursorColour = 14;        // overwrite mode, and the block on a blank
constexpr int kInsertCursorColour = 12;  // insert mode
constexpr char kBlock = static_cast<char>(219);

// Lower-case letters are absent because PollKey has already raised them.
bool IsAccepted(char c, std::string_view extra) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         kAllowedPunctuation.find(c) != std::string_view::npos ||
         extra.find(c) != std::string_view::npos;
}

// Characters from position `from` (from 1) on, at most count of them.
std::string Middle(const std::string& text, int from, int count) {
  // Del on the last position asks for text beyond the end; the early return gives an empty string
  // where a larger from would make substr throw.
  if (from > static_cast<int>(text.size()) || count <= 0) return {};
  return text.substr(from - 1, count);
}

class FieldEditor {
 public:
  FieldEditor(PelkMainState& state, int row, int column, int width)
      : state_(state),
        screen_(state.Pc.screen),
        value_(state.FieldValue),
        row_(row),
        column_(column),
        width_(width) {}

  void Run(std::string_view extra) {
    Redraw();
    ShowCursor();
    for (;;) {
      const std::string key = PollKey(state_);
      // An empty key, meaning nothing was waiting, matches neither branch and the loop polls
      // again.
      if (IsTwoCharacterKey(key)) {
        ExtendedKeyPressed(key);
      } else if (key.size() == 1) {
        const char c = key[0];
        if (c == pc::key::kEsc || c == pc::key::kEnter) {
          state_.FieldExit = c == pc::key::kEsc ? std::string(kFieldExitEsc) : std::string();
          // Paints over the cursor cell, so the field is left as plain text in the value colour.
          Redraw();
          return;
        }
        if (c == pc::key::kBackspace)
          Backspace();
        else if (IsAccepted(c, extra))
          Type(c);
      }
    }
  }

 private:
  void ExtendedKeyPressed(const std::string& key) {
    auto is = [&](ExtendedKey which) { return IsExtendedKey(state_, key, which); };
    if (is(ExtendedKey::Home)) {
      Redraw();
      cursor_ = 1;
    } else if (is(ExtendedKey::End)) {
      Redraw();
      const std::size_t last = value_.find_last_not_of(' ');
      // Lands one past the last non-blank: "AB" has last = 1, so the cursor goes to 3, capped at
      // the width. An all-blank field keeps its position.
      if (last != std::string::npos) cursor_ = std::min(static_cast<int>(last) + 2, width_);
    } else if (is(ExtendedKey::Left)) {
      if (cursor_ <= 1) return;
      Redraw();
      --cursor_;
    } else if (is(ExtendedKey::Right)) {
      if (cursor_ >= width_) return;
      Redraw();
      ++cursor_;
    } else if (is(ExtendedKey::Del)) {
      // The added blank makes up for the removed character: at position 2 "ABCDEFGH" becomes "A" +
      // "CDEFGH" + " ".
      value_ = value_.substr(0, cursor_ - 1) + Middle(value_, cursor_ + 1, width_) + " ";
      Redraw();
    } else if (is(ExtendedKey::Ins)) {
      Redraw();
      insert_ = !insert_;
    } else {
      return;  // every other extended key is ignored
    }
    ShowCursor();
  }

  void Type(char c) {
    if (insert_ && cursor_ < width_) {
      value_ = value_.substr(0, cursor_ - 1) + c + Middle(value_, cursor_, width_);
      // Inserting X at 3 in "ABCDEFGH" gives nine characters, cut to "ABXCDEFG". A default longer
      // than the width loses its excess here as well.
      if (static_cast<int>(value_.size()) > width_) value_.resize(width_);
      Redraw();
      ++cursor_;
    } else {
      // Also reached in insert mode on the last position, where nothing is left to push right.
      // There the cursor stays put, and ShowCursor alone repaints the changed cell.
      value_[cursor_ - 1] = c;
      if (cursor_ < width_) {
        Redraw();
        ++cursor_;
      }
    }
    ShowCursor();
  }

  void Backspace() {
    if (cursor_ <= 1) return;
    // The count makes the result exactly width_ long: (cursor_ - 2) + (width_ - cursor_ + 1) + 1.
    // A longer default is therefore shortened by the first Backspace.
    value_ = value_.substr(0, cursor_ - 2) + Middle(value_, cursor_, width_ - cursor_ + 1) + " ";
    --cursor_;
    Redraw();
    ShowCursor();
  }

  void Redraw() {
    screen_.Locate(row_, column_);
    screen_.SetColour(kValueColour, 0);
    screen_.Print(value_);
  }

  void ShowCursor() {
    const char under = value_[cursor_ - 1];
    screen_.Locate(row_, column_ + cursor_ - 1);
    screen_.SetColour(under == ' ' ? kCursorColour
                      : insert_    ? kInsertCursorColour
                                   : kCursorColour,
                      0);
    screen_.Print(std::string(1, under == ' ' ? kBlock : under));
  }

  PelkMainState& state_;
  pc::Screen& screen_;
  std::string& value_;
  int row_, column_, width_;
  int cursor_ = 1;
  bool insert_ = false;
};

}  // namespace

void EditField(PelkMainState& state, int row, int column, int width, std::string_view defaultText,
               std::string_view extra) {
  width = std::max(width, 1);  // the cursor needs a position to stand on
  state.FieldValue = std::string(defaultText);
  if (static_cast<int>(state.FieldValue.size()) < width) state.FieldValue.resize(width, ' ');
  FieldEditor(state, row, column, width).Run(extra);
}

}  // namespace pelk
