/*
 * Parses the two stored forms of the file index into a map from name to path. The binary form is
 * read through BigEndianReader, whose offset moves forward with each successful take, so fields
 * have to be requested in stored order. The text form is split into lines first, and readTextLine
 * then splits a line into fields with a small quote state machine.
 */
#include "Resources/FileIndexFormat.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {
constexpr const char* kDataInsufficient = "packet error, data insufficiently!";

// Holds a view, so the data must outlive the reader; text returns a copy that does not depend on
// it.
class BigEndianReader {
public:
    explicit BigEndianReader(std::string_view data) : m_data(data) {}

    std::optional<std::string_view> take(std::size_t count) {
        // The offset never passes the end, so this subtraction cannot wrap, whereas adding count
        // to the offset could overflow. A failed take leaves the offset where it was.
        if (m_data.size() - m_offset < count) return std::nullopt;
        std::string_view part = m_data.substr(m_offset, count);
        m_offset += count;
        return part;
    }

    std::optional<std::uint32_t> number(std::size_t width) {
        auto part = take(width);
        if (!part) return std::nullopt;
        std::uint32_t value = 0;
        // The bytes 1 and 2 give 1 * 256 + 2 = 258. Without the cast, a byte above 127 could be
        // sign-extended and overwrite the higher bits.
        for (char c : *part) value = (value << 8) | static_cast<unsigned char>(c);
        return value;
    }

    std::optional<std::string> text() {
        auto length = number(2);
        if (!length) return std::nullopt;
        auto part = take(*length);
        if (!part) return std::nullopt;
        return std::string(*part);
    }

private:
    std::string_view m_data;
    std::size_t m_offset = 0;
};

enum class QuoteState { Outside, Inside, AfterClosingQuote };

// For the line "a,b",c the comma inside the quotes is skipped, the closing quote stores a,b as the
// name, and the end of the line stores c as the path.
void readTextLine(std::string_view line, FileIndex& index) {
    std::string name;
    std::string path;
    bool firstField = true;
    std::size_t fieldStart = 0;
    QuoteState state = QuoteState::Outside;
    auto store = [&](std::size_t end) {
        std::string field(line.substr(fieldStart, end - fieldStart));
        (firstField ? name : path) = std::move(field);
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (state == QuoteState::Outside) {
                state = QuoteState::Inside;
                ++fieldStart;
            } else {
                store(i);
                state = QuoteState::AfterClosingQuote;
            }
        } else if (c == ',' && state != QuoteState::Inside) {
            // A quoted field was already stored at its closing quote; storing again here would add
            // the quote to it.
            if (state == QuoteState::Outside) store(i);
            fieldStart = i + 1;
            firstField = false;
            state = QuoteState::Outside;
        }
    }
    if (state == QuoteState::Outside) store(line.size());
    index.emplace(std::move(name), std::move(path));
}
}  // namespace

bool readBinaryFileIndex(const std::string& data, FileIndex& index, std::string& error) {
    BigEndianReader reader(data);
    const auto count = reader.number(4);
    if (!count) {
        error = kDataInsufficient;
        return false;
    }
    // A negative count runs no iteration and succeeds with no entries.
    const auto entries = static_cast<std::int32_t>(*count);
    for (std::int32_t entry = 0; entry < entries; ++entry) {
        auto name = reader.text();
        // The path is read only after the name succeeded, so an entry cut in either half is not
        // added.
        auto path = name ? reader.text() : std::nullopt;
        if (!path) {
            error = kDataInsufficient;
            return false;
        }
        index.emplace(std::move(*name), std::move(*path));
    }
    return true;
}

void readTextFileIndex(const std::string& text, FileIndex& index) {
    std::size_t lineStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || c == '\0' || c == '\r') {
            readTextLine(std::string_view(text).substr(lineStart, i - lineStart), index);
            // A carriage return ends the line together with the character after it.
            i += (c == '\r') ? 2 : 1;
            // A carriage return as the last character moves i one past the end; the clamp keeps
            // lineStart valid.
            lineStart = std::min(i, text.size());
        } else {
            ++i;
        }
    }
    // The last line may lack a terminator.
    if (lineStart < text.size()) readTextLine(std::string_view(text).substr(lineStart), index);
}
