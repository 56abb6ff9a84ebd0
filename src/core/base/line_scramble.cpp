#include "base/line_scramble.h"

#include <algorithm>
#include <array>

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
