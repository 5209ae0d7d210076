/*
 * Checks both directions of the packet format without a network. Outgoing packets go through
 * packHeader and packPacket, which put a big-endian frame head before a little-endian packet
 * header. Incoming frames go through analyzeData, which reads a little-endian length, inflates the
 * payload if it is marked compressed, and yields a packet or nothing. The incoming cases are a
 * table of frames, some of them damaged on purpose, run through one parameterized test.
 */
#include <gtest/gtest.h>

#include "Network/PacketFactory.h"
#include "TestFrames.h"

namespace {

using Bytes = std::vector<uint8_t>;
using TestFrames::Compression;

Bytes contents(const bb::ByteBuffer& buffer) { return Bytes(buffer.data(), buffer.data() + buffer.size()); }

// The packet header is 7 bytes: the command with its low byte first, the controller, 1 by default,
// and a two-byte code. The frame puts 0x90, a big-endian length, the controller and the low two
// command bytes 03 04 before it. The length is 3 + 7 = 10, or 00 0A, and the whole frame is 3 + 10
// = 13 bytes.
TEST(BasePacket, HeaderAndOutgoingFrameOfAnEmptyBody) {
    BasePacket packet;
    packet.commandId = 0x01020304;
    packet.packHeader();
    EXPECT_EQ(contents(packet), (Bytes{0x04, 0x03, 0x02, 0x01, 0x01, 0x00, 0x00}));
    unsigned int size = 0;
    const auto frame = PacketFactory::packPacket(packet, size);
    ASSERT_EQ(size, 13u);
    EXPECT_EQ(Bytes(frame.get(), frame.get() + size),
              (Bytes{0x90, 0x00, 0x0A, 0x01, 0x03, 0x04, 0x04, 0x03, 0x02, 0x01, 0x01, 0x00, 0x00}));
}

TEST(BasePacket, UnpackHeaderReadsWhatPackHeaderWrote) {
    BasePacket packet;
    packet.commandId = -7;
    // Above 127, so reading the controller as a signed byte would give a wrong value.
    packet.controllerId = 200;
    packet.auxCode = -2;
    packet.packHeader();
    BasePacket read(packet.data(), packet.size());
    read.unpackHeader();
    EXPECT_EQ(read.commandId, -7);
    EXPECT_EQ(read.controllerId, 200);
    EXPECT_EQ(read.auxCode, -2);
    EXPECT_EQ(read.getReadPos(), BasePacket::kHeaderSize);
}

// The length field has 16 bits and counts three bytes besides the packet. 65532 + 3 = 65535 just
// fits, and the frame is 3 + 65535 = 65538 bytes long. One byte more is refused with a null frame
// and a size of 0.
TEST(PacketFactory, OutgoingFrameTooLongForItsLengthFieldIsRefused) {
    BasePacket fits;
    fits.resize(65532);
    fits.setWritePos(65532);
    unsigned int size = 1;
    EXPECT_NE(PacketFactory::packPacket(fits, size), nullptr);
    EXPECT_EQ(size, 65538u);
    BasePacket tooLong;
    tooLong.resize(65533);
    tooLong.setWritePos(65533);
    EXPECT_EQ(PacketFactory::packPacket(tooLong, size), nullptr);
    EXPECT_EQ(size, 0u);
}

// The first argument asks for a four-byte length and sets 0x08; the second marks compression and
// sets 0x20. Both are added to 0x90, which gives 0xB8 when both are on.
TEST(PacketFactory, HeaderBytesAndBits) {
    EXPECT_EQ(PacketFactory::genHeader(true, true), 0xB8);
    EXPECT_EQ(PacketFactory::genHeader(false, false), 0x90);
    EXPECT_EQ(PacketFactory::genHeader(false, true), 0xB0);
    EXPECT_EQ(PacketFactory::genHeader(true, false), 0x98);
    struct BitCase {
        uint8_t before;
        int bit;
        bool on;
        uint8_t after;
    };
    // Bit numbers outside 0 to 7 must leave the byte as it is and read as 0.
    for (const BitCase& c :
         {BitCase{0x00, 0, true, 0x01}, BitCase{0xFF, 7, false, 0x7F}, BitCase{0x10, 4, true, 0x10},
          BitCase{0xAA, 8, true, 0xAA}, BitCase{0xAA, 32, false, 0xAA}, BitCase{0xAA, -1, false, 0xAA}}) {
        uint8_t b = c.before;
        PacketFactory::setBit(b, c.bit, c.on);
        EXPECT_EQ(b, c.after) << "bit " << c.bit;
        EXPECT_EQ(PacketFactory::getBit(b, c.bit), c.bit >= 0 && c.bit < 8 ? (b >> c.bit) & 1 : 0);
    }
}

// Each put moves pos forward and returns the new position, so calls can follow one another: 4
// after the int, 6 after the short.
TEST(PacketFactory, BigEndianHelpers) {
    uint8_t buffer[6] = {};
    int pos = 0;
    EXPECT_EQ(PacketFactory::putIntAt(buffer, pos, -2), 4);
    EXPECT_EQ(PacketFactory::putShortAt(buffer, pos, 0x0102), 6);
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(Bytes(buffer, buffer + 6), (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0x01, 0x02}));
    EXPECT_EQ(PacketFactory::getIntAt(buffer, 0), -2);
    EXPECT_EQ(PacketFactory::getShortAt(buffer, 4), 0x0102);
}

// Gives the size of the whole frame, from a big-endian length: 3 + 10 = 13 for a two-byte length,
// 5 + 256 = 261 for a four-byte one. The result is -1 while len does not cover the header byte and
// the full length.
TEST(PacketFactory, ValidSize) {
    struct SizeCase {
        Bytes bytes;
        int len;
        int expected;
    };
    for (const SizeCase& c :
         {SizeCase{{0x90, 0x00, 0x0A}, 3, 13}, SizeCase{{0x90, 0x00, 0x0A}, 2, -1},
          SizeCase{{0x98, 0x00, 0x00, 0x01, 0x00, 0x00}, 6, 261}, SizeCase{{0x98, 0x00, 0x00, 0x01, 0x00}, 4, -1}}) {
        EXPECT_EQ(PacketFactory::getValidSize(c.bytes.data(), c.len), c.expected);
    }
}

// The fields after yieldsPacket are compared only when a packet is expected.
struct IncomingCase {
    const char* name;
    Bytes frame;
    bool yieldsPacket;
    int32_t commandId;
    uint8_t controllerId;
    Bytes body;
};

// The case's name, not its bytes, in the test's listing: readable, and the same in every build.
void PrintTo(const IncomingCase& c, std::ostream* out) { *out << c.name; }

class IncomingFrames : public testing::TestWithParam<IncomingCase> {};

TEST_P(IncomingFrames, ParseToAPacketOrNothing) {
    const IncomingCase& c = GetParam();
    const auto packet = PacketFactory::analyzeData(c.frame.data(), static_cast<unsigned>(c.frame.size()));
    ASSERT_EQ(packet.has_value(), c.yieldsPacket);
    if (!packet) return;
    EXPECT_EQ(packet->commandId, c.commandId);
    EXPECT_EQ(packet->controllerId, c.controllerId);
    EXPECT_EQ(packet->getReadPos(), BasePacket::kHeaderSize);
    // An empty payload gives a packet shorter than its header, although the read position still
    // stands at the header's size. The min keeps the start of the range from passing its end.
    EXPECT_EQ(
        Bytes(packet->data() + std::min(packet->size(), BasePacket::kHeaderSize), packet->data() + packet->size()),
        c.body);
}

const Bytes kBody{'h', 'e', 'l', 'l', 'o'};
const Bytes kLargeBody(50000, 0x5A);

// Overwrites the length behind the header byte, low byte first. Give two or four bytes to match
// the frame's own length field, or payload bytes are overwritten as well. With {10, 0} an 8-byte
// payload claims 10 bytes, and the two missing ones are read as zeros.
Bytes withLength(Bytes frame, Bytes length) {
    std::copy(length.begin(), length.end(), frame.begin() + 1);
    return frame;
}

INSTANTIATE_TEST_SUITE_P(
    PacketFactory, IncomingFrames,
    testing::Values(
        IncomingCase{"Plain", TestFrames::serverFrame(258, 3, 0, kBody), true, 258, 3, kBody},
        IncomingCase{"FourByteLength", TestFrames::serverFrame(-5, 1, 0, kBody, true), true, -5, 1, kBody},
        IncomingCase{"Zlib", TestFrames::serverFrame(7, 2, 0, kBody, false, Compression::Zlib), true, 7, 2, kBody},
        IncomingCase{"Gzip", TestFrames::serverFrame(8, 2, 0, kBody, false, Compression::Gzip), true, 8, 2, kBody},
        IncomingCase{"InflatesPastTheFirstAllocation",
                     TestFrames::serverFrame(9, 1, 0, kLargeBody, true, Compression::Gzip), true, 9, 1, kLargeBody},
        IncomingCase{"ShortFrameIsPaddedWithZeros",
                     withLength(TestFrames::serverFrame(1, 1, 0, {0x11}), {10, 0}), true, 1, 1, {0x11, 0, 0}},
        IncomingCase{"NegativeLengthYieldsNothing",
                     withLength(TestFrames::serverFrame(1, 1, 0, {}, true), {0xFF, 0xFF, 0xFF, 0xFF}), false, 0, 0,
                     {}},
        IncomingCase{"LengthAboveTheCapYieldsNothing",
                     withLength(TestFrames::serverFrame(1, 1, 0, {}, true), {0x01, 0x00, 0x00, 0x01}), false, 0, 0,
                     {}},
        IncomingCase{"GarbageMarkedCompressedYieldsNothing", TestFrames::frame({1, 2, 3, 4, 5, 6, 7, 8}, false, true),
                     false, 0, 0, {}},
        IncomingCase{"CutCompressedStreamYieldsNothing",
                     [] {
                         Bytes payload = TestFrames::compress(TestFrames::packetBuffer(1, 1, 0, kBody),
                                                              Compression::Zlib);
                         // Cuts off the checksum that ends a zlib stream, so the data is complete
                         // but the stream is not.
                         payload.resize(payload.size() - 4);
                         return TestFrames::frame(payload, false, true);
                     }(),
                     false, 0, 0, {}},
        IncomingCase{"EmptyPayloadGivesZeroHeaderFields", TestFrames::frame({}, false, false), true, 0, 0, {}}),
    [](const testing::TestParamInfo<IncomingCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Compressed zeros make a short frame, so its length passes the first check. The limit is broken
// only by the inflated size, by one byte.
TEST(PacketFactory, PayloadInflatingPastTheCapYieldsNothing) {
    const Bytes huge(PacketFactory::kMaxPayloadSize + 1, 0);
    const Bytes frame = TestFrames::frame(TestFrames::compress(huge, Compression::Zlib), true, true);
    EXPECT_FALSE(PacketFactory::analyzeData(frame.data(), static_cast<unsigned>(frame.size())).has_value());
}

}  // namespace
