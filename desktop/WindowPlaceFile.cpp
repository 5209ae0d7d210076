/*
 * Stores the window's place as one line of JSON and reads it back. write passes the text from
 * format to an atomic file replacement; read filters by file kind and size before handing the text
 * to parse. One missing, mistyped or out-of-range field rejects the whole document, so a caller
 * gets a complete place or none.
 */
#include "WindowPlaceFile.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/JsonReader.h"

namespace {
// Far beyond any desktop: anything larger is not a place.
constexpr int kLargestCoordinate = 1 << 20;
// The document is a line; a larger file is not one.
constexpr std::uintmax_t kLargestFile = 4096;

// Both bounds are exclusive: 1048575 passes and 1048576 does not, and likewise below zero. A
// number out of range is already stored in value when this returns false, so the caller must
// discard it, as parse does.
bool readInt(const rapidjson::Value& document, const char* name, int& value) {
    const auto member = document.FindMember(name);
    if (member == document.MemberEnd() || !member->value.IsInt()) return false;
    value = member->value.GetInt();
    return value > -kLargestCoordinate && value < kLargestCoordinate;
}
}  // namespace

WindowPlaceFile::WindowPlaceFile(const std::string& folder)
    : m_path((std::filesystem::path(folder) / kFileName).string()) {}

std::string WindowPlaceFile::format(const Saved& saved) {
    const engine::WindowPlace& p = saved.place;
    return "{\"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) +
           ", \"width\": " + std::to_string(p.width) + ", \"height\": " + std::to_string(p.height) +
           ", \"fullscreen\": " + (saved.fullscreen ? "true" : "false") + "}\n";
}

std::optional<WindowPlaceFile::Saved> WindowPlaceFile::parse(const std::string& text) {
    rapidjson::Document document;
    if (!engine::JsonReader::parseDocument(text, document) || !document.IsObject()) return std::nullopt;
    Saved saved;
    engine::WindowPlace& p = saved.place;
    if (!readInt(document, "x", p.x) || !readInt(document, "y", p.y) || !readInt(document, "width", p.width) ||
        !readInt(document, "height", p.height))
        return std::nullopt;
    const auto fullscreen = document.FindMember("fullscreen");
    // Only a JSON true or false counts; 1 or "true" in quotes rejects the document.
    if (fullscreen == document.MemberEnd() || !fullscreen->value.IsBool()) return std::nullopt;
    saved.fullscreen = fullscreen->value.GetBool();
    return saved;
}

std::optional<WindowPlaceFile::Saved> WindowPlaceFile::read() const {
    std::error_code ec;
    // Having no file is normal on a first run, so this returns before the log message below.
    if (!std::filesystem::is_regular_file(m_path, ec)) return std::nullopt;
    std::optional<Saved> saved;
    // file_size has to run before ec is tested, since it sets it. A file of 4096 bytes is still
    // read; a larger one leaves saved empty and is logged like a damaged one.
    if (std::filesystem::file_size(m_path, ec) <= kLargestFile && !ec) {
        std::ifstream in(m_path, std::ios::binary);
        saved = parse({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    if (!saved)
        ENGINE_LOG("the window's place in %s cannot be read; the window opens at its first size", m_path.c_str());
    return saved;
}

engine::Result<> WindowPlaceFile::write(const Saved& saved) const {
    engine::AtomicFile::removeLeftovers(m_path);
    const engine::Result<> written = engine::AtomicFile::write(m_path, format(saved));
    if (!written) return engine::Failure{"cannot keep the window's place in " + m_path + ": " + written.error()};
    return {};
}
