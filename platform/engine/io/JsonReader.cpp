/*
 * Parses JSON text and gives checked access to the values in it. Text first passes through a
 * handler that can stop the parse; each reader then holds a pointer to one value, a share in the
 * document and the path to that value. Going down to a member or an element makes a new reader
 * with a longer path, so an error thrown deep inside names its place. The typed getters build on
 * the required or the optional lookup and throw on a wrong kind, which the readInto pair turns
 * into a return value.
 */
#include "engine/io/JsonReader.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Passes the parser's events on to target. Stops the parse once containers nest deeper than the
// cap (the iterative parser itself would follow any depth with its heap stack) and at a number
// too large for a double, which the parser would keep as infinity and no writer can put out.
template <typename Target>
class BoundedHandler {
public:
    BoundedHandler(Target& target, unsigned cap) : m_target(target), m_cap(cap) {}
    // Why the parse was stopped here; "" when the parser itself found the fault.
    const std::string& fault() const { return m_fault; }

    bool Null() { return m_target.Null(); }
    bool Bool(bool value) { return m_target.Bool(value); }
    bool Int(int value) { return m_target.Int(value); }
    bool Uint(unsigned value) { return m_target.Uint(value); }
    bool Int64(int64_t value) { return m_target.Int64(value); }
    bool Uint64(uint64_t value) { return m_target.Uint64(value); }
    bool Double(double value) {
        if (std::isfinite(value)) return m_target.Double(value);
        // Returning false makes rapidjson end with a general "terminated" error, so the real
        // reason is kept here for parseDocument to report.
        m_fault = "a number too large";
        return false;
    }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return m_target.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return m_target.String(text, length, copy); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return m_target.Key(text, length, copy); }
    // The depth is checked before the event is passed on, so a container over the cap never
    // reaches the target.
    bool StartObject() { return enter() && m_target.StartObject(); }
    bool EndObject(rapidjson::SizeType count) { return leave() && m_target.EndObject(count); }
    bool StartArray() { return enter() && m_target.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return leave() && m_target.EndArray(count); }

private:
    bool enter() {
        // Counts first, then compares: with a cap of 512 the 512th open container passes and the
        // 513th stops the parse. The count covers open containers only, so any number of siblings
        // is fine.
        if (++m_depth <= m_cap) return true;
        m_fault = "nested deeper than " + std::to_string(m_cap) + " levels";
        return false;
    }
    bool leave() {
        // Cannot fall below zero, as the parser sends an end event only for a container it has
        // opened.
        --m_depth;
        return true;
    }

    Target& m_target;
    unsigned m_cap;
    unsigned m_depth = 0;
    std::string m_fault;
};

}  // namespace

// The value must lie inside the document, or, when the document is null, in one that the caller
// keeps alive.
JsonReader::JsonReader(std::shared_ptr<rapidjson::Document> document, const rapidjson::Value* value, std::string path,
                       std::string file)
    : m_document(std::move(document)), m_value(value), m_path(std::move(path)), m_file(std::move(file)) {}

Result<> JsonReader::parseDocument(const std::string& text, rapidjson::Document& document) {
    // Texts pass byte for byte, as the writers put them out: a stored value round-trips whole.
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag;
    // The stream is bounded by the text's length and needs no closing zero. The encoded stream
    // over it skips a UTF-8 byte order mark.
    rapidjson::MemoryStream memory(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
    rapidjson::Reader reader;
    rapidjson::ParseResult result;
    std::string fault;
    auto generate = [&](rapidjson::Document& target) {
        BoundedHandler<rapidjson::Document> handler(target, kMaxNesting);
        result = reader.Parse<kFlags>(input, handler);
        fault = handler.fault();
        return !result.IsError();
    };
    // Populate stores a value only when generate returns true, so a refused text leaves null here
    // and not the caller's earlier content.
    document.SetNull();
    document.Populate(generate);
    if (!result.IsError()) return {};
    // The handler's own reason goes first, because rapidjson's text for that case says only that
    // the parse was terminated.
    return Failure{"not valid JSON at byte " + std::to_string(result.Offset()) + ": " +
                   (fault.empty() ? std::string(rapidjson::GetParseError_En(result.Code())) : fault)};
}

JsonReader JsonReader::parse(const std::string& file, const std::string& text) {
    JsonReader reader = parseValue(file, text);
    // For the text "[1]" in a.json this throws "a.json: top level: expected an object".
    if (!reader.isObject()) reader.expected("an object");
    return reader;
}

JsonReader JsonReader::parseValue(const std::string& file, const std::string& text) {
    auto document = std::make_shared<rapidjson::Document>();
    if (const Result<> parsed = parseDocument(text, *document); !parsed)
        throw JsonFormatError(file + ": " + parsed.error());
    // Taken before the move below: the order in which call arguments are evaluated is not fixed,
    // so get() inside the call could find the pointer already emptied.
    const rapidjson::Value* root = document.get();
    return JsonReader(std::move(document), root, "top level", file);
}

// With no document to share, readers reached from this one own nothing either, so the caller's
// document must outlive them all.
JsonReader JsonReader::view(const rapidjson::Value& value, const std::string& file) {
    return JsonReader(nullptr, &value, "top level", file);
}

void JsonReader::fail(const std::string& message) const {
    throw JsonFormatError(m_file + ": " + m_path + ": " + message);
}

// Shares the document, so the child stays valid after the reader it came from is gone.
JsonReader JsonReader::child(const rapidjson::Value& value, const std::string& path) const {
    return JsonReader(m_document, &value, path, m_file);
}

std::string JsonReader::memberPath(const char* name) const {
    // The top-level marker is dropped before a member name: "root", then "root.size". Elements of
    // a top-level array keep it, as in "top level[0]".
    return m_path == "top level" ? std::string(name) : m_path + "." + name;
}

bool JsonReader::has(const char* name) const {
    // A member that is null counts as missing, so the getters with a default return it for "size":
    // null. The kind is tested first because rapidjson's member lookup requires an object; on
    // another kind the answer is false, without a throw.
    return m_value->IsObject() && m_value->HasMember(name) && !(*m_value)[name].IsNull();
}

JsonReader JsonReader::member(const char* name) const {
    if (!m_value->IsObject()) expected("an object");
    auto it = m_value->FindMember(name);
    // Only a truly absent member ends here. One that is null is returned, and requireString then
    // fails with "expected a text".
    if (it == m_value->MemberEnd()) fail(std::string("missing member \"") + name + "\"");
    return child(it->value, memberPath(name));
}

std::optional<JsonReader> JsonReader::optionalMember(const char* name) const {
    if (!has(name)) return std::nullopt;
    return member(name);
}

std::string JsonReader::getString(const char* name, const std::string& fallback) const {
    auto found = optionalMember(name);
    return found ? found->asString() : fallback;
}

std::string JsonReader::requireString(const char* name) const { return member(name).asString(); }

double JsonReader::getNumber(const char* name, double fallback) const {
    auto found = optionalMember(name);
    return found ? found->asNumber() : fallback;
}

double JsonReader::requireNumber(const char* name) const { return member(name).asNumber(); }

int JsonReader::getInt(const char* name, int fallback) const {
    auto found = optionalMember(name);
    if (!found) return fallback;
    const rapidjson::Value& value = found->value();
    if (value.IsInt()) return value.GetInt();
    // A whole number written as a fraction is accepted: 3.0 gives 3, while 3.5 and 3000000000
    // throw. The range is tested before the cast, since converting a double that does not fit an
    // int is undefined.
    if (value.IsNumber()) {
        const double number = value.GetDouble();
        if (std::floor(number) == number && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    }
    found->expected("an integer");
}

bool JsonReader::getBool(const char* name, bool fallback) const {
    auto found = optionalMember(name);
    if (!found) return fallback;
    if (!found->value().IsBool()) found->expected("true or false");
    return found->value().GetBool();
}

std::optional<std::vector<double>> JsonReader::getNumbers(const char* name, size_t count) const {
    auto found = optionalMember(name);
    if (!found) return std::nullopt;
    const rapidjson::Value& value = found->value();
    const std::string what = "an array of " + std::to_string(count) + " numbers";
    // The length must match exactly: [1, 2, 3] with a count of 2 throws "expected an array of 2
    // numbers", and nothing is cut or filled up.
    if (!value.IsArray() || value.Size() != count) found->expected(what);
    std::vector<double> numbers;
    for (const auto& element : value.GetArray()) {
        // The parser already refuses infinite numbers, but a value given to view() need not have
        // come from it.
        if (!element.IsNumber() || !std::isfinite(element.GetDouble())) found->expected(what);
        numbers.push_back(element.GetDouble());
    }
    return numbers;
}

namespace {
// The assignment happens only after read has returned, so a throw leaves the field as it was.
// Other kinds of exception pass through.
template <typename Field, typename Read>
bool readLeniently(Field& field, std::string& problem, Read read) {
    try {
        field = read();
        return true;
    } catch (const JsonFormatError& error) {
        if (problem.empty()) problem = error.what();
        return false;
    }
}
}  // namespace

bool JsonReader::readInto(const char* name, int& field, std::string& problem) const {
    // The field's present value serves as the default, so an absent or null member keeps it and
    // still returns true.
    return readLeniently(field, problem, [&] { return getInt(name, field); });
}

bool JsonReader::readInto(const char* name, std::string& field, std::string& problem) const {
    return readLeniently(field, problem, [&] { return getString(name, field); });
}

// The index becomes part of the path: the third element of "root.children" reads
// "root.children[2]".
std::vector<JsonReader> JsonReader::elements() const {
    if (!m_value->IsArray()) expected("an array");
    std::vector<JsonReader> result;
    result.reserve(m_value->Size());
    for (rapidjson::SizeType i = 0; i < m_value->Size(); ++i)
        result.push_back(child((*m_value)[i], m_path + "[" + std::to_string(i) + "]"));
    return result;
}

// Lists every entry in the document's order, also those that are null and that has() reports as
// missing.
std::vector<std::pair<std::string, JsonReader>> JsonReader::members() const {
    if (!m_value->IsObject()) expected("an object");
    std::vector<std::pair<std::string, JsonReader>> result;
    for (const auto& entry : m_value->GetObject()) {
        std::string name(entry.name.GetString(), entry.name.GetStringLength());
        result.emplace_back(name, child(entry.value, memberPath(name.c_str())));
    }
    return result;
}

std::string JsonReader::asString() const {
    if (!m_value->IsString()) expected("a text");
    // Built with the length, so a text with a zero character inside is not cut short there.
    return std::string(m_value->GetString(), m_value->GetStringLength());
}

// Integers are accepted too and converted; beyond 2^53 a double may no longer hold them exactly.
double JsonReader::asNumber() const {
    if (!m_value->IsNumber() || !std::isfinite(m_value->GetDouble())) expected("a number");
    return m_value->GetDouble();
}

}  // namespace engine
