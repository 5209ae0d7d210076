/*
 * Inflates zlib and gzip streams with a fixed output cap and checks the result and the output
 * buffer. Test data is compressed by TestFrames, then handed to an Inflater that reports Done,
 * TooLarge or Corrupt. A stream that reaches the cap exactly is still accepted, and one byte more
 * is refused.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "Network/Inflater.h"
#include "TestFrames.h"

namespace {

using Bytes = std::vector<uint8_t>;
using TestFrames::Compression;

constexpr size_t kCap = 1u << 20;

// The first term repeats every 256 bytes; the second changes every 512, so that blocks differ and
// a misplaced one is noticed.
Bytes patterned(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 31) ^ (i >> 9));
    return bytes;
}

struct CapCase {
    const char* name;
    size_t inflatedSize;
    Compression compression;
    Inflater::Result result;
};

void PrintTo(const CapCase& c, std::ostream* out) { *out << c.name; }

class InflaterCap : public testing::TestWithParam<CapCase> {};

TEST_P(InflaterCap, KeepsStreamsUpToTheCapAndRefusesLongerOnes) {
    const CapCase& c = GetParam();
    const Bytes original = patterned(c.inflatedSize);
    const Bytes compressed = TestFrames::compress(original, c.compression);
    Inflater inflater(kCap);
    // Starts with old contents, which must be replaced on success and cleared on refusal, not
    // added to.
    Bytes out{1, 2, 3};
    ASSERT_EQ(inflater.inflate(compressed.data(), compressed.size(), out), c.result);
    if (c.result == Inflater::Result::Done)
        EXPECT_EQ(out, original);
    else
        EXPECT_TRUE(out.empty());
}

INSTANTIATE_TEST_SUITE_P(Inflater, InflaterCap,
                         testing::Values(CapCase{"Empty", 0, Compression::Zlib, Inflater::Result::Done},
                                         CapCase{"OneStep", Inflater::kStep, Compression::Gzip, Inflater::Result::Done},
                                         CapCase{"ExactlyTheCap", kCap, Compression::Zlib, Inflater::Result::Done},
                                         CapCase{"OneByteOver", kCap + 1, Compression::Zlib,
                                                 Inflater::Result::TooLarge},
                                         CapCase{"GzipOver", 3 * kCap, Compression::Gzip, Inflater::Result::TooLarge}),
                         [](const testing::TestParamInfo<CapCase>& info) { return std::string(info.param.name); });

// A bomb: some 64 kilobytes that would inflate to 64 MiB.
TEST(Inflater, BombStopsAtTheCapWithMostOfItsInputUnreadAndItsMemoryBounded) {
    const Bytes compressed = TestFrames::compress(Bytes(64u << 20, 0), Compression::Zlib);
    Inflater inflater(kCap);
    Bytes out;
    EXPECT_EQ(inflater.inflate(compressed.data(), compressed.size(), out), Inflater::Result::TooLarge);
    // The cap is 1/64 of the 64 MiB, so about 1/64 of the input should be read; 1/16 leaves room
    // for reading ahead.
    EXPECT_LT(inflater.consumed(), compressed.size() / 16);
    // One byte past the cap is enough to tell that a stream is too long.
    EXPECT_LE(out.capacity(), kCap + 1);
}

TEST(Inflater, DamagedStreamsAreCorrupt) {
    const Bytes whole = TestFrames::compress(patterned(5000), Compression::Zlib);
    // A zlib stream ends with a four-byte checksum. Without it the data is all there, but the
    // stream never finishes and must not count as done.
    Bytes cut(whole.begin(), whole.end() - 4);
    Bytes garbage{1, 2, 3, 4, 5, 6, 7, 8};
    for (const Bytes* input : {&cut, &garbage}) {
        Bytes out;
        EXPECT_EQ(Inflater(kCap).inflate(input->data(), input->size(), out), Inflater::Result::Corrupt);
    }
}

}  // namespace
