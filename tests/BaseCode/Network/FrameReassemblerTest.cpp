/*
 * Feeds byte streams to a FrameReassembler and checks which frames come out. Bytes go in through
 * append, and next then hands back one whole frame, asks for more, or refuses the length it has
 * read. The cut helper calls next until it gives no further frame, so a test can append a piece
 * and collect what that piece completed. Incoming lengths are little-endian and count the payload
 * only, not the header byte or the length field.
 */
#include <gtest/gtest.h>

#include "Network/FrameReassembler.h"
#include "Network/PacketFactory.h"
#include "TestFrames.h"

namespace {

using Bytes = std::vector<uint8_t>;
using TestFrames::Compression;

// Stops at the first result that is not a frame, so a refused length ends the loop just as a need
// for more bytes does.
std::vector<Bytes> cut(FrameReassembler& reassembler) {
    std::vector<Bytes> frames;
    Bytes frame;
    while (reassembler.next(frame) == FrameReassembler::Result::Frame) frames.push_back(frame);
    return frames;
}

class SplitStream : public testing::TestWithParam<size_t> {};

// However the stream is cut into reads, the same whole frames come out, in order.
TEST_P(SplitStream, YieldsEveryFrameWhole) {
    // The 5000-byte body makes its frame longer than the largest piece of 4096, so it needs
    // several reads there too. The last frame has no payload and must still come out as a frame of
    // its own.
    const std::vector<Bytes> sent{
        TestFrames::serverFrame(1, 1, 0, {1, 2, 3}), TestFrames::serverFrame(2, 1, 0, Bytes(5000, 7), true),
        TestFrames::serverFrame(3, 1, 0, {}, false, Compression::Gzip), TestFrames::frame({}, false, false)};
    const Bytes stream = TestFrames::concat(sent);
    FrameReassembler reassembler(PacketFactory::kMaxPayloadSize);
    std::vector<Bytes> received;
    // A step of 0 would never move the offset, so 0 is turned into the full size here.
    const size_t piece = GetParam() == 0 ? stream.size() : GetParam();
    for (size_t offset = 0; offset < stream.size(); offset += piece) {
        reassembler.append(stream.data() + offset, std::min(piece, stream.size() - offset));
        for (auto& frame : cut(reassembler)) received.push_back(std::move(frame));
    }
    EXPECT_EQ(received, sent);
    EXPECT_EQ(reassembler.buffered(), 0u);
}

// 0 stands for the whole stream in one read.
INSTANTIATE_TEST_SUITE_P(FrameReassembler, SplitStream, testing::Values(0, 1, 2, 3, 5, 4096));

TEST(FrameReassembler, WaitsForTheHeaderAndTheLength) {
    FrameReassembler reassembler(100);
    Bytes frame;
    EXPECT_EQ(reassembler.next(frame), FrameReassembler::Result::NeedMore);
    // The header byte 0x98 announces a four-byte length, of which three bytes are here.
    const Bytes partial{0x98, 0x02, 0x00, 0x00};
    reassembler.append(partial.data(), partial.size());
    EXPECT_EQ(reassembler.next(frame), FrameReassembler::Result::NeedMore);
    // The length is now complete and reads 2, but one payload byte has come. The frame needs 1 + 4
    // + 2 = 7 bytes and 6 are buffered; asking for more must not use them up.
    const Bytes rest{0x00, 0xAA};
    reassembler.append(rest.data(), rest.size());
    EXPECT_EQ(reassembler.next(frame), FrameReassembler::Result::NeedMore);
    EXPECT_EQ(reassembler.buffered(), 6u);
}

// The limit is 100, so 0x64 is accepted and waits for its payload, while 0x65 is 101 and refused.
// A refusal comes as soon as the length is readable, before a payload byte arrives. Four-byte
// lengths are signed: FF FF FF FF reads as -1.
TEST(FrameReassembler, LengthsOutOfRangeAreRefused) {
    struct LengthCase {
        Bytes head;
        FrameReassembler::Result result;
        int64_t length;
    };
    for (const LengthCase& c :
         {LengthCase{{0x98, 0xFF, 0xFF, 0xFF, 0xFF}, FrameReassembler::Result::BadLength, -1},
          LengthCase{{0x98, 0x00, 0x00, 0x00, 0x80}, FrameReassembler::Result::BadLength, INT32_MIN},
          LengthCase{{0x98, 0x65, 0x00, 0x00, 0x00}, FrameReassembler::Result::BadLength, 101},
          LengthCase{{0x90, 0x65, 0x00}, FrameReassembler::Result::BadLength, 101},
          LengthCase{{0x90, 0x64, 0x00}, FrameReassembler::Result::NeedMore, 0}}) {
        FrameReassembler reassembler(100);
        reassembler.append(c.head.data(), c.head.size());
        Bytes frame;
        EXPECT_EQ(reassembler.next(frame), c.result);
        EXPECT_EQ(reassembler.badLength(), c.length);
    }
}

TEST(FrameReassembler, ClearDropsAPartialFrame) {
    FrameReassembler reassembler(100);
    // Claims five payload bytes and brings two. If clear left them behind, the first three bytes
    // of the next frame would be taken as the missing payload.
    const Bytes partial{0x90, 0x05, 0x00, 1, 2};
    reassembler.append(partial.data(), partial.size());
    reassembler.clear();
    const Bytes whole = TestFrames::frame({9}, false, false);
    reassembler.append(whole.data(), whole.size());
    EXPECT_EQ(cut(reassembler), std::vector<Bytes>{whole});
}

}  // namespace
