/*
 * Finds a text in raw bytes without regard to ASCII case, testing sixteen start positions at once
 * where SSE2 is available and the rest singly, and tells callers whether the processor has AVX2.
 */
#include "viewer/byte_scan.h"

#include "pc/dos_name.h"

namespace pelk::viewer {
namespace {

bool MatchesAt(const std::uint8_t* at, std::string_view upperText) {
  for (std::size_t k = 0; k < upperText.size(); ++k)
    if (pc::UpperAscii(char(at[k])) != upperText[k]) return false;
  return true;
}

}  // namespace

#if defined(PELK_VIEWER_AVX2)
bool CpuHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

std::size_t FindUpperCase(const std::uint8_t* data, std::size_t size, std::string_view upperText) {
  const std::size_t m = upperText.size();
  if (m == 0 || size < m) return kNotFound;
  const std::size_t lastStart = size - m;  // the last place a match can begin
  std::size_t i = 0;
#if defined(__SSE2__)
  // Candidates are places where both the first and the last character agree; only those
  // are compared in full.
  const char first = upperText.front(), last = upperText.back();
  const __m128i f1 = _mm_set1_epi8(first), f2 = _mm_set1_epi8(pc::LowerAscii(first));
  const __m128i l1 = _mm_set1_epi8(last), l2 = _mm_set1_epi8(pc::LowerAscii(last));
  // Runs only while all sixteen starts are valid, which also keeps the second load inside the
  // data. With size 20 and m 3, lastStart is 17: one round covers starts 0 to 15, and the loop
  // below tries 16 and 17.
  for (; i + 16 <= lastStart + 1; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + m - 1));
    const __m128i hitFirst = _mm_or_si128(_mm_cmpeq_epi8(a, f1), _mm_cmpeq_epi8(a, f2));
    const __m128i hitLast = _mm_or_si128(_mm_cmpeq_epi8(b, l1), _mm_cmpeq_epi8(b, l2));
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(hitFirst, hitLast)));
    while (mask != 0) {
      const std::size_t at = i + unsigned(__builtin_ctz(mask));
      if (MatchesAt(data + at, upperText)) return at;
      // Drops the lowest set bit, so candidates are tried in rising order and the first match is
      // the one returned.
      mask &= mask - 1;
    }
  }
#endif
  for (; i <= lastStart; ++i)
    if (MatchesAt(data + i, upperText)) return i;
  return kNotFound;
}

}  // namespace pelk::viewer
