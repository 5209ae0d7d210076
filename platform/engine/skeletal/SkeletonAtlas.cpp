/*
 * Reads a text atlas line by line into a list of pages and a list of regions that refer to pages
 * by index. parse() sorts the lines: a blank one resets the cursor, one without a colon goes to
 * readName(), and one with a colon goes to readEntry(), which fills whatever the cursor stands on.
 * The first malformed line ends the reading with a failure that names the file and line. Original
 * sizes are filled in last, when all entries are known.
 */
#include "engine/skeletal/SkeletonAtlas.h"

#include <cstdlib>
#include <sstream>

#include "engine/io/FileUtils.h"

namespace engine {
namespace {
// Also strips '\r', which getline leaves at the end of lines in files with Windows line ends;
// without that such a blank line would not count as empty.
std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Keeps the slash so a name can be appended directly: "ui/hero.atlas" gives "ui/", and a bare file
// name gives an empty string.
std::string folderOf(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// "a, b" into two integers; false when the text is not that.
bool parsePair(const std::string& text, int& first, int& second) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const std::string left = trim(text.substr(0, comma));
    const std::string right = trim(text.substr(comma + 1));
    char* end = nullptr;
    first = static_cast<int>(std::strtol(left.c_str(), &end, 10));
    // strtol stops at the terminator of an empty string too, so *end alone would let ", 5" pass as
    // a number. A third value fails below: in "1, 2, 3" the right part is "2, 3" and stops at its
    // comma.
    if (left.empty() || *end) return false;
    second = static_cast<int>(std::strtol(right.c_str(), &end, 10));
    return !right.empty() && !*end;
}

Failure failAt(const std::string& file, int line, const std::string& message) {
    return Failure{file + ": line " + std::to_string(line) + ": " + message};
}
}  // namespace

Result<std::unique_ptr<SkeletonAtlas>> SkeletonAtlas::load(const std::string& atlasFile) {
    std::string text;
    if (FileUtils::getInstance()->getContents(atlasFile, text) != FileUtils::Status::OK)
        return Failure{atlasFile + ": cannot be read"};
    return parse(atlasFile, text);
}

Result<std::unique_ptr<SkeletonAtlas>> SkeletonAtlas::parse(const std::string& atlasFile, const std::string& text) {
    auto atlas = std::make_unique<SkeletonAtlas>();
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    Cursor at;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        const std::string line = trim(raw);
        if (line.empty()) {
            at = Cursor{};  // a blank line ends a page block
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            atlas->readName(at, atlasFile, line);
            continue;
        }
        // Also guards readEntry(), which takes the last page without checking that there is one.
        if (atlas->m_pages.empty())
            return failAt(atlasFile, lineNumber, "expected the page picture's name before \"" + line + "\"");
        const Result<> entry = atlas->readEntry(at, trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        if (!entry) return failAt(atlasFile, lineNumber, entry.error());
    }
    if (atlas->m_pages.empty()) return failAt(atlasFile, lineNumber, "no page");
    atlas->fillOriginalSizes();
    return atlas;
}

void SkeletonAtlas::readName(Cursor& at, const std::string& atlasFile, const std::string& name) {
    // The first name after a blank line, or at the start, is a page picture; the names that follow
    // it are regions on that page.
    if (at.expectPage) {
        m_pages.push_back({folderOf(atlasFile) + name, 0, 0});
        at.expectPage = false;
        at.region = nullptr;
        return;
    }
    m_regions.push_back({});
    // This pointer holds only until the next push_back, which may move the regions; the cursor is
    // set anew right after each one.
    at.region = &m_regions.back();
    at.region->name = name;
    at.region->page = static_cast<int>(m_pages.size()) - 1;
}

Result<> SkeletonAtlas::readEntry(Cursor& at, const std::string& key, const std::string& value) {
    if (!at.region) {
        // Of a page only its size matters to us; format, filter and repeat do not.
        Page& page = m_pages.back();
        if (key == "size" && !parsePair(value, page.width, page.height))
            return Failure{"size: expected two integers \"w, h\""};
        return {};
    }
    Region* region = at.region;
    if (key == "rotate") {
        region->rotate = value == "true" || value == "90";
        return {};
    }
    int* first = nullptr;
    int* second = nullptr;
    if (key == "xy")
        first = &region->x, second = &region->y;
    else if (key == "size")
        first = &region->width, second = &region->height;
    else if (key == "orig")
        first = &region->originalWidth, second = &region->originalHeight;
    else if (key == "offset")
        first = &region->offsetX, second = &region->offsetY;
    // Keys not matched above leave first null and are skipped, so unfamiliar entries do not stop
    // the load.
    if (first && !parsePair(value, *first, *second)) return Failure{key + ": expected two integers \"a, b\""};
    return {};
}

void SkeletonAtlas::fillOriginalSizes() {
    for (Region& each : m_regions) {
        // Zero means "orig" was not given. This has to wait for the end, as "orig" may come before
        // or after "size".
        if (each.originalWidth == 0) each.originalWidth = each.width;
        if (each.originalHeight == 0) each.originalHeight = each.height;
    }
}

// The first match wins when a name occurs twice. The pointer goes into the atlas, so the atlas
// must outlive it.
const SkeletonAtlas::Region* SkeletonAtlas::findRegion(const std::string& name) const {
    for (const Region& region : m_regions)
        if (region.name == name) return &region;
    return nullptr;
}

}  // namespace engine
