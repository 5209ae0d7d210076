/*
 * Turns typed values into raw bytes and back over one byte vector. The named getters and putters
 * are thin wrappers: a sequential read passes the read position to the indexed read and then moves
 * it on, and a sequential write goes down to appendBytes, which grows the vector when needed. Both
 * kinds of write share m_writePos, so an indexed write also decides where the next append lands,
 * while an indexed read leaves m_readPos alone.
 */
#include "Network/ByteBuffer.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace bb {

ByteBuffer::ByteBuffer(uint32_t size) { m_bytes.reserve(size); }

ByteBuffer::ByteBuffer(const uint8_t* data, uint32_t size) {
    if (!data) return;
    m_bytes.reserve(size);
    appendBytes(data, size);
}

// m_writePos is declared before m_bytes, so it is initialized first and sees the size before the
// move empties bytes. Swapping the two members in the class would break this.
ByteBuffer::ByteBuffer(std::vector<uint8_t>&& bytes)
    : m_writePos(static_cast<uint32_t>(bytes.size())), m_bytes(std::move(bytes)) {}

void ByteBuffer::clear() {
    m_bytes.clear();
    m_readPos = 0;
    m_writePos = 0;
}

// Zero, not a wrapped-around count, once reads have run past the end.
uint32_t ByteBuffer::bytesRemaining() const { return m_readPos < size() ? size() - m_readPos : 0; }

// The name is not copied. With its write position at 0, the copy's next append overwrites its
// first bytes.
std::unique_ptr<ByteBuffer> ByteBuffer::clone() const {
    auto copy = std::make_unique<ByteBuffer>(size());
    copy->m_bytes = m_bytes;
    return copy;
}

bool ByteBuffer::equals(const ByteBuffer* other) const { return other && other->m_bytes == m_bytes; }

void ByteBuffer::resize(uint32_t n) {
    m_bytes.resize(n);
    m_readPos = 0;
    m_writePos = 0;
}

void ByteBuffer::replace(uint8_t key, uint8_t rep, uint32_t start, bool firstOccurrenceOnly) {
    for (uint32_t i = start; i < size(); ++i) {
        const uint8_t byte = m_bytes[i];
        // With key 5 and rep 9, the bytes 5 7 5 0 5 become 9 7 9 0 5: the scan stops at the zero.
        if (key != 0 && byte == 0) break;
        if (byte == key) {
            m_bytes[i] = rep;
            if (firstOccurrenceOnly) return;
        }
    }
}

template <typename T>
T ByteBuffer::read(uint32_t index) const {
    // 64-bit sum: an index near the top of the range must not wrap into the content.
    if (static_cast<uint64_t>(index) + sizeof(T) > m_bytes.size()) return T{};
    T value;
    // Copied rather than cast, because index need not be aligned for T, for example right after a
    // 7-byte header.
    std::memcpy(&value, m_bytes.data() + index, sizeof(T));
    return value;
}

template <typename T>
T ByteBuffer::read() const {
    const T value = read<T>(m_readPos);
    // Moves on even when the value did not fit: with 2 bytes left, getInt returns 0 and steps 4,
    // leaving bytesRemaining at 0.
    m_readPos += sizeof(T);
    return value;
}

template <typename T>
void ByteBuffer::append(T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    appendBytes(bytes, sizeof(T));
}

// Overwrites in place, with no shifting or growing. A value that does not fit changes nothing, not
// even the write position; otherwise later appends continue right behind the value.
template <typename T>
void ByteBuffer::insert(T value, uint32_t index) {
    if (static_cast<uint64_t>(index) + sizeof(T) > m_bytes.size()) return;
    std::memcpy(m_bytes.data() + index, &value, sizeof(T));
    m_writePos = index + static_cast<uint32_t>(sizeof(T));
}

void ByteBuffer::appendBytes(const uint8_t* bytes, uint32_t n) {
    // An empty source may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (n == 0) return;
    const size_t end = static_cast<size_t>(m_writePos) + n;
    // Only ever grows: with 10 bytes and the write position at 8, adding 4 overwrites two and
    // extends the size to 12. A position beyond the end leaves a gap of zeros.
    if (m_bytes.size() < end) m_bytes.resize(end);
    std::memcpy(m_bytes.data() + m_writePos, bytes, n);
    m_writePos = static_cast<uint32_t>(end);
}

uint8_t ByteBuffer::peek() const { return read<uint8_t>(m_readPos); }
uint8_t ByteBuffer::get() const { return read<uint8_t>(); }
uint8_t ByteBuffer::get(uint32_t index) const { return read<uint8_t>(index); }

void ByteBuffer::getBytes(uint8_t* dst, uint32_t n) const {
    // Going through get() fills whatever lies past the end with zeros.
    for (uint32_t i = 0; i < n; ++i) dst[i] = get();
}

std::unique_ptr<uint8_t[]> ByteBuffer::getBytes(uint32_t n) const {
    auto bytes = std::make_unique<uint8_t[]>(n);
    getBytes(bytes.get(), n);
    return bytes;
}

char ByteBuffer::getChar() const { return read<char>(); }
char ByteBuffer::getChar(uint32_t index) const { return read<char>(index); }
uint16_t ByteBuffer::getShort() const { return read<uint16_t>(); }
uint16_t ByteBuffer::getShort(uint32_t index) const { return read<uint16_t>(index); }
uint32_t ByteBuffer::getInt() const { return read<uint32_t>(); }
uint32_t ByteBuffer::getInt(uint32_t index) const { return read<uint32_t>(index); }
uint64_t ByteBuffer::getLong() const { return read<uint64_t>(); }
uint64_t ByteBuffer::getLong(uint32_t index) const { return read<uint64_t>(index); }
float ByteBuffer::getFloat() const { return read<float>(); }
float ByteBuffer::getFloat(uint32_t index) const { return read<float>(index); }
double ByteBuffer::getDouble() const { return read<double>(); }
double ByteBuffer::getDouble(uint32_t index) const { return read<double>(index); }

// Takes the whole content of src, wherever its read position stands.
void ByteBuffer::put(const ByteBuffer* src) {
    if (src) appendBytes(src->m_bytes.data(), src->size());
}

void ByteBuffer::put(uint8_t value) { append(value); }
void ByteBuffer::put(uint8_t value, uint32_t index) { insert(value, index); }
void ByteBuffer::putBytes(const uint8_t* bytes, uint32_t n) { appendBytes(bytes, n); }

// Unlike the typed indexed writes, this one may extend the content.
void ByteBuffer::putBytes(const uint8_t* bytes, uint32_t n, uint32_t index) {
    m_writePos = index;
    appendBytes(bytes, n);
}

void ByteBuffer::putChar(char value) { append(value); }
void ByteBuffer::putChar(char value, uint32_t index) { insert(value, index); }
// The parameter type alone sets how many bytes are written, so changing it changes the data
// layout.
void ByteBuffer::putShort(uint16_t value) { append(value); }
void ByteBuffer::putShort(uint16_t value, uint32_t index) { insert(value, index); }
void ByteBuffer::putInt(uint32_t value) { append(value); }
void ByteBuffer::putInt(uint32_t value, uint32_t index) { insert(value, index); }
void ByteBuffer::putLong(uint64_t value) { append(value); }
void ByteBuffer::putLong(uint64_t value, uint32_t index) { insert(value, index); }
void ByteBuffer::putFloat(float value) { append(value); }
void ByteBuffer::putFloat(float value, uint32_t index) { insert(value, index); }
void ByteBuffer::putDouble(double value) { append(value); }
void ByteBuffer::putDouble(double value, uint32_t index) { insert(value, index); }

void ByteBuffer::printHeader(const char* kind) const {
    std::printf("ByteBuffer %s Length: %u. %s\n", m_name.c_str(), size(), kind);
}

void ByteBuffer::printHexLine() const {
    for (uint8_t byte : m_bytes) std::printf("0x%02x ", byte);
    std::printf("\n");
}

void ByteBuffer::printAsciiLine() const {
    for (uint8_t byte : m_bytes) std::printf("%c ", byte);
    std::printf("\n");
}

void ByteBuffer::printInfo() const { printHeader("Info Print"); }

void ByteBuffer::printAH() const {
    printHeader("ASCII & Hex Print");
    printHexLine();
    printAsciiLine();
}

void ByteBuffer::printAscii() const {
    printHeader("ASCII Print");
    printAsciiLine();
}

void ByteBuffer::printHex() const {
    printHeader("Hex Print");
    printHexLine();
}

void ByteBuffer::printPosition() const {
    std::printf("ByteBuffer %s Length: %u Read Pos: %u. Write Pos: %u\n", m_name.c_str(), size(), m_readPos,
                m_writePos);
}

}  // namespace bb
