/*
 * Turns a key script into a queue of steps, each holding either a key to type or a number of idle
 * polls. ParseKeyScript walks the text once from left to right: plain characters become keys
 * directly, and text in braces goes to ReadBraced, which tries the named keys first, then EXT and
 * IDLE. A malformed script throws std::invalid_argument, so the caller gets no partial queue.
 */
#include "pc/key_script.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "pc/dos_name.h"
#include "pc/keyboard.h"
#include "pc/typed_text.h"

namespace pc {

namespace {

constexpr int kLastFunctionKey = 10;

struct NamedKey {
  std::string_view name;
  std::string key;
};

// The table is built on the first call and then kept. Names must be in upper case, since
// ReadBraced compares them with upper-cased input.
const std::vector<NamedKey>& NamedKeys() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> table = {
        {"ENTER", std::string(1, key::kEnter)},   {"ESC", std::string(1, key::kEsc)},
        {"BS", std::string(1, key::kBackspace)},  {"TAB", std::string(1, key::kTab)},
        {"UP", key::Extended(key::kUp)},          {"DOWN", key::Extended(key::kDown)},
        {"LEFT", key::Extended(key::kLeft)},      {"RIGHT", key::Extended(key::kRight)},
        {"HOME", key::Extended(key::kHome)},      {"END", key::Extended(key::kEnd)},
        {"PGUP", key::Extended(key::kPgUp)},      {"PGDN", key::Extended(key::kPgDn)},
        {"INS", key::Extended(key::kIns)},        {"DEL", key::Extended(key::kDel)},
    };
    static const std::string_view kFunctionNames[] = {"F1", "F2", "F3", "F4", "F5",
                                                      "F6", "F7", "F8", "F9", "F10"};
    // Relies on the function key codes being consecutive: F3 is kF1 + 2.
    for (int i = 0; i < kLastFunctionKey; ++i)
      table.push_back({kFunctionNames[i], key::Extended(key::kF1 + i)});
    return table;
  }();
  return keys;
}

// The number after a word such as "EXT" or "IDLE": digits only, within [low, high].
int ReadNumber(std::string_view text, int low, int high, std::string_view braced) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters, as in "59x", and the range check refuses "-1".
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    throw std::invalid_argument("key script: bad number in {" + std::string(braced) + "}");
  return value;
}

ScriptStep ReadBraced(std::string_view braced) {
  constexpr int kLargestCode = 255;
  constexpr int kMostIdlePolls = 1000000;
  std::string upper = UpperAscii(braced);
  for (const NamedKey& named : NamedKeys())
    if (upper == named.name) return {named.key, 0};
  // The blank belongs to the prefix, so {EXT} without a number ends up as an unknown key.
  if (upper.starts_with("EXT "))
    return {key::Extended(ReadNumber(braced.substr(4), 0, kLargestCode, braced)), 0};
  if (upper.starts_with("IDLE "))
    return {"", ReadNumber(braced.substr(5), 0, kMostIdlePolls, braced)};
  throw std::invalid_argument("key script: unknown key {" + std::string(braced) + "}");
}

}  // namespace

std::deque<ScriptStep> ParseKeyScript(std::string_view script) {
  std::deque<ScriptStep> steps;
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c != '{') {
      // A character written in UTF-8 stands for its code page 437 key; a byte that is not
      // part of one stands for itself.
      char32_t character = 0;
      const std::size_t used = DecodeCharacter(script.substr(i), character);
      if (used > 1) {
        const unsigned char b = UnicodeToCp437(character);
        if (b == 0)
          throw std::invalid_argument("key script: no PC key types the character \"" +
                                      std::string(script.substr(i, used)) + "\"");
        steps.push_back({std::string(1, static_cast<char>(b)), 0});
        // The loop's own ++i takes the last byte: a three-byte character at 4 sets i to 6, and the
        // next pass starts at 7.
        i += used - 1;
        continue;
      }
      steps.push_back({std::string(1, c), 0});
      continue;
    }
    // "{{" types one brace. It is tested before the search for "}", which would otherwise take the
    // second brace as part of a name.
    if (i + 1 < script.size() && script[i + 1] == '{') {
      steps.push_back({"{", 0});
      ++i;
      continue;
    }
    std::size_t close = script.find('}', i + 1);
    if (close == std::string_view::npos)
      throw std::invalid_argument("key script: \"{\" without \"}\" at position " +
                                  std::to_string(i + 1));
    ScriptStep step = ReadBraced(script.substr(i + 1, close - i - 1));
    // {IDLE 0} has neither key nor wait, so it adds no step.
    if (!step.key.empty() || step.idlePolls > 0) steps.push_back(std::move(step));
    i = close;
  }
  return steps;
}

}  // namespace pc
