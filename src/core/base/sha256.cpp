#include "base/sha256.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
#define ZAM_SHA_INSTRUCTIONS 1
#endif

namespace zam {

namespace {
    constexpr std::array<std::uint32_t, 64> kRound = { 0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5,
        0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3,
        0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc,
        0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
        0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
        0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3,
        0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5,
        0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
        0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2 };

    constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

    void Block(std::array<std::uint32_t, 8>& h, const unsigned char* p)
    {
        std::array<std::uint32_t, 64> w {};
        for (std::size_t i = 0; i < 16; ++i)
            w[i] = std::uint32_t(p[4 * i]) << 24 | std::uint32_t(p[4 * i + 1]) << 16
                | std::uint32_t(p[4 * i + 2]) << 8 | std::uint32_t(p[4 * i + 3]);
        for (int i = 16; i < 64; ++i) {
            std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::array<std::uint32_t, 8> v = h;
        for (int i = 0; i < 64; ++i) {
            std::uint32_t s1 = Rotr(v[4], 6) ^ Rotr(v[4], 11) ^ Rotr(v[4], 25);
            std::uint32_t ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
            std::uint32_t t1 = v[7] + s1 + ch + kRound[i] + w[i];
            std::uint32_t s0 = Rotr(v[0], 2) ^ Rotr(v[0], 13) ^ Rotr(v[0], 22);
            std::uint32_t maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            std::uint32_t t2 = s0 + maj;
            v = { t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6] };
        }
        for (int i = 0; i < 8; ++i)
            h[i] += v[i];
    }

#ifdef ZAM_SHA_INSTRUCTIONS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
    // The same blocks with the processor's SHA instructions: the state is
    // held as the instructions want it (ABEF and CDGH), each group of four
    // rounds takes four words of the message schedule, the schedule's next
    // words made by the instructions as the rounds go.
    __attribute__((target("sha,ssse3,sse4.1"))) void BlocksByInstructions(
        std::array<std::uint32_t, 8>& h, const unsigned char* data, std::size_t blocks)
    {
        const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
        __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[0]));
        __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[4]));
        __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
        __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
        __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
        __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
        for (; blocks > 0; --blocks, data += 64) {
            __m128i abefBefore = abef;
            __m128i cdghBefore = cdgh;
            // the four newest words of the schedule, `now` the group's own,
            // `before` the group's before it; moved on by one after each group
            __m128i now {}, next {}, later {}, before {};
            for (int g = 0; g < 16; ++g) {
                if (g < 4)
                    now = _mm_shuffle_epi8(
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * g)), byteOrder);
                __m128i k = _mm_loadu_si128(
                    reinterpret_cast<const __m128i*>(&kRound[static_cast<std::size_t>(4 * g)]));
                __m128i wk = _mm_add_epi32(now, k);
                cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wk);
                if (g >= 3 && g <= 14)
                    next = _mm_sha256msg2_epu32(_mm_add_epi32(next, _mm_alignr_epi8(now, before, 4)), now);
                abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(wk, 0x0E));
                if (g >= 1 && g <= 12)
                    before = _mm_sha256msg1_epu32(before, now);
                __m128i oldest = before;
                before = now;
                now = next;
                next = later;
                later = oldest;
            }
            abef = _mm_add_epi32(abef, abefBefore);
            cdgh = _mm_add_epi32(cdgh, cdghBefore);
        }
        __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
        __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[0]), _mm_blend_epi16(feba, dchg, 0xF0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[4]), _mm_alignr_epi8(dchg, feba, 8));
    }
#pragma GCC diagnostic pop

    bool ProcessorHasShaInstructions()
    {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (__get_cpuid(1, &a, &b, &c, &d) == 0)
            return false;
        bool ssse3 = (c & (1U << 9)) != 0;
        bool sse41 = (c & (1U << 19)) != 0;
        if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0)
            return false;
        return ssse3 && sse41 && (b & (1U << 29)) != 0;
    }
#endif

    // -1 not yet asked, 0 the portable code, 1 the instructions
    std::atomic<int> g_instructions { -1 };

    bool UseInstructions()
    {
#ifdef ZAM_SHA_INSTRUCTIONS
        int use = g_instructions.load(std::memory_order_relaxed);
        if (use < 0) {
            use = ProcessorHasShaInstructions() ? 1 : 0;
            g_instructions.store(use, std::memory_order_relaxed);
        }
        return use == 1;
#else
        return false;
#endif
    }

    void Blocks(std::array<std::uint32_t, 8>& h, const unsigned char* data, std::size_t blocks)
    {
#ifdef ZAM_SHA_INSTRUCTIONS
        if (UseInstructions()) {
            BlocksByInstructions(h, data, blocks);
            return;
        }
#endif
        for (std::size_t b = 0; b < blocks; ++b)
            Block(h, data + 64 * b);
    }
}

void UseSha256Instructions(bool use)
{
#ifdef ZAM_SHA_INSTRUCTIONS
    g_instructions.store(use && ProcessorHasShaInstructions() ? 1 : 0, std::memory_order_relaxed);
#else
    (void)use;
#endif
}

std::string Sha256Hex(std::string_view bytes)
{
    std::array<std::uint32_t, 8> h
        = { 0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19 };
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t full = bytes.size() / 64 * 64;
    Blocks(h, data, full / 64);
    // the tail, the 0x80 byte, zeros and the bit length in the last 8 bytes
    std::array<unsigned char, 128> tail {};
    std::size_t rest = bytes.size() - full;
    for (std::size_t i = 0; i < rest; ++i)
        tail[i] = data[full + i];
    tail[rest] = 0x80;
    std::size_t blocks = rest + 9 > 64 ? 2 : 1;
    std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i)
        tail[blocks * 64 - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    Blocks(h, tail.data(), blocks);
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    for (std::uint32_t word : h)
        for (int shift = 28; shift >= 0; shift -= 4)
            out += kHex[(word >> shift) & 0xF];
    return out;
}

}
