// Sequences of byte-buffer operations, checked step by step against a plain model of the
// buffer's rules: reads past the end give 0 and still advance, indexed writes that do not fit
// change nothing, appends grow the content with zero bytes up to the write position.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "Network/ByteBuffer.h"

namespace {

// Far write positions make the buffer grow to them; kept small so a run measures the logic,
// not the allocator.
constexpr uint32_t kMaxGrowth = 4096;

// The expected state of the buffer. It is kept as simple as possible, since each operation is
// applied to both and checkState compares them afterwards.
struct Model {
    std::vector<uint8_t> bytes;
    uint32_t readPos = 0;
    uint32_t writePos = 0;

    template <typename T>
    T readAt(uint64_t index) const {
        T value{};
        // The index is 64 bits wide so that adding the size cannot wrap for an index near the
        // 32-bit limit. A value that fits only in part reads as 0: with 5 bytes, a 4-byte read at
        // 3 needs 7 and gives 0.
        if (index + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + index, sizeof(T));
        return value;
    }
    template <typename T>
    T read() {
        const T value = readAt<T>(readPos);
        // The position moves even when nothing could be read, so after that read at 3 it is 7,
        // beyond the 5 bytes. Being 32 bits wide, it wraps at the top of its range.
        readPos += sizeof(T);
        return value;
    }
    void append(const uint8_t* data, uint32_t n) {
        // An empty append changes nothing, even when the write position lies far past the end, so
        // the content does not grow to meet it.
        if (n == 0) return;
        // With 4 bytes and write position 10, appending 2 bytes resizes to 12, leaves bytes 4 to 9
        // zero and moves the position to 12. Existing bytes under the write position are
        // overwritten, not shifted.
        if (bytes.size() < static_cast<size_t>(writePos) + n) bytes.resize(static_cast<size_t>(writePos) + n, 0);
        std::memcpy(bytes.data() + writePos, data, n);
        writePos += n;
    }
    template <typename T>
    void append(T value) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        append(raw, sizeof(T));
    }
    template <typename T>
    void insert(T value, uint32_t index) {
        // A write must fit whole: with 8 bytes, a 4-byte value fits at index 4 but not at 5, where
        // neither content nor write position changes.
        if (static_cast<uint64_t>(index) + sizeof(T) > bytes.size()) return;
        std::memcpy(bytes.data() + index, &value, sizeof(T));
        // Despite the name nothing is shifted; the value overwrites bytes in place, and the write
        // position moves to just behind it, even if that is backwards.
        writePos = index + static_cast<uint32_t>(sizeof(T));
    }
};

template <typename T>
bool same(T a, T b) {
    // Bits are compared, not values, so a NaN read from arbitrary bytes equals itself and 0.0
    // differs from -0.0.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void checkState(const bb::ByteBuffer& buffer, const Model& model) {
    FUZZ_CHECK(buffer.size() == model.bytes.size());
    // The size test comes first because an empty buffer or vector may have a null data pointer,
    // which memcmp must not be given.
    FUZZ_CHECK(buffer.size() == 0 || std::memcmp(buffer.data(), model.bytes.data(), buffer.size()) == 0);
    FUZZ_CHECK(buffer.getReadPos() == model.readPos);
    FUZZ_CHECK(buffer.getWritePos() == model.writePos);
    // A read position past the end leaves 0 remaining; a plain subtraction would wrap to a huge
    // unsigned number.
    const uint32_t remaining = model.readPos < model.bytes.size() ? buffer.size() - model.readPos : 0;
    FUZZ_CHECK(buffer.bytesRemaining() == remaining);
}

uint32_t pickIndex(FuzzedDataProvider& input, const Model& model) {
    // Mostly inside or just past the content; sometimes anywhere, to test the bounds checks.
    if (input.ConsumeIntegralInRange<int>(0, 7) == 0) return input.ConsumeIntegral<uint32_t>();
    // The 16 extra positions cover indexes where even an 8-byte value starts outside the content;
    // those just before the end test values that fit only in part.
    return input.ConsumeIntegralInRange<uint32_t>(0, static_cast<uint32_t>(model.bytes.size()) + 16);
}

// The parameter types pick the right overload where both methods share a name. An indexed read
// must leave the read position alone, which checkState confirms after the step.
template <typename T>
void readAndCompare(FuzzedDataProvider& input, bb::ByteBuffer& buffer, Model& model,
                    T (bb::ByteBuffer::*sequential)() const, T (bb::ByteBuffer::*indexed)(uint32_t) const) {
    if (input.ConsumeBool()) {
        FUZZ_CHECK(same((buffer.*sequential)(), model.read<T>()));
    } else {
        const uint32_t index = pickIndex(input, model);
        FUZZ_CHECK(same((buffer.*indexed)(index), model.readAt<T>(index)));
    }
}

template <typename T>
void writeAndMirror(FuzzedDataProvider& input, bb::ByteBuffer& buffer, Model& model, void (bb::ByteBuffer::*append)(T),
                    void (bb::ByteBuffer::*insert)(T, uint32_t)) {
    T value;
    const auto raw = input.ConsumeBytes<uint8_t>(sizeof(T));
    uint8_t padded[sizeof(T)] = {};
    // Near the end of the input fewer bytes may come back than asked for, so the rest stays zero:
    // two bytes for a uint32_t fill its first two and leave two at 0. Building values from raw
    // bytes also lets floats take unusual patterns such as NaN.
    if (!raw.empty()) std::memcpy(padded, raw.data(), raw.size());
    std::memcpy(&value, padded, sizeof(T));
    if (input.ConsumeBool()) {
        (buffer.*append)(value);
        model.append(value);
    } else {
        const uint32_t index = pickIndex(input, model);
        (buffer.*insert)(value, index);
        model.insert(value, index);
    }
}

// Applies one operation, chosen by the input, to buffer and model alike. Values and indexes are
// drawn once and given to both, as drawing them again would make the two diverge for no fault of
// the buffer.
void step(FuzzedDataProvider& input, bb::ByteBuffer& buffer, Model& model) {
    switch (input.ConsumeIntegralInRange<int>(0, 17)) {
        case 0:
            buffer.clear();
            model = Model{};
            break;
        case 1: {
            const uint32_t n = input.ConsumeIntegralInRange<uint32_t>(0, kMaxGrowth);
            buffer.resize(n);
            // Resizing keeps the bytes that still fit, fills new ones with zero and puts both
            // positions back to the start.
            model.bytes.resize(n, 0);
            model.readPos = model.writePos = 0;
            break;
        }
        case 2: {
            const uint8_t key = input.ConsumeIntegral<uint8_t>();
            const uint8_t rep = input.ConsumeIntegral<uint8_t>();
            const uint32_t start = pickIndex(input, model);
            const bool first = input.ConsumeBool();
            buffer.replace(key, rep, start, first);
            for (size_t i = start; i < model.bytes.size(); ++i) {
                // A zero byte ends the search unless zero is what is being replaced. Bytes 5 7 5 0
                // 5 with key 5 and replacement 9 become 9 7 9 0 5, or 9 7 5 0 5 when only the
                // first is wanted.
                if (key != 0 && model.bytes[i] == 0) break;
                if (model.bytes[i] == key) {
                    model.bytes[i] = rep;
                    if (first) break;
                }
            }
            break;
        }
        // peek reads at the current position without moving it, hence readAt and not read.
        case 3: FUZZ_CHECK(buffer.peek() == model.readAt<uint8_t>(model.readPos)); break;
        case 4: readAndCompare<uint8_t>(input, buffer, model, &bb::ByteBuffer::get, &bb::ByteBuffer::get); break;
        case 5: readAndCompare<char>(input, buffer, model, &bb::ByteBuffer::getChar, &bb::ByteBuffer::getChar); break;
        case 6:
            readAndCompare<uint16_t>(input, buffer, model, &bb::ByteBuffer::getShort, &bb::ByteBuffer::getShort);
            break;
        case 7: readAndCompare<uint32_t>(input, buffer, model, &bb::ByteBuffer::getInt, &bb::ByteBuffer::getInt); break;
        case 8:
            readAndCompare<uint64_t>(input, buffer, model, &bb::ByteBuffer::getLong, &bb::ByteBuffer::getLong);
            break;
        case 9:
            readAndCompare<float>(input, buffer, model, &bb::ByteBuffer::getFloat, &bb::ByteBuffer::getFloat);
            break;
        case 10:
            readAndCompare<double>(input, buffer, model, &bb::ByteBuffer::getDouble, &bb::ByteBuffer::getDouble);
            break;
        case 11: {
            const uint32_t n = input.ConsumeIntegralInRange<uint32_t>(0, 64);
            const auto bytes = buffer.getBytes(n);
            // Reading the model byte by byte also defines the overrun: bytes past the end are
            // expected as 0, and the position advances by the full n.
            for (uint32_t i = 0; i < n; ++i) FUZZ_CHECK(bytes[i] == model.read<uint8_t>());
            break;
        }
        case 12:
            switch (input.ConsumeIntegralInRange<int>(0, 6)) {
                case 0:
                    writeAndMirror<uint8_t>(input, buffer, model, &bb::ByteBuffer::put, &bb::ByteBuffer::put);
                    break;
                case 1:
                    writeAndMirror<char>(input, buffer, model, &bb::ByteBuffer::putChar, &bb::ByteBuffer::putChar);
                    break;
                case 2:
                    writeAndMirror<uint16_t>(input, buffer, model, &bb::ByteBuffer::putShort,
                                             &bb::ByteBuffer::putShort);
                    break;
                case 3:
                    writeAndMirror<uint32_t>(input, buffer, model, &bb::ByteBuffer::putInt, &bb::ByteBuffer::putInt);
                    break;
                case 4:
                    writeAndMirror<uint64_t>(input, buffer, model, &bb::ByteBuffer::putLong, &bb::ByteBuffer::putLong);
                    break;
                case 5:
                    writeAndMirror<float>(input, buffer, model, &bb::ByteBuffer::putFloat, &bb::ByteBuffer::putFloat);
                    break;
                default:
                    writeAndMirror<double>(input, buffer, model, &bb::ByteBuffer::putDouble,
                                           &bb::ByteBuffer::putDouble);
                    break;
            }
            break;
        case 13: {
            const auto bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 64));
            // The count is taken from what was delivered, since the input may run out before the
            // requested length.
            const auto n = static_cast<uint32_t>(bytes.size());
            if (input.ConsumeBool()) {
                buffer.putBytes(bytes.data(), n);
            } else {
                const uint32_t index =
                    input.ConsumeIntegralInRange<uint32_t>(0, static_cast<uint32_t>(model.bytes.size()) + 16);
                buffer.putBytes(bytes.data(), n, index);
                // Unlike an indexed put of a single value, this one moves the write position first
                // and then grows as needed. With 4 bytes, writing 3 at index 6 gives 9 bytes, with
                // 4 and 5 zero. The position moves even when there are no bytes to write.
                model.writePos = index;
            }
            model.append(bytes.data(), n);
            break;
        }
        case 14: {
            const auto bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 64));
            const bb::ByteBuffer source(bytes.data(), static_cast<uint32_t>(bytes.size()));
            // A buffer built from existing bytes starts with its write position at the end, ready
            // for appending, and its read position at 0.
            FUZZ_CHECK(source.getWritePos() == bytes.size() && source.getReadPos() == 0);
            buffer.put(&source);
            model.append(bytes.data(), static_cast<uint32_t>(bytes.size()));
            break;
        }
        case 15: {
            const auto copy = buffer.clone();
            // The clone's positions start at 0 while the original's may be anywhere, so equality
            // must not depend on them.
            FUZZ_CHECK(copy->equals(&buffer) && buffer.equals(copy.get()));
            FUZZ_CHECK(copy->getReadPos() == 0 && copy->getWritePos() == 0);
            FUZZ_CHECK(!buffer.equals(nullptr));
            break;
        }
        case 16: {
            // Any 32-bit value is allowed here, because reads do not grow the content; only write
            // positions need the growth limit.
            const uint32_t pos = input.ConsumeIntegral<uint32_t>();
            buffer.setReadPos(pos);
            model.readPos = pos;
            break;
        }
        default: {
            const uint32_t pos =
                input.ConsumeIntegralInRange<uint32_t>(0, static_cast<uint32_t>(model.bytes.size()) + kMaxGrowth);
            // Moving the position alone must not change the size; the gap is filled by a later
            // append that has bytes to write.
            buffer.setWritePos(pos);
            model.writePos = pos;
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // The number given here must not count as content: the model starts empty, and the sizes are
    // compared after the first step.
    bb::ByteBuffer buffer(input.ConsumeIntegralInRange<uint32_t>(0, 256));
    Model model;
    // Growth per step is bounded, and so is the number of steps.
    for (int steps = 0; steps < 256 && input.remaining_bytes() > 0; ++steps) {
        // Checking after each step stops at the operation that broke a rule, before later ones can
        // hide it.
        step(input, buffer, model);
        checkState(buffer, model);
    }
    return 0;
}
