#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bb {

// A growable byte array with independent read and write positions. Values are stored in the
// machine's native (little-endian) order. Reads past the end yield 0 and never fail; the
// positions are not clamped to the size.
class ByteBuffer {
public:
    explicit ByteBuffer(uint32_t size = 0);
    // Copies size bytes; a null data gives an empty buffer.
    ByteBuffer(const uint8_t* data, uint32_t size);
    // Takes the bytes over without copying them; the write position is at their end.
    explicit ByteBuffer(std::vector<uint8_t>&& bytes);

    void clear();
    uint32_t size() const { return static_cast<uint32_t>(m_bytes.size()); }
    uint32_t bytesRemaining() const;
    // Same bytes, both positions 0.
    std::unique_ptr<ByteBuffer> clone() const;
    bool equals(const ByteBuffer* other) const;
    // Grows with zero bytes or cuts to n; both positions go back to 0.
    void resize(uint32_t n);
    // Replaces key with rep from start on; a zero byte ends the scan unless key itself is 0.
    void replace(uint8_t key, uint8_t rep, uint32_t start, bool firstOccurrenceOnly);

    uint8_t peek() const;
    uint8_t get() const;
    uint8_t get(uint32_t index) const;
    void getBytes(uint8_t* dst, uint32_t n) const;
    std::unique_ptr<uint8_t[]> getBytes(uint32_t n) const;
    char getChar() const;
    char getChar(uint32_t index) const;
    uint16_t getShort() const;
    uint16_t getShort(uint32_t index) const;
    uint32_t getInt() const;
    uint32_t getInt(uint32_t index) const;
    uint64_t getLong() const;
    uint64_t getLong(uint32_t index) const;
    float getFloat() const;
    float getFloat(uint32_t index) const;
    double getDouble() const;
    double getDouble(uint32_t index) const;

    // Appends at the write position; an indexed write happens only when it fits in the content.
    void put(const ByteBuffer* src);
    void put(uint8_t value);
    void put(uint8_t value, uint32_t index);
    void putBytes(const uint8_t* bytes, uint32_t n);
    void putBytes(const uint8_t* bytes, uint32_t n, uint32_t index);
    void putChar(char value);
    void putChar(char value, uint32_t index);
    void putShort(uint16_t value);
    void putShort(uint16_t value, uint32_t index);
    void putInt(uint32_t value);
    void putInt(uint32_t value, uint32_t index);
    void putLong(uint64_t value);
    void putLong(uint64_t value, uint32_t index);
    void putFloat(float value);
    void putFloat(float value, uint32_t index);
    void putDouble(double value);
    void putDouble(double value, uint32_t index);

    uint32_t getReadPos() const { return m_readPos; }
    void setReadPos(uint32_t pos) const { m_readPos = pos; }
    uint32_t getWritePos() const { return m_writePos; }
    void setWritePos(uint32_t pos) { m_writePos = pos; }
    const uint8_t* data() const { return m_bytes.data(); }

    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getName() const { return m_name; }

    void printInfo() const;
    void printAH() const;
    void printAscii() const;
    void printHex() const;
    void printPosition() const;

private:
    template <typename T>
    T read() const;
    template <typename T>
    T read(uint32_t index) const;
    template <typename T>
    void append(T value);
    template <typename T>
    void insert(T value, uint32_t index);
    void appendBytes(const uint8_t* bytes, uint32_t n);
    void printHeader(const char* kind) const;
    void printHexLine() const;
    void printAsciiLine() const;

    uint32_t m_writePos = 0;
    mutable uint32_t m_readPos = 0;
    std::vector<uint8_t> m_bytes;
    std::string m_name;
};

}  // namespace bb
