#include "Utils/Utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>

#include "Utils/Log.h"
#include "engine/base/LocalTime.h"
#include "engine/base/Log.h"
#include "engine/base/RefValue.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "java/JavaBridge.h"
#include "java/JniHelper.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// Numbers, dates and time, Text, Arithmetic, Paths and files, Parsing geometry,
// Device and platform, Node geometry, Opacity and numbers

std::vector<std::string> Utils::s_tmpStringList;
engine::RefArray Utils::s_tmpArray;

// ---- [SECTION] Numbers, dates and time ----
std::string Utils::systime() { return engine::Log::timeStamp(); }

std::string Utils::fileName(const char* path) { return engine::Log::shortFileName(path); }

std::string Utils::num2str(long long value) { return std::to_string(value); }

std::string Utils::pointNumber(long long value) {
    const bool negative = value < 0;
    // Work on the unsigned magnitude so the smallest long long has a text too.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string text;
    // The first group takes the digits left over by threes: 7 digits give 1, then 3 and 3. When
    // nothing is left over it takes a full 3, so the text does not open with a dot.
    const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    text.append(digits, 0, first);
    for (size_t i = first; i < digits.size(); i += 3) {
        text.push_back('.');
        text.append(digits, i, 3);
    }
    return negative ? "-" + text : text;
}

int Utils::random(int min, int max) {
    // Computed in 64 bits because the span of (0, INT_MAX) is 2147483648, one more than an int
    // holds. A max below min gives a span of 0 or less, which must not reach the modulo.
    const long long span = static_cast<long long>(max) - min + 1;
    if (span <= 0) return min;
    return static_cast<int>(min + lrand48() % span);
}

std::string Utils::saveLocalDate() { return engine::LocalTime::format("%d-%m-%Y"); }

int Utils::compareLocalDate(const std::string& date) {
    if (date.empty()) return 1;
    // A field that does not fit wholly into the text counts as 0, so "05-03" has year 0 and
    // compares as before today. The length test also keeps substr from throwing on a start past
    // the end.
    auto field = [&date](size_t from, size_t count) {
        return from + count <= date.size() ? std::atoi(date.substr(from, count).c_str()) : 0;
    };
    const int day = field(0, 2), month = field(3, 2), year = field(6, 4);
    const std::tm local = engine::LocalTime::now();
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections. Year comes first, then
    // month and day, so the first difference decides: 31-01-2024 is before 01-02-2024 despite its
    // larger day.
    const int today[3] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    const int given[3] = {year, month, day};
    for (int i = 0; i < 3; ++i) {
        if (given[i] < today[i]) return 1;
        if (given[i] > today[i]) return -1;
    }
    return 0;
}

std::string Utils::shortNumBer(long long value) {
    static const char* const suffixes[] = {"", "K", "M", "B", "KB", "MB", "BB"};
    const std::string grouped = pointNumber(value);
    // Groups are counted by their dots: 1234567 becomes "1.234.567", three groups, suffix index 2,
    // so "1M". The rest is cut off, not rounded (1999 gives "1K"), and a minus sign stays with the
    // first group.
    const size_t groups = 1 + std::count(grouped.begin(), grouped.end(), '.');
    if (groups == 1) return grouped;
    const size_t suffix = std::min<size_t>(groups, 7) - 1;
    return grouped.substr(0, grouped.find('.')) + suffixes[suffix];
}

int Utils::randomExp(int exclude, int min, int max) {
    int value = exclude;
    // The limit ends the loop when the range offers nothing else: randomExp(3, 3, 3) draws 3 a
    // hundred times and then returns the excluded value after all.
    for (int draw = 0; draw < 100; ++draw) {
        value = random(min, max);
        QLOG("randomExp %d - %d", value, exclude);
        if (value != exclude) break;
    }
    return value;
}

void Utils::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty from is found at whatever position the search starts, so the loop below would never
    // end.
    if (from.empty()) return;
    size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Stepping over the inserted text lets to contain from: replacing "a" by "aa" turns "aba"
        // into "aabaa" and stops.
        position += to.size();
    }
}

std::string Utils::num2Time(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds - 60 * minutes;
    char buffer[32];
    // Only the minutes get a hand-made leading zero: 75 gives "01:15", 600 gives "10:00" and 6000
    // gives "100:00".
    std::snprintf(buffer, sizeof buffer, "%s%d:%02d", seconds < 600 ? "0" : "", minutes, rest);
    return buffer;
}

// The starting point of this clock is arbitrary, so only differences between two calls mean
// something. Unlike currentTimeMillis it does not jump when the system time is changed.
long long Utils::GetTickCount() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

long long Utils::currentTimeMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int Utils::str2num(const std::string& text) {
    std::istringstream stream(text);
    int value = 0;
    // A failed read leaves 0; an out-of-range one leaves the nearest limit.
    stream >> value;
    return value;
}

int Utils::getNumDigits(int n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

int Utils::UnitScalarToByte(float x) {
    // NaN fails both range comparisons, so it is caught here; converting it to int would be
    // undefined.
    if (x < 0 || std::isnan(x)) return 0;
    // 1 needs its own case because 1 * 256 is 256, one above the byte range. Values below 1 stay
    // within it: 0.5 gives 128.
    if (x >= 1) return 255;
    return static_cast<int>(x * 256.0f);
}

// ---- [SECTION] Text ----
char* Utils::copy(const char* text) {
    if (!text) return nullptr;
    const size_t length = std::strlen(text);
    char* block = static_cast<char*>(std::calloc(length + 1, 1));
    if (block) std::memcpy(block, text, length);
    return block;
}

char* Utils::copy(const char* text, int offset, unsigned int length) {
    if (!text) return nullptr;
    // Widening before the addition keeps the largest unsigned length from wrapping round to 0
    // where size_t is 64 bits. The extra zero byte ends the copied text.
    char* block = static_cast<char*>(std::calloc(static_cast<size_t>(length) + 1, 1));
    // A negative offset returns the block still filled with zeros, which reads as an empty text
    // and must be freed like any other.
    if (!block || offset < 0) return block;
    // Never read past the terminator: a range beyond the text copies what exists of it.
    const size_t available = strnlen(text, static_cast<size_t>(offset) + length);
    // For "hello" with offset 3 and length 5, available is 5, so the two bytes "lo" are copied. An
    // offset at or past the end copies nothing.
    if (static_cast<size_t>(offset) < available)
        std::memcpy(block, text + offset, available - static_cast<size_t>(offset));
    return block;
}

// Only the ASCII letters A to Z change, independent of the locale, so the bytes of multi-byte
// UTF-8 characters stay intact.
void Utils::toLowercase(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

void Utils::replaceChar(std::string& text, char from, char to) { std::replace(text.begin(), text.end(), from, to); }

bool Utils::startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool Utils::endsWith(const std::string& text, const std::string& suffix) {
    // The size test must come first: with a suffix longer than the text the subtraction would wrap
    // round and compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Utils::replaceStr(const std::string& text, const std::string& from, const std::string& to) {
    std::string result = text;
    const size_t position = result.find(from);
    if (position != std::string::npos) result.replace(position, from.size(), to);
    return result;
}

// Empty pieces between separators are kept, but a separator at the end adds none: "a,,b," gives
// "a", "" and "b". An empty text gives no pieces.
std::vector<std::string> Utils::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, separator)) pieces.push_back(piece);
    return pieces;
}

std::vector<std::string> Utils::splitByRegex(const std::string& text, const std::string& pattern) {
    std::vector<std::string> pieces;
    try {
        const std::regex expression(pattern, std::regex::ECMAScript);
        // The -1 selects the stretches between matches instead of the matches. "a1b2" split at
        // "[0-9]" gives "a" and "b", a match at the very start gives an empty first piece, and a
        // text without a match comes back whole.
        std::sregex_token_iterator it(text.begin(), text.end(), expression, -1), end;
        for (; it != end; ++it) pieces.push_back(*it);
    } catch (const std::regex_error& error) {
        QLOG("splitByRegex bad pattern %s: %s", pattern.c_str(), error.what());
        // Matching can throw as well as compiling, by then with some pieces stored; clearing keeps
        // a partial result from being returned.
        pieces.clear();
    }
    return pieces;
}

std::vector<std::string> Utils::Split(const std::string& text, const std::string& pattern) {
    return splitByRegex(text, pattern);
}

// ---- [SECTION] Arithmetic ----
int Utils::binarySearch(int* values, unsigned int count, int key) {
    // Signed 64-bit bounds let high become -1 for an empty array, and keep low + high from
    // overflowing for large counts.
    long long low = 0;
    long long high = static_cast<long long>(count) - 1;
    while (low <= high) {
        const long long middle = (low + high) / 2;
        if (values[middle] < key)
            low = middle + 1;
        else if (values[middle] > key)
            high = middle - 1;
        else
            return static_cast<int>(middle);
    }
    // low has ended at the insertion point. Searching 25 in {10, 20, 30} ends with low = 2 and
    // returns -3; the complement of that is 2 again. Unlike plain negation, the complement is
    // negative for position 0 too.
    return ~static_cast<int>(low);
}

// Halves go towards positive infinity: with 0 digits, 2.5 gives 3 and -2.5 gives -2. Negative
// digits round before the decimal point, so with -1 the step is 10 and 25 becomes 30.
double Utils::pround(double x, int digits) {
    const double step = std::pow(10.0, -digits);
    return step * std::floor(x / step + 0.5);
}

double Utils::pfloor(double x, int digits) {
    const double step = std::pow(10.0, -digits);
    return step * std::floor(x / step);
}

double Utils::pceil(double x, int digits) {
    const double step = std::pow(10.0, -digits);
    return step * std::ceil(x / step);
}

// ---- [SECTION] Paths and files ----
int Utils::lastDotIndex(const std::string& path) {
    const size_t position = path.rfind('.');
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

int Utils::lastSlashIndex(std::string path) {
    if (path.find('/') == std::string::npos) return -1;
    const size_t last = path.find_last_not_of('/');
    if (last == std::string::npos) return 1;
    // Works on the by-value copy of the path: "a/b//" is trimmed to "a/b", whose slash at 1 is the
    // result.
    path.erase(last + 1);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return -1;
    while (slash > 0 && path[slash - 1] == '/') --slash;
    // A slash at 0 is the root itself, so 1 is returned and a caller taking that many characters
    // of "/usr" keeps "/".
    return slash == 0 ? 1 : static_cast<int>(slash);
}

std::string Utils::lastPathComponent(const std::string& path) {
    const size_t last = path.find_last_not_of('/');
    if (last == std::string::npos) return path.find('/') == std::string::npos ? path : std::string();
    const std::string trimmed = path.substr(0, last + 1);
    const size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// "/a/b/" gives "/a" and "/a" gives "/". A name without a slash has no parent part and is returned
// unchanged.
std::string Utils::deleteLastPathComponent(const std::string& path) {
    const int index = lastSlashIndex(path);
    return index < 0 ? path : path.substr(0, static_cast<size_t>(index));
}

std::string Utils::appendPathComponent(const std::string& base, const std::string& name) {
    if (base.empty()) return name;
    if (name.empty()) return base;
    // Slashes are stripped on both sides of the joint so that exactly one remains: "a//" and "/b/"
    // give "a/b". A base of slashes alone shrinks to nothing, and the slash added next restores
    // the root.
    const size_t baseEnd = base.find_last_not_of('/');
    std::string result = baseEnd == std::string::npos ? std::string() : base.substr(0, baseEnd + 1);
    result.push_back('/');
    const size_t nameStart = name.find_first_not_of('/');
    if (nameStart != std::string::npos) result.append(name, nameStart, std::string::npos);
    const size_t resultEnd = result.find_last_not_of('/');
    result.erase(resultEnd == std::string::npos ? 0 : resultEnd + 1);
    return result;
}

std::string Utils::deletePathExtension(const std::string& path) {
    const int dot = lastDotIndex(path);
    // The dot counts only behind the last slash: in "a.b/c" it stands at 1, before the slash at 3,
    // so the path stays whole, while "a/b.png" becomes "a/b".
    return dot >= 0 && dot > lastSlashIndex(path) ? path.substr(0, static_cast<size_t>(dot)) : path;
}

// Unlike lastSlashIndex this does not skip trailing slashes: "a/b/" gives "a/b".
// createIntermediateFolders therefore also makes the last named folder when its path ends in a
// slash.
std::string Utils::getParentPath(std::string path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool Utils::isPathExistent(std::string path) {
    if (path.empty()) return true;
    struct stat info {};
    // stat follows links and does not look at the type, so files and folders both count, while a
    // link to nothing does not.
    return ::stat(path.c_str(), &info) == 0;
}

// Also false when the folder is already there, which is why createIntermediateFolders checks for
// existence after a failure.
bool Utils::createFolder(std::string path) { return ::mkdir(path.c_str(), 0755) == 0; }

bool Utils::createIntermediateFolders(std::string path) {
    const std::string parent = getParentPath(path);
    // An empty or existing parent ends the recursion. For "x/y/z.png" with nothing present, the
    // calls descend to "x", then "x" is created and after it "x/y".
    if (parent.empty() || isPathExistent(parent)) return true;
    if (!createIntermediateFolders(parent)) return false;
    // Another caller may have made it meanwhile.
    return createFolder(parent) || isPathExistent(parent);
}

bool Utils::deleteFile(std::string path) { return ::unlink(path.c_str()) == 0; }

std::string Utils::mapLocalPath(std::string path) { return path; }

std::string Utils::filePathFromUrl(const std::string& name) {
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + name + ".png";
    // The unsigned char parameter matters: isspace is undefined for the negative values that bytes
    // above 127 have where char is signed.
    const auto blank = std::find_if(path.begin(), path.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    path.erase(blank, path.end());
    return path;
}

std::vector<std::string> Utils::searchFileByType(const std::string& folder, const std::string& extension) {
    std::vector<std::string> result;
    searchExt(result, folder, extension);
    return result;
}

// Appends without clearing result, which lets the recursion gather all levels in one list. Each
// call has its own error code, so a subfolder that cannot be opened adds nothing and the search of
// its parent goes on.
void Utils::searchExt(std::vector<std::string>& result, const std::string& folder, const std::string& extension) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The error-code forms are used so that a missing or unreadable folder ends the loop instead
    // of throwing.
    fs::directory_iterator it(folder, error), end;
    // Links are neither files nor folders here, so a link cycle cannot trap the search.
    for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const fs::file_type type = it->symlink_status(error).type();
        if (error) break;
        const std::string path = folder + "/" + name;
        if (type == fs::file_type::directory)
            searchExt(result, path, extension);
        else if (type == fs::file_type::regular && endsWith(name, extension))
            result.push_back(path);
    }
}

// ---- [SECTION] Parsing geometry ----
std::vector<std::string>& Utils::componentsOfString(const std::string& text, char separator) {
    s_tmpStringList.clear();
    // Whole runs of brackets are dropped at both ends without checking that they pair up; brackets
    // further inside stay part of their pieces.
    const size_t begin = text.find_first_not_of("({[");
    const size_t end = text.find_last_not_of(")}]");
    // For "{}" the first non-opening character is at 1 and the last non-closing one at 0; this
    // crossing marks a list without content.
    if (begin == std::string::npos || end == std::string::npos || end < begin) return s_tmpStringList;
    const std::string inner = text.substr(begin, end - begin + 1);
    size_t start = 0;
    while (true) {
        const size_t next = inner.find(separator, start);
        std::string piece = inner.substr(start, next == std::string::npos ? std::string::npos : next - start);
        // Only leading blanks go: "{ 1, 2 }" gives "1" and "2 ". For a piece of blanks alone the
        // search returns npos, and min limits the erase to the whole piece.
        piece.erase(0, std::min(piece.size(), piece.find_first_not_of(" \t\r\n")));
        s_tmpStringList.push_back(std::move(piece));
        // The piece is stored before this test, so a separator at the end yields a final empty
        // piece, unlike in split.
        if (next == std::string::npos) break;
        start = next + 1;
    }
    return s_tmpStringList;
}

namespace {
// A missing piece or one that does not start with a number counts as 0. strtod stops at the first
// character that does not fit, so trailing blanks do no harm.
double componentAt(const std::vector<std::string>& pieces, size_t index) {
    return index < pieces.size() ? std::strtod(pieces[index].c_str(), nullptr) : 0.0;
}
}  // namespace

engine::Vec2 Utils::ccpFromString(const std::string& text) {
    // pieces refers to the shared list, so the numbers are read out before anything else can
    // parse.
    const auto& pieces = componentsOfString(text, ',');
    return {static_cast<float>(componentAt(pieces, 0)), static_cast<float>(componentAt(pieces, 1))};
}

engine::Size Utils::ccsFromString(const std::string& text) {
    const auto& pieces = componentsOfString(text, ',');
    return {static_cast<float>(componentAt(pieces, 0)), static_cast<float>(componentAt(pieces, 1))};
}

engine::Rect Utils::ccrFromString(const std::string& text) {
    const auto& pieces = componentsOfString(text, ',');
    return {static_cast<float>(componentAt(pieces, 0)), static_cast<float>(componentAt(pieces, 1)),
            static_cast<float>(componentAt(pieces, 2)), static_cast<float>(componentAt(pieces, 3))};
}

engine::RefArray& Utils::arrayFromString(const std::string& text) {
    s_tmpArray.removeAllObjects();
    auto isQuote = [](char c) { return c == '\'' || c == '"'; };
    for (const std::string& piece : componentsOfString(text, ',')) {
        // An empty piece holds its place as 0: "[1, 'a', ]" gives 1, the text a and 0. "[]" has no
        // pieces at all and gives an empty array.
        if (piece.empty()) {
            s_tmpArray.addObject(engine::RefValue::createDouble(0.0).get());
        } else if (isQuote(piece.front())) {
            std::string inner = piece.substr(1);
            if (!inner.empty() && isQuote(inner.back())) inner.pop_back();
            s_tmpArray.addObject(engine::RefValue::createText(std::move(inner)).get());
        } else {
            s_tmpArray.addObject(engine::RefValue::createDouble(std::strtod(piece.c_str(), nullptr)).get());
        }
    }
    return s_tmpArray;
}

std::string Utils::arrayToString(const engine::RefArray& array) {
    using Kind = engine::RefValue::Kind;
    std::vector<std::string> elements;
    for (const auto& object : array) {
        const auto* value = dynamic_cast<const engine::RefValue*>(object.get());
        // Objects of other types are left out before joining, so they leave no empty place between
        // commas.
        if (!value) continue;
        switch (value->getKind()) {
            case Kind::Text: elements.push_back("\"" + value->getText() + "\""); break;
            case Kind::Integer: elements.push_back(engine::Log::format("%d", value->getInteger())); break;
            case Kind::Float: elements.push_back(engine::Log::format("%f", value->getFloat())); break;
            case Kind::Double: elements.push_back(engine::Log::format("%lf", value->getDouble())); break;
        }
    }
    std::string text = "[";
    // Every element but the first brings its own comma. Since arrayFromString stores numbers as
    // doubles, "[1, 'a']" comes back as "[1.000000,"a"]".
    for (size_t i = 0; i < elements.size(); ++i) text += (i ? "," : "") + elements[i];
    return text + "]";
}

// ---- [SECTION] Device and platform ----
java::JavaBridge* Utils::getJNIEnv() { return &java::JavaBridge::getInstance(); }

void* Utils::getContext() { return nullptr; }

std::string Utils::getPackageName() {
    return java::JniHelper::callStaticStringMethod(kContextClass, "getPackageName", "()Ljava/lang/String;")
        .value_or("");
}

bool Utils::hasExternalStorage() {
    using java::JniHelper;
    const auto state =
        JniHelper::callStaticStringMethod(kEnvironmentClass, "getExternalStorageState", "()Ljava/lang/String;");
    const auto mounted = JniHelper::callStaticStringMethod(kEnvironmentClass, "MEDIA_MOUNTED", "()Ljava/lang/String;");
    // Both answers must be present before they are dereferenced; two failed calls must not count
    // as equal.
    return state && mounted && *state == *mounted;
}

int Utils::getCpuHz() {
    return java::JniHelper::callStaticIntMethod(kEngineHelperClass, "getCPUFrequencyMax", "()I").value_or(0);
}

// ---- [SECTION] Node geometry ----
engine::Vec2 Utils::getOrigin(engine::Node* node) {
    if (!node) return {};
    // With this flag the position already is the corner. Otherwise the anchor offset is taken off:
    // position (100, 50) with an anchor at (20, 10) points gives (80, 40). Scale and rotation are
    // not considered.
    if (node->isIgnoreAnchorPointForPosition()) return node->getPosition();
    return node->getPosition() - node->getAnchorPointInPoints();
}

engine::Vec2 Utils::getCenter(engine::Node* node) { return getOrigin(node) + getLocalCenter(node); }

engine::Vec2 Utils::getLocalCenter(engine::Node* node) { return getLocalPoint(node, 0.5f, 0.5f); }

engine::Vec2 Utils::getLocalPoint(engine::Node* node, float fx, float fy) {
    if (!node) return {};
    const engine::Size& size = node->getContentSize();
    return {size.width * fx, size.height * fy};
}

engine::Vec2 Utils::getLocalPoint(engine::Node* node, const engine::Vec2& f) { return getLocalPoint(node, f.x, f.y); }

engine::Vec2 Utils::getPoint(engine::Node* node, float fx, float fy) {
    return getOrigin(node) + getLocalPoint(node, fx, fy);
}

engine::Rect Utils::combine(const engine::Rect& a, const engine::Rect& b) {
    // Taking both edges of each rectangle copes with negative sizes: x 5 with width -3 spans 2 to
    // 5. A zero-sized rectangle still counts as a point that the result must reach.
    const float left = std::min({a.origin.x, a.origin.x + a.size.width, b.origin.x, b.origin.x + b.size.width});
    const float right = std::max({a.origin.x, a.origin.x + a.size.width, b.origin.x, b.origin.x + b.size.width});
    const float bottom = std::min({a.origin.y, a.origin.y + a.size.height, b.origin.y, b.origin.y + b.size.height});
    const float top = std::max({a.origin.y, a.origin.y + a.size.height, b.origin.y, b.origin.y + b.size.height});
    return {left, bottom, right - left, top - bottom};
}

void Utils::centerNode(engine::Node* node, const engine::Size& box) {
    if (!node) return;
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? engine::Vec2() : node->getAnchorPoint();
    // The first term is the wanted corner and the second moves it to the anchor: width 40 in a box
    // of 100 with anchor 0.5 gives 30 + 20 = 50. A node that ignores its anchor gets 30.
    node->setPosition(engine::Vec2((box.width - size.width) / 2 + anchor.x * size.width,
                                   (box.height - size.height) / 2 + anchor.y * size.height));
}

void Utils::centerNode(engine::Node* node) {
    if (node && node->getParent()) centerNode(node, node->getParent()->getContentSize());
}

// Only the size of other is used, not its position, so the result is centred on other when its
// corner lies at the origin of the node's parent.
void Utils::centerNode(engine::Node* node, engine::Node* other) {
    if (other) centerNode(node, other->getContentSize());
}

// ---- [SECTION] Opacity and numbers ----
void Utils::setTreeOpacity(engine::Node* node, int opacity) {
    if (!node) return;
    // Masking wraps instead of clamping: 256 sets 0 and -1 sets 255.
    node->setOpacity(static_cast<uint8_t>(opacity & 0xFF));
    for (engine::Node* child : node->getChildren()) setTreeOpacity(child, opacity);
}

void Utils::setOpacityRecursively(engine::Node* node, int opacity) { setTreeOpacity(node, opacity); }

engine::Node* Utils::createNumber(int value, const std::string& prefix) {
    engine::Node* number = engine::Node::create();
    float x = 0;
    // Runs over the characters of the number's text, so 305 asks for the pictures of 3, 0 and 5,
    // and a negative value first asks for one named with "-".
    for (const char digit : num2str(value)) {
        const std::string name = prefix + digit + ".png";
        engine::Sprite* sprite = engine::Sprite::create(engine::FileUtils::getInstance()->fullPathForFilename(name));
        if (!sprite) {
            QLOG("createNumber missing picture %s", name.c_str());
            // A missing picture takes no width, so the characters after it close the gap.
            continue;
        }
        sprite->setPosition(engine::Vec2(x, 0));
        number->addChild(sprite);
        x += sprite->getContentSize().width;
    }
    return number;
}
