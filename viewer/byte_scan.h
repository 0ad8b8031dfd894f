// Fast scans over blocks of file bytes: the line ends of a block, and the first place a
// text occurs when compared in upper case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PELK_VIEWER_AVX2 1
#endif

namespace pelk::viewer {

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;

// Where a line ends: one bit for each of 64 bytes that is the last byte of a line end (the
// line feed of a CR LF pair, a lone CR, a lone LF). nextIsLineFeed tells whether the byte
// after the 64 is a line feed.
inline std::uint64_t LineEndBits(std::uint64_t crBits, std::uint64_t lfBits, bool nextIsLineFeed) {
  return lfBits | (crBits & ~((lfBits >> 1) | (std::uint64_t(nextIsLineFeed) << 63)));
}

#if defined(PELK_VIEWER_AVX2)
bool CpuHasAvx2();

__attribute__((target("avx2"))) inline std::uint32_t EqualBits(__m256i v, __m256i c) {
  return std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, c)));
}

template <typename Found>
__attribute__((target("avx2"))) std::size_t ForEachLineEndAvx2(const std::uint8_t* data, std::size_t size,
                                                               Found& found) {
  const __m256i cr = _mm256_set1_epi8(char(kCarriageReturn));
  const __m256i lf = _mm256_set1_epi8(char(kLineFeed));
  std::size_t i = 0;
  for (; i + 64 < size; i += 64) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + 32));
    const std::uint64_t crBits = EqualBits(a, cr) | (std::uint64_t(EqualBits(b, cr)) << 32);
    const std::uint64_t lfBits = EqualBits(a, lf) | (std::uint64_t(EqualBits(b, lf)) << 32);
    for (std::uint64_t mask = LineEndBits(crBits, lfBits, data[i + 64] == kLineFeed); mask != 0; mask &= mask - 1)
      found(i + std::size_t(__builtin_ctzll(mask)));
  }
  return i;
}
#endif

// Calls found(i), in order, once for each line end of the block, at its last byte. A CR that
// is the last byte of the block is reported as a line end of its own (the caller joins it
// with a line feed that starts the next block).
template <typename Found>
void ForEachLineEnd(const std::uint8_t* data, std::size_t size, Found&& found) {
  std::size_t i = 0;
#if defined(PELK_VIEWER_AVX2)
  if (CpuHasAvx2()) i = ForEachLineEndAvx2(data, size, found);
#endif
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8(char(kCarriageReturn));
  const __m128i lf = _mm_set1_epi8(char(kLineFeed));
  for (; i + 64 < size; i += 64) {
    std::uint64_t crBits = 0, lfBits = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * k));
      crBits |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << (16 * k);
      lfBits |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << (16 * k);
    }
    for (std::uint64_t mask = LineEndBits(crBits, lfBits, data[i + 64] == kLineFeed); mask != 0; mask &= mask - 1)
      found(i + std::size_t(__builtin_ctzll(mask)));
  }
#endif
  for (; i < size; ++i) {
    const bool crLf = data[i] == kCarriageReturn && i + 1 < size && data[i + 1] == kLineFeed;
    if ((data[i] == kCarriageReturn && !crLf) || data[i] == kLineFeed) found(i);
  }
}

// The length of the text before the first CR or LF.
inline std::size_t TextBeforeLineEnd(const std::uint8_t* data, std::size_t size) {
  std::size_t i = 0;
  while (i < size && data[i] != kCarriageReturn && data[i] != kLineFeed) ++i;
  return i;
}

// The first position at which upperText occurs in data compared in upper case, or npos.
// upperText must already be in upper case and not empty.
std::size_t FindUpperCase(const std::uint8_t* data, std::size_t size, std::string_view upperText);

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

}  // namespace pelk::viewer
