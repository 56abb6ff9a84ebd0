#include "base/line_scramble.h"

#include <algorithm>
#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zam {

namespace {

    constexpr unsigned SwapBits(unsigned v, int a, int b)
    {
        unsigned ba = (v >> a) & 1U;
        unsigned bb = (v >> b) & 1U;
        if (ba != bb)
            v ^= (1U << a) | (1U << b);
        return v;
    }

    constexpr unsigned TransformHigh(unsigned high, int r3)
    {
        switch (r3) {
        case 0:
            return SwapBits(high, 5, 7);
        case 1:
            return SwapBits(high, 5, 6);
        default:
            return SwapBits(high, 6, 7);
        }
    }

    // The low five bits for a key modulo 11: two bit swaps, the first pair
    // applied first (a pair of equal bits changes nothing), then a mask.
    struct TLowStep {
        int a1, b1, a2, b2;
        unsigned mask;
    };
    constexpr std::array<TLowStep, 11> kLowSteps = { {
        { 3, 4, 1, 2, 1U },
        { 3, 4, 1, 2, 31U },
        { 3, 4, 0, 1, 4U },
        { 3, 4, 0, 1, 31U },
        { 2, 3, 0, 1, 16U },
        { 2, 3, 0, 1, 31U },
        { 3, 4, 0, 0, 7U },
        { 1, 2, 0, 0, 25U },
        { 2, 3, 0, 0, 19U },
        { 0, 1, 0, 0, 28U },
        { 3, 4, 0, 1, 27U },
    } };

    constexpr unsigned TransformLow(unsigned low, int r11)
    {
        const TLowStep& t = kLowSteps[static_cast<std::size_t>(r11)];
        return SwapBits(SwapBits(low, t.a1, t.b1), t.a2, t.b2) ^ t.mask;
    }

    // The key matters only modulo 3 and modulo 11, so 33 tables cover all keys.
    // row r (256 entries) for key r, the rows one after the other
    constexpr std::size_t kKeyRows = 33;
    using TTable = std::array<unsigned char, kKeyRows * 256>;

    constexpr TTable BuildTable()
    {
        TTable t {};
        for (int r = 0; r < static_cast<int>(kKeyRows); ++r) {
            for (unsigned c = 0; c < 256; ++c) {
                unsigned v = c < 32 ? 46U : c;
                unsigned out = TransformHigh(v & 0xE0U, r % 3) | TransformLow(v & 0x1FU, r % 11);
                t[static_cast<std::size_t>(r) * 256 + c] = static_cast<unsigned char>(out);
            }
        }
        return t;
    }

    // made by the compiler: a program reading one file pays nothing for it
    constexpr TTable kTable = BuildTable();
    const TTable& Table() { return kTable; }

    // The same transformation as bit masks, for sixteen characters at once:
    // every swap of a key exchanges two neighbouring bits or bits 5 and 7, the
    // swaps of one key touch distinct bits (so they can be made together),
    // then the low bits are flipped. By key, repeated past 33 so that sixteen
    // keys from any start can be loaded in one piece.
    constexpr std::size_t kMaskLength = kKeyRows + 16;
    struct TKeyMasks {
        std::array<unsigned char, kMaskLength> swapNext {}; // bit a swapped with a + 1
        std::array<unsigned char, kMaskLength> swapSecond {}; // bit a swapped with a + 2
        std::array<unsigned char, kMaskLength> flip {};
    };

    constexpr void AddSwap(TKeyMasks& m, std::size_t r, int a, int b)
    {
        if (a == b)
            return;
        auto bit = static_cast<unsigned char>(1U << (a < b ? a : b));
        if (b - a == 1 || a - b == 1)
            m.swapNext[r] |= bit;
        else
            m.swapSecond[r] |= bit;
    }

    constexpr TKeyMasks BuildMasks()
    {
        TKeyMasks m;
        for (std::size_t r = 0; r < kKeyRows; ++r) {
            int r3 = static_cast<int>(r % 3);
            AddSwap(m, r, r3 == 2 ? 6 : 5, r3 == 1 ? 6 : 7);
            const TLowStep& t = kLowSteps[r % 11];
            AddSwap(m, r, t.a1, t.b1);
            AddSwap(m, r, t.a2, t.b2);
            m.flip[r] = static_cast<unsigned char>(t.mask);
        }
        for (std::size_t r = kKeyRows; r < kMaskLength; ++r) {
            m.swapNext[r] = m.swapNext[r - kKeyRows];
            m.swapSecond[r] = m.swapSecond[r - kKeyRows];
            m.flip[r] = m.flip[r - kKeyRows];
        }
        return m;
    }
    constexpr TKeyMasks kMasks = BuildMasks();

    constexpr unsigned ByMasks(unsigned c, std::size_t r)
    {
        unsigned v = c < 32 ? 46U : c;
        unsigned next = ((v >> 1) ^ v) & kMasks.swapNext[r];
        unsigned second = ((v >> 2) ^ v) & kMasks.swapSecond[r];
        return (v ^ next ^ (next << 1) ^ second ^ (second << 2) ^ kMasks.flip[r]) & 0xFFU;
    }

    constexpr bool MasksMatchTable()
    {
        for (std::size_t r = 0; r < kKeyRows; ++r) {
            for (unsigned c = 0; c < 256; ++c) {
                if (ByMasks(c, r) != kTable[r * 256 + c])
                    return false;
            }
        }
        return true;
    }
    static_assert(MasksMatchTable(), "the masks make the same characters as the table");
}

char ScrambleChar(unsigned char c, long long key)
{
    return static_cast<char>(Table()[static_cast<std::size_t>(key % 33) * 256 + c]);
}

void ScrambleLine(std::string& line, int lineNumber) { ScrambleText(line.data(), line.size(), lineNumber); }

void ScrambleText(char* text, std::size_t size, int lineNumber)
{
    const TTable& t = Table();
    auto r = static_cast<std::size_t>((static_cast<long long>(lineNumber) + 1) % 33);
    char* c = text;
    std::size_t left = size;
#ifdef __SSE2__
    const __m128i space = _mm_set1_epi8(32);
    const __m128i dot = _mm_set1_epi8(46);
    for (; left >= 16; left -= 16, c += 16, r = (r + 16) % kKeyRows) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
        __m128i printable = _mm_cmpeq_epi8(_mm_max_epu8(v, space), v);
        v = _mm_or_si128(_mm_and_si128(printable, v), _mm_andnot_si128(printable, dot));
        // the shifts of 16-bit lanes move no marked bit into the next character
        __m128i next = _mm_and_si128(_mm_xor_si128(_mm_srli_epi16(v, 1), v),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kMasks.swapNext[r])));
        __m128i second = _mm_and_si128(_mm_xor_si128(_mm_srli_epi16(v, 2), v),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kMasks.swapSecond[r])));
        v = _mm_xor_si128(v,
            _mm_or_si128(_mm_or_si128(next, _mm_slli_epi16(next, 1)),
                _mm_or_si128(second, _mm_slli_epi16(second, 2))));
        v = _mm_xor_si128(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kMasks.flip[r])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(c), v);
    }
#endif
    // in runs up to the end of the key cycle, so the inner loop has no wrap test
    while (left > 0) {
        std::size_t run = std::min(left, 33 - r);
        const unsigned char* row = t.data() + r * 256;
        for (std::size_t k = 0; k < run; ++k, row += 256)
            c[k] = static_cast<char>(row[static_cast<unsigned char>(c[k])]);
        c += run;
        left -= run;
        r = 0;
    }
}

}
