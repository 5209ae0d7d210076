/*
 * Checks ByteBuffer's reads, writes, positions and text dumps. Most of it is a table of cases:
 * each fills a buffer, runs one action and then compares the returned value, the whole content and
 * both positions, so unwanted side effects show up too. Separate tests cover null data, cloning,
 * floating-point values, appending another buffer and printed output. Reads and writes keep their
 * own positions, and the variants with an index have rules of their own for moving them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Network/ByteBuffer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies all the content from the first byte, wherever the read and write positions stand.
Bytes contents(const bb::ByteBuffer& buffer) { return Bytes(buffer.data(), buffer.data() + buffer.size()); }

// One row of the table: the start state, an action and the full state expected afterwards. A new
// case has to give both positions even if its action leaves them alone.
struct BufferCase {
    const char* name;
    Bytes initial;
    // Acts on the buffer and returns the value read, if any (0 otherwise).
    std::function<uint64_t(bb::ByteBuffer&)> act;
    uint64_t value;
    Bytes bytes;
    uint32_t readPos;
    uint32_t writePos;
};

// The case's name, not its bytes, in the test's listing: readable, and the same in every build.
void PrintTo(const BufferCase& c, std::ostream* out) { *out << c.name; }

class ByteBufferCases : public testing::TestWithParam<BufferCase> {};

TEST_P(ByteBufferCases, ValuesBytesAndPositions) {
    const BufferCase& c = GetParam();
    // A buffer built from data starts with its read position at 0 and its write position behind
    // the last byte, which is why untouched cases expect a write position equal to their size.
    bb::ByteBuffer buffer(c.initial.data(), static_cast<uint32_t>(c.initial.size()));
    // The action has to run first, as the checks below look at the state it leaves.
    EXPECT_EQ(c.act(buffer), c.value);
    EXPECT_EQ(contents(buffer), c.bytes);
    EXPECT_EQ(buffer.getReadPos(), c.readPos);
    EXPECT_EQ(buffer.getWritePos(), c.writePos);
}

// Source bytes for the putBytes cases, at file level so the lambdas can use them without a
// capture.
const uint8_t kABC[] = {'A', 'B', 'C'};

// Reading past the end gives 0 but still advances: getInt on three bytes moves to 4, and get then
// moves to 5. Bytes 01 FF read as a short give 0xFF01, low byte first. An indexed read leaves both
// positions alone: getInt(1) on 1 to 5 takes 2, 3, 4, 5 and gives 0x05040302. Index 0xFFFFFFFF
// plus 4 would wrap round to 3 in 32 bits, so that case shows the bounds check holds even there.
INSTANTIATE_TEST_SUITE_P(
    ByteBuffer, ByteBufferCases,
    testing::Values(BufferCase{"IntPastTheEndIsZeroAndStillAdvances",
                               {1, 2, 3},
                               [](bb::ByteBuffer& b) { return b.getInt() + b.get(); },
                               0,
                               {1, 2, 3},
                               5,
                               3},
                    BufferCase{"ShortIsLittleEndianAndUnsigned",
                               {0x01, 0xFF},
                               [](bb::ByteBuffer& b) { return b.getShort(); },
                               0xFF01,
                               {0x01, 0xFF},
                               2,
                               2},
                    BufferCase{"CharIsSigned",
                               {0xFF},
                               [](bb::ByteBuffer& b) { return static_cast<uint64_t>(b.getChar() == -1); },
                               1,
                               {0xFF},
                               1,
                               1},
                    BufferCase{"LongReadsEightBytes",
                               {1, 0, 0, 0, 0, 0, 0, 0x80},
                               [](bb::ByteBuffer& b) { return b.getLong(); },
                               0x8000000000000001ULL,
                               {1, 0, 0, 0, 0, 0, 0, 0x80},
                               8,
                               8},
                    BufferCase{"IndexedReadDoesNotMove",
                               {1, 2, 3, 4, 5},
                               [](bb::ByteBuffer& b) { return b.getInt(1); },
                               0x05040302,
                               {1, 2, 3, 4, 5},
                               0,
                               5},
                    BufferCase{"IndexedReadPastTheEndIsZero",
                               {1, 2, 3},
                               [](bb::ByteBuffer& b) { return b.getShort(2) + b.getInt(0xFFFFFFFFu); },
                               0,
                               {1, 2, 3},
                               0,
                               3},
                    BufferCase{
                        "PeekAtTheEndIsZero", {7}, [](bb::ByteBuffer& b) { return b.get() + b.peek(); }, 7, {7}, 1, 1},
                    BufferCase{"IndexedWritePastTheEndChangesNothing",
                               {1, 2, 3, 4, 5},
                               [](bb::ByteBuffer& b) {
                                   // Four bytes from index 2 would end at 6, past the 5 available,
                                   // so not even the part that fits is written.
                                   b.putInt(0xAABBCCDD, 2);
                                   return 0;
                               },
                               0,
                               {1, 2, 3, 4, 5},
                               0,
                               5},
                    BufferCase{"IndexedWriteInsideMovesTheWritePosition",
                               {1, 2, 3, 4, 5},
                               [](bb::ByteBuffer& b) {
                                   // BB goes to index 1 and AA to index 2. The write position
                                   // becomes 3, right behind the written bytes, although the
                                   // content still has 5.
                                   b.putShort(0xAABB, 1);
                                   return 0;
                               },
                               0,
                               {1, 0xBB, 0xAA, 4, 5},
                               0,
                               3},
                    BufferCase{"AppendInsideTheContentOverwrites",
                               {1, 2, 3, 4, 5},
                               [](bb::ByteBuffer& b) {
                                   // With the write position at 4, the first byte replaces the 5
                                   // and the second extends the content to 6 bytes.
                                   b.setWritePos(4);
                                   b.putShort(0xAABB);
                                   return 0;
                               },
                               0,
                               {1, 2, 3, 4, 0xBB, 0xAA},
                               0,
                               6},
                    BufferCase{"PutBytesAtAnIndexOverwritesThenGrows",
                               {1, 2, 3, 4},
                               [](bb::ByteBuffer& b) {
                                   // Three bytes from index 2 replace the 3 and the 4, then add
                                   // one. Unlike an indexed putInt, this may grow the buffer.
                                   b.putBytes(kABC, 3, 2);
                                   return 0;
                               },
                               0,
                               {1, 2, 'A', 'B', 'C'},
                               0,
                               5},
                    BufferCase{"PutBytesPastTheEndFillsWithZeros",
                               {1},
                               [](bb::ByteBuffer& b) {
                                   // The content ends at 1 and writing starts at 3, so indexes 1
                                   // and 2 are filled with zeros.
                                   b.putBytes(kABC, 1, 3);
                                   return 0;
                               },
                               0,
                               {1, 0, 0, 'A'},
                               0,
                               4},
                    BufferCase{"ReplaceStopsAtAZeroByte",
                               {0x41, 0x00, 0x41},
                               [](bb::ByteBuffer& b) {
                                   // Arguments are the byte sought, its replacement, the start
                                   // index and whether to stop after one hit. The zero at index 1
                                   // ends the scan, so the last 0x41 stays.
                                   b.replace(0x41, 0x42, 0, false);
                                   return 0;
                               },
                               0,
                               {0x42, 0x00, 0x41},
                               0,
                               3},
                    BufferCase{"ReplaceOfZeroScansToTheEnd",
                               {0x00, 0x41, 0x00},
                               [](bb::ByteBuffer& b) {
                                   // When zero itself is sought it can't end the scan, so both
                                   // zeros are replaced, up to the last byte.
                                   b.replace(0x00, 0x01, 0, false);
                                   return 0;
                               },
                               0,
                               {0x01, 0x41, 0x01},
                               0,
                               3},
                    BufferCase{"ReplaceFirstOccurrenceOnlyFromStart",
                               {0x41, 0x41, 0x41},
                               [](bb::ByteBuffer& b) {
                                   // Starting at 1 skips the first match, and stopping after one
                                   // hit spares the third.
                                   b.replace(0x41, 0x42, 1, true);
                                   return 0;
                               },
                               0,
                               {0x41, 0x42, 0x41},
                               0,
                               3},
                    BufferCase{"ResizeGrowsWithZerosAndRewinds",
                               {1, 2},
                               [](bb::ByteBuffer& b) {
                                   // Reading one byte first makes the rewind visible. The write
                                   // position returns to 0 as well, so it no longer marks the end
                                   // of the four bytes.
                                   b.get();
                                   b.resize(4);
                                   return 0;
                               },
                               0,
                               {1, 2, 0, 0},
                               0,
                               0},
                    BufferCase{"ClearEmptiesAndRewinds",
                               {1, 2},
                               [](bb::ByteBuffer& b) {
                                   // The read position is moved to 1 first, so the expected 0
                                   // proves that clearing resets it along with the content.
                                   b.get();
                                   b.clear();
                                   return b.bytesRemaining();
                               },
                               0,
                               {},
                               0,
                               0},
                    BufferCase{"BytesRemainingIsZeroOnceReadsPassTheEnd",
                               {1, 2},
                               [](bb::ByteBuffer& b) {
                                   // Reading four of two bytes puts the read position at 4. The
                                   // difference 2 - 4 would be negative, and the result is held at
                                   // 0 instead.
                                   b.getInt();
                                   return b.bytesRemaining();
                               },
                               0,
                               {1, 2},
                               4,
                               2},
                    BufferCase{"AppendsAreLittleEndian",
                               {},
                               [](bb::ByteBuffer& b) {
                                   // Four bytes for the int, low byte first, then one each for the
                                   // other two, which makes the size of 6 that is returned.
                                   b.putInt(0x01020304);
                                   b.putChar('x');
                                   b.put(0xEE);
                                   return b.size();
                               },
                               6,
                               {4, 3, 2, 1, 'x', 0xEE},
                               0,
                               6}),
    [](const testing::TestParamInfo<BufferCase>& info) { return std::string(info.param.name); });

TEST(ByteBuffer, NullDataGivesAnEmptyBuffer) {
    // The length of 16 is ignored when there is no data to copy.
    bb::ByteBuffer buffer(nullptr, 16);
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_EQ(buffer.getWritePos(), 0u);
}

TEST(ByteBuffer, CloneRewindsSoAnAppendOverwritesTheStart) {
    bb::ByteBuffer buffer;
    for (uint8_t i = 1; i <= 5; ++i) buffer.put(i);
    // Moves the source's read position to 1, so the copy's 0 shows that positions aren't carried
    // over.
    buffer.get();
    auto copy = buffer.clone();
    // Equality looks at content only: the positions differ here, with 1 and 5 in the source
    // against 0 and 0 in the copy.
    EXPECT_TRUE(copy->equals(&buffer));
    EXPECT_EQ(copy->getWritePos(), 0u);
    EXPECT_EQ(copy->getReadPos(), 0u);
    // The write position is at the start, so this replaces the 1 and the size stays 5. To append
    // to a clone, its write position has to be set first.
    copy->put(9);
    EXPECT_EQ(contents(*copy), (Bytes{9, 2, 3, 4, 5}));
    EXPECT_FALSE(copy->equals(&buffer));
    EXPECT_FALSE(copy->equals(nullptr));
}

TEST(ByteBuffer, FloatsDoublesAndBufferAppendsRoundTrip) {
    bb::ByteBuffer buffer;
    buffer.putFloat(1.5f);
    buffer.putDouble(-2.25);
    bb::ByteBuffer tail;
    tail.putShort(0x1234);
    // Appends the tail's two bytes, giving this layout: float at 0 to 3, double at 4 to 11, short
    // at 12 to 13.
    buffer.put(&tail);
    EXPECT_FLOAT_EQ(buffer.getFloat(), 1.5f);
    EXPECT_DOUBLE_EQ(buffer.getDouble(), -2.25);
    EXPECT_EQ(buffer.getShort(), 0x1234);
    // Reads the double again from its index, and the read position stays at 14.
    EXPECT_DOUBLE_EQ(buffer.getDouble(4), -2.25);
    // Nothing is left at 14, yet the call yields zero bytes and moves on to 16, like the other
    // reads past the end.
    auto bytes = buffer.getBytes(2);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(buffer.getReadPos(), 16u);
}

TEST(ByteBuffer, DumpsNameTheBufferAndItsBytes) {
    bb::ByteBuffer buffer;
    buffer.setName("probe");
    buffer.put('A');
    buffer.put(0x0F);
    // The dumps write to standard output, so capturing has to start before the first one; fetching
    // the text ends the capture, and the second dump below needs its own.
    testing::internal::CaptureStdout();
    buffer.printHex();
    buffer.printAH();
    buffer.printPosition();
    // 0x0F shows up unchanged in the text row, as control characters are not replaced. The read
    // position is still 0 after all three dumps.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ByteBuffer probe Length: 2. Hex Print\n0x41 0x0f \n"
              "ByteBuffer probe Length: 2. ASCII & Hex Print\n0x41 0x0f \nA \x0f \n"
              "ByteBuffer probe Length: 2 Read Pos: 0. Write Pos: 2\n");
    bb::ByteBuffer empty;
    testing::internal::CaptureStdout();
    empty.printAH();
    // An unnamed, empty buffer leaves two spaces in the heading and still prints both rows as
    // blank lines.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ByteBuffer  Length: 0. ASCII & Hex Print\n\n\n");
}

}  // namespace
