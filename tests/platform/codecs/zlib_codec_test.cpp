/*
 * Exercises the zlib wrappers: whole-buffer and stream round trips, the two header bytes written
 * at level 9, and the Adler-32 routine checked against zlib's own. It also checks how failures
 * surface: malformed, truncated or corrupted input and output past a cap must each throw
 * ECompressionError, with a message containing a given fragment. A final case shows that a tiny
 * input which inflates hugely is stopped by the cap.
 */
#include "platform/codecs/zlib_codec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"

namespace vx {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::vector<uint8_t> Sample() {
  std::string s;
  // 5000 lines built from only 97 distinct keys give large, repetitive input that deflate shrinks
  // a lot.
  for (int i = 0; i < 5000; ++i) s += "key" + std::to_string(i % 97) + "=value\r\n";
  return Bytes(s);
}

TEST(Zlib, RoundTripAtLevelNine) {
  // Covers an empty buffer, a single byte and the large sample.
  for (const auto& data : {std::vector<uint8_t>{}, Bytes("x"), Sample()}) {
    auto packed = ZCompress(data.data(), data.size());
    // Even empty input must yield at least the two-byte zlib header.
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x78);
    EXPECT_EQ(packed[1], 0xDA);  // level 9
    EXPECT_EQ(ZDecompress(packed.data(), packed.size()), data);
  }
  TMemoryStream in(Sample()), z, out;
  ZCompressStream(in, z);
  // Rewind the compressed stream, or decompression would start reading at its end.
  z.SetPosition(0);
  ZDecompressStream(z, out);
  EXPECT_EQ(out.Bytes(), Sample());
}

TEST(Zlib, BadDataAndCap) {
  const auto data = Sample();
  const auto packed = ZCompress(data.data(), data.size());
  struct Case {
    const char* name;
    std::vector<uint8_t> input;
    size_t cap;
    const char* messagePart;
  };
  auto flipped = packed;
  // Flipping bits in a middle byte damages the deflate body rather than the header or trailer.
  flipped[packed.size() / 2] ^= 0x55;
  auto badTrailer = packed;
  // The last byte belongs to the checksum trailer, so the data still inflates but the check fails.
  badTrailer.back() ^= 1;
  const Case cases[] = {
      {"empty input", {}, kInflateDefaultCap, "ends early"},
      {"not zlib", Bytes("hello world"), kInflateDefaultCap, "incorrect header"},
      {"truncated", std::vector<uint8_t>(packed.begin(), packed.end() - 10), kInflateDefaultCap, "ends early"},
      {"corrupt middle", flipped, kInflateDefaultCap, "Decompression error"},
      {"bad checksum", badTrailer, kInflateDefaultCap, "check"},
      {"over the cap", packed, data.size() - 1, "cap"},
  };
  for (const auto& c : cases) {
    try {
      ZDecompress(c.input.data(), c.input.size(), c.cap);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const ECompressionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.name << ": " << e.what();
    }
  }
  // Exactly at the cap is fine; bytes after the stream are ignored.
  EXPECT_EQ(ZDecompress(packed.data(), packed.size(), data.size()), data);
  // One stray byte after a complete stream must not change the result.
  auto trailing = packed;
  trailing.push_back(0x42);
  EXPECT_EQ(ZDecompress(trailing.data(), trailing.size()), data);
}

// The vector sums must agree with zlib's at every length around their 32-byte
// steps and their modulo period, from any alignment and start value, and on
// bytes of 255 (the largest sums).
TEST(Zlib, Adler32MatchesZlib) {
  std::vector<uint8_t> bytes(20000);
  // The byte pattern varies with both position and block, so it is not periodic at small lengths.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 131 + (i >> 7) * 17);
  const std::vector<uint8_t> full(20000, 255);
  const std::vector<uint8_t>* inputs[] = {&bytes, &full};
  for (const std::vector<uint8_t>* data : inputs) {
    for (size_t size : {0, 1, 31, 32, 33, 5535, 5536, 5552, 5553, 11104, 19990}) {
      for (size_t offset : {0, 3}) {
        for (uLong start : {1ul, 0xFFF0FFF0ul}) {
          const uint8_t* p = data->data() + offset;
          // Offset 3 makes the pointer unaligned. The size is cast to uInt because zlib's adler32
          // takes that type.
          EXPECT_EQ(Adler32(uint32_t(start), p, size), uint32_t(adler32(start, p, uInt(size))))
              << "size " << size << " offset " << offset << " start " << start;
        }
      }
    }
  }
}

TEST(Zlib, HighlyCompressibleBombStopsAtTheCap) {
  // 8 MiB of zeros packs under 20000 bytes, and a 1 MiB cap must stop inflation well before the
  // full output exists.
  std::vector<uint8_t> zeros(8 << 20, 0);
  auto packed = ZCompress(zeros.data(), zeros.size());
  EXPECT_LT(packed.size(), 20000u);
  EXPECT_THROW(ZDecompress(packed.data(), packed.size(), 1 << 20), ECompressionError);
}

}  // namespace
}  // namespace vx
