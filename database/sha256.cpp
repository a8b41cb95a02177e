/*
 * Computes SHA-256 by padding the message and feeding whole 64-byte blocks to one of two
 * compression functions with the same signature. Hash does the padding and writes the digest.
 * PortableBlocks is the plain rounds; ShaInstructionBlocks runs the same rounds on the x86 SHA
 * instructions and is chosen at run time when the processor reports them. Both update the
 * eight-word state in place, so Hash calls the chosen one twice: once for the whole blocks, once
 * for the padded tail.
 */
#include "database/sha256.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
// Defined only on x86 targets; elsewhere the instruction path and its run-time check are not
// compiled.
#define BALLASTRA_SHA_INSTRUCTIONS 1
#include <immintrin.h>
#endif

namespace {
// The round constants of the standard.
alignas(16) const uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

using BlockFunction = void (*)(uint32_t state[8], const uint8_t* data, size_t count);

// n must lie in 1–31, since shifting a 32-bit value by 32 is undefined; every call passes a
// constant in that range.
constexpr uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// The compression of whole 64-byte blocks into the state, as the standard
// writes it: the message schedule sixteen words at a time, then 64 rounds.
void PortableBlocks(uint32_t state[8], const uint8_t* data, size_t count) {
    for (; count > 0; --count, data += 64) {
        uint32_t w[64];
        // Each schedule word is four message bytes read big-endian.
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(data[4 * i]) << 24 | uint32_t(data[4 * i + 1]) << 16 |
                   uint32_t(data[4 * i + 2]) << 8 | uint32_t(data[4 * i + 3]);
        for (int i = 16; i < 64; ++i) {
            const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int i = 0; i < 64; ++i) {
            const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) +
                                ((e & f) ^ (~e & g)) + kRound[i] + w[i];
            const uint32_t t2 =
                (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        // Adding the block's result to the incoming state is what lets the next block continue
        // from it.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

#ifdef BALLASTRA_SHA_INSTRUCTIONS
bool HasShaInstructions() {
    // The static caches the feature test, so it runs once per process.
    static const bool has = __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1");
    return has;
}

// The same compression on the processor's SHA instructions, four rounds at
// a time, the message schedule on the same instructions.
__attribute__((target("sha,sse4.1,ssse3"))) void
ShaInstructionBlocks(uint32_t state[8], const uint8_t* data, size_t count) {
    const __m128i order = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // The eight state words are regrouped into the two registers the rounds instruction takes,
    // named by the word order each holds.
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
    __m128i cdab = _mm_shuffle_epi32(dcba, 0xb1);
    __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1b);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xf0);
    for (; count > 0; --count, data += 64) {
        // The state before this block, added back after its rounds as PortableBlocks does.
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        __m128i w[4];
        // Sixteen groups of four rounds make 64 rounds. w holds only the latest four groups of
        // schedule words and is reused round-robin by group % 4.
        for (int group = 0; group < 16; ++group) {
            __m128i& words = w[group % 4];
            // The first four groups are the block's own words with their bytes reordered; later
            // groups derive four new words from the stored groups using the message instructions.
            if (group < 4) {
                words = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * group)), order);
            } else {
                const __m128i& last = w[(group + 3) % 4];
                __m128i next = _mm_sha256msg1_epu32(words, w[(group + 1) % 4]);
                next = _mm_add_epi32(next, _mm_alignr_epi8(last, w[(group + 2) % 4], 4));
                words = _mm_sha256msg2_epu32(next, last);
            }
            __m128i message = _mm_add_epi32(
                words, _mm_load_si128(reinterpret_cast<const __m128i*>(kRound + 4 * group)));
            // Each rounds call does two rounds using the low two message words; the shuffle brings
            // the other two down for the second call.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0e);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1b);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xb1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xf0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}
#endif

// The message padded as the standard pads it: a one bit, zeros, and the
// length in bits, big-endian, to a whole block.
QByteArray Hash(const QByteArray& bytes, BlockFunction blocks) {
    uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = size_t(bytes.size());
    // Empty input passes count 0 and compresses nothing; the tail is then the whole padded
    // message.
    blocks(state, data, size / 64);
    // 128 bytes fit the worst case of two padding blocks.
    uint8_t tail[128] = {};
    const size_t rest = size % 64;
    if (rest > 0) std::memcpy(tail, data + size - rest, rest);
    tail[rest] = 0x80;
    // The length fills the last 8 bytes, so it fits with the 0x80 byte in one block only when rest
    // < 56. Example: 100 bytes give one whole block and rest 36, so one tail block with 0x80 at
    // index 36 and the value 800 at the end. 60 bytes give rest 60 and two tail blocks.
    const size_t tailSize = rest < 56 ? 64 : 128;
    const uint64_t bits = uint64_t(size) * 8;
    for (int i = 0; i < 8; ++i) tail[tailSize - 1 - i] = uint8_t(bits >> (8 * i));
    blocks(state, tail, tailSize / 64);
    QByteArray digest(32, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) digest[4 * i + j] = char(state[i] >> (24 - 8 * j));
    return digest;
}
} // namespace

QByteArray Sha256(const QByteArray& bytes) {
#ifdef BALLASTRA_SHA_INSTRUCTIONS
    // Either path gives the same digest; PortableSha256 always takes the plain one.
    if (HasShaInstructions()) return Hash(bytes, ShaInstructionBlocks);
#endif
    return Hash(bytes, PortableBlocks);
}

QByteArray PortableSha256(const QByteArray& bytes) { return Hash(bytes, PortableBlocks); }
