#include "platform/codecs/zlib_codec.h"

#include <zlib.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"

namespace vx {

namespace {

std::string ZMessage(const z_stream& z, int rc) {
  if (z.msg) return z.msg;
  switch (rc) {
    case Z_MEM_ERROR: return "out of memory";
    case Z_BUF_ERROR: return "compressed data ends early";
    case Z_DATA_ERROR: return "invalid data";
    case Z_NEED_DICT: return "a preset dictionary is required";
    default: return "error " + std::to_string(rc);
  }
}

// zlib takes 32-bit lengths; feed larger inputs in pieces.
constexpr size_t kChunk = size_t(1) << 30;
// Output inflated between two checksum updates: small enough to stay cached,
// large enough that zlib seldom copies output into its window (it does at the
// end of every call).
constexpr size_t kCheckPiece = size_t(256) << 10;

// The first output size tried for `size` compressed bytes: room for a ratio of
// 32 (skin packages come close to it) up to 8 MiB, at least twice the input;
// the output grows geometrically from there.
size_t FirstGuess(size_t size) {
  constexpr size_t kUpTo = size_t(8) << 20;
  const size_t guess = size <= kUpTo / 32 ? size * 32 : kUpTo;
  return std::max({guess, size * 2, size_t(4096)});
}

// Adler-32 sums: s1 = 1 + the bytes, s2 = the sum of every s1, both modulo
// kAdlerBase. kAdlerMax bytes is the most that can be summed before s2 may
// overflow 32 bits.
constexpr uint32_t kAdlerBase = 65521;
constexpr size_t kAdlerMax = 5552;

#if defined(__x86_64__) || defined(__i386__)
bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

// 32 bytes a step: s1 gains the bytes' sum, s2 gains 32 times s1 before the
// step plus each byte weighted by its distance from the step's end.
__attribute__((target("ssse3"))) uint32_t Adler32Ssse3(uint32_t adler, const uint8_t* p, size_t n) {
  uint32_t s1 = adler & 0xFFFF, s2 = adler >> 16;
  const __m128i weightsLow = _mm_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17);
  const __m128i weightsHigh = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
  const __m128i zero = _mm_setzero_si128();
  const __m128i ones = _mm_set1_epi16(1);
  size_t blocks = n / 32;
  n -= blocks * 32;
  while (blocks > 0) {
    size_t steps = std::min(blocks, kAdlerMax / 32);
    blocks -= steps;
    // s1 before each step: the start value every step, plus the sums so far.
    __m128i prior = _mm_cvtsi32_si128(int32_t(s1 * uint32_t(steps)));
    __m128i sum1 = zero;
    __m128i sum2 = _mm_cvtsi32_si128(int32_t(s2));
    do {
      const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
      prior = _mm_add_epi32(prior, sum1);
      sum1 = _mm_add_epi32(sum1, _mm_add_epi32(_mm_sad_epu8(low, zero), _mm_sad_epu8(high, zero)));
      sum2 = _mm_add_epi32(sum2, _mm_madd_epi16(_mm_maddubs_epi16(low, weightsLow), ones));
      sum2 = _mm_add_epi32(sum2, _mm_madd_epi16(_mm_maddubs_epi16(high, weightsHigh), ones));
      p += 32;
    } while (--steps > 0);
    sum2 = _mm_add_epi32(sum2, _mm_slli_epi32(prior, 5));
    auto total = [](__m128i v) {
      v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
      v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
      return uint32_t(_mm_cvtsi128_si32(v));
    };
    s1 = (s1 + total(sum1)) % kAdlerBase;
    s2 = total(sum2) % kAdlerBase;
  }
  for (; n > 0; --n) {
    s1 += *p++;
    s2 += s1;
  }
  return ((s2 % kAdlerBase) << 16) | (s1 % kAdlerBase);
}
#endif

// Output memory for Inflate: a vector, or a plain array that is not zeroed
// when it grows (the bytes written so far are kept).
struct TVectorOutput {
  std::vector<uint8_t> bytes;
  uint8_t* data() { return bytes.data(); }
  size_t size() const { return bytes.size(); }
  void grow(size_t size) { bytes.resize(size); }
};

struct TRawOutput {
  std::unique_ptr<uint8_t[]> bytes;
  size_t capacity = 0;
  uint8_t* data() { return bytes.get(); }
  size_t size() const { return capacity; }
  void grow(size_t size) {
    std::unique_ptr<uint8_t[]> larger(new uint8_t[size]);
    if (capacity > 0) std::memcpy(larger.get(), bytes.get(), capacity);
    bytes = std::move(larger);
    capacity = size;
  }
};

// Inflates one zlib stream into out; returns the number of bytes inflated.
template <class Output>
size_t Inflate(const uint8_t* data, size_t size, size_t maxOutput, Output& out) {
  z_stream z{};
  int rc = inflateInit(&z);
  if (rc != Z_OK) throw ECompressionError("Decompression error: " + ZMessage(z, rc));
  size_t outDone = 0;
  // zlib leaves the trailer's check to Adler32, which sums each piece of
  // output while it is still in the cache.
#if ZLIB_VERNUM >= 0x1290
  const bool ownCheck = inflateValidate(&z, 0) == Z_OK;
#else
  const bool ownCheck = false;  // no inflateValidate: zlib checks the trailer itself
#endif
  uint32_t check = 1;
  try {
    size_t inDone = 0;
    rc = Z_OK;
    while (rc != Z_STREAM_END) {
      if (z.avail_in == 0) {
        if (inDone == size) throw ECompressionError("Decompression error: compressed data ends early");
        size_t part = std::min(size - inDone, kChunk);
        z.next_in = const_cast<Bytef*>(data + inDone);
        z.avail_in = uInt(part);
        inDone += part;
      }
      if (outDone == out.size() && outDone < maxOutput) {
        // Grow geometrically, never past the cap.
        size_t grow = std::max<size_t>(out.size(), FirstGuess(size));
        out.grow(std::min(maxOutput, outDone + grow));
      }
      if (outDone == out.size()) {
        // At the cap: the stream may still end without producing another byte.
        uint8_t probe;
        z.next_out = &probe;
        z.avail_out = 1;
        rc = inflate(&z, Z_NO_FLUSH);
        if (z.avail_out == 0) {
          throw ECompressionError("Decompression error: inflated data exceeds the cap of " +
                                  std::to_string(maxOutput) + " bytes");
        }
      } else {
        size_t room = std::min(out.size() - outDone, ownCheck ? kCheckPiece : kChunk);
        z.next_out = out.data() + outDone;
        z.avail_out = uInt(room);
        rc = inflate(&z, Z_NO_FLUSH);
        const size_t produced = room - z.avail_out;
        if (ownCheck) check = Adler32(check, out.data() + outDone, produced);
        outDone += produced;
      }
      if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
        throw ECompressionError("Decompression error: " + ZMessage(z, rc));
      }
      if (rc == Z_BUF_ERROR && z.avail_in == 0 && inDone == size) {
        throw ECompressionError("Decompression error: compressed data ends early");
      }
    }
    if (ownCheck) {
      // The stream ended right after its 4-byte big-endian trailer.
      const uint8_t* t = data + (inDone - z.avail_in) - 4;
      const uint32_t stored = (uint32_t(t[0]) << 24) | (uint32_t(t[1]) << 16) | (uint32_t(t[2]) << 8) | t[3];
      if (stored != check) throw ECompressionError("Decompression error: incorrect data check");
    }
  } catch (...) {
    inflateEnd(&z);
    throw;
  }
  inflateEnd(&z);
  return outDone;
}

}  // namespace

std::vector<uint8_t> ZCompress(const uint8_t* data, size_t size, int level) {
  if (level < 0 || level > 9) throw ECompressionError("Compression level " + std::to_string(level) + " out of range");
  z_stream z{};
  int rc = deflateInit(&z, level);
  if (rc != Z_OK) throw ECompressionError("Compression error: " + ZMessage(z, rc));
  std::vector<uint8_t> out;
  try {
    out.resize(deflateBound(&z, uLong(std::min(size, kChunk))) + 64);
    size_t inDone = 0, outDone = 0;
    for (;;) {
      size_t inPart = std::min(size - inDone, kChunk);
      z.next_in = const_cast<Bytef*>(data + inDone);
      z.avail_in = uInt(inPart);
      bool last = inDone + inPart == size;
      do {
        if (outDone == out.size()) out.resize(out.size() * 2);
        size_t room = std::min(out.size() - outDone, kChunk);
        z.next_out = out.data() + outDone;
        z.avail_out = uInt(room);
        rc = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_ERROR) throw ECompressionError("Compression error: " + ZMessage(z, rc));
        outDone += room - z.avail_out;
      } while (z.avail_out == 0 || (last && rc != Z_STREAM_END));
      inDone += inPart;
      if (last) break;
    }
    out.resize(outDone);
  } catch (...) {
    deflateEnd(&z);
    throw;
  }
  deflateEnd(&z);
  return out;
}

std::vector<uint8_t> ZDecompress(const uint8_t* data, size_t size, size_t maxOutput) {
  TVectorOutput out;
  out.bytes.resize(Inflate(data, size, maxOutput, out));
  return std::move(out.bytes);
}

TInflatedBytes ZInflate(const uint8_t* data, size_t size, size_t maxOutput) {
  TRawOutput out;
  const size_t inflated = Inflate(data, size, maxOutput, out);
  return {std::move(out.bytes), inflated};
}

uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t size) {
#if defined(__x86_64__) || defined(__i386__)
  if (HasSsse3()) return Adler32Ssse3(adler, data, size);
#endif
  // zlib's own takes 32-bit lengths.
  while (size > 0) {
    const size_t part = std::min(size, kChunk);
    adler = uint32_t(adler32(adler, data, uInt(part)));
    data += part;
    size -= part;
  }
  return adler;
}

void ZCompressStream(TStream& source, TStream& dest, int level) {
  std::vector<uint8_t> in(size_t(source.Remaining()));
  source.ReadBuffer(in.data(), int64_t(in.size()));
  std::vector<uint8_t> out = ZCompress(in.data(), in.size(), level);
  dest.WriteBuffer(out.data(), int64_t(out.size()));
}

void ZDecompressStream(TStream& source, TStream& dest, size_t maxOutput) {
  std::vector<uint8_t> in(size_t(source.Remaining()));
  source.ReadBuffer(in.data(), int64_t(in.size()));
  std::vector<uint8_t> out = ZDecompress(in.data(), in.size(), maxOutput);
  dest.WriteBuffer(out.data(), int64_t(out.size()));
}

}  // namespace vx
