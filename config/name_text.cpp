// Trimming and case changes of the configuration store.
#include "config/name_text.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pc/dos_name.h"

namespace pelk {

// Fixed-width fields end in long runs of blanks (a held message's text is 1,500 characters
// wide): the run is passed over many bytes at a time.
std::string_view TrimTrailingBlanksView(std::string_view text) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ull;
  if (text.empty() || text.back() != ' ') return text;
  std::size_t end = text.size();
#if defined(__SSE2__)
  // Sixty-four bytes a step while they are all blanks.
  const __m128i blanks = _mm_set1_epi8(' ');
  for (constexpr std::size_t kStep = 64; end >= kStep; end -= kStep) {
    const char* from = text.data() + end - kStep;
    __m128i same = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), blanks);
    for (int k = 1; k < 4; ++k)
      same = _mm_and_si128(same, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * k)), blanks));
    if (_mm_movemask_epi8(same) != 0xFFFF) break;
  }
#endif
  // Thirty-two bytes a step while they are all blanks, then eight.
  for (std::uint64_t words[4]; end >= sizeof words; end -= sizeof words) {
    std::memcpy(words, text.data() + end - sizeof words, sizeof words);
    if (((words[0] ^ kEightBlanks) | (words[1] ^ kEightBlanks) | (words[2] ^ kEightBlanks) |
         (words[3] ^ kEightBlanks)) != 0)
      break;
  }
  for (std::uint64_t word; end >= sizeof word; end -= sizeof word) {
    std::memcpy(&word, text.data() + end - sizeof word, sizeof word);
    if (word != kEightBlanks) break;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

std::string_view TrimBlanksView(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : TrimTrailingBlanksView(text.substr(start));
}

std::string TrimTrailingBlanks(std::string_view text) { return std::string(TrimTrailingBlanksView(text)); }

std::string TrimBlanks(std::string_view text) { return std::string(TrimBlanksView(text)); }

std::string UpperCaseLetters(std::string_view text) { return pc::UpperAscii(text); }

std::string LowerCaseLetters(std::string_view text) { return pc::LowerAscii(text); }

}  // namespace pelk
