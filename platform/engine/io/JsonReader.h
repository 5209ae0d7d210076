#pragma once
#include <rapidjson/document.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

// Thrown by JsonReader; its text names the file, the member and what was expected.
class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checked access to one value of a JSON document, for loaders of our own file formats.
// Every accessor that finds a member of the wrong kind throws JsonFormatError with a message
// like "res/GUIGame.csb: root.children[2].size: expected an array of 2 numbers", so a loader
// reads the whole document first and builds nothing from a bad one.
class JsonReader {
public:
    // Deeper documents are refused: every recursive walk of a parsed value (writing it out,
    // copying it, a loader's descent) then stays far from the end of the stack.
    static constexpr unsigned kMaxNesting = 512;

    // Parses text; throws JsonFormatError when it is not JSON or its top level is no object.
    static JsonReader parse(const std::string& file, const std::string& text);
    // The parser under every reader of JSON: iterative and nesting capped. A failure with the
    // reason (a parse error, its byte offset) when text is refused.
    static Result<> parseDocument(const std::string& text, rapidjson::Document& document);
    // Checked access to a value of a document the caller keeps alive.
    static JsonReader view(const rapidjson::Value& value, const std::string& file);
    // The same for a format whose top level may be any value; throws only when it is not JSON.
    static JsonReader parseValue(const std::string& file, const std::string& text);

    const std::string& path() const { return m_path; }
    const std::string& file() const { return m_file; }
    const rapidjson::Value& value() const { return *m_value; }

    bool isObject() const { return m_value->IsObject(); }
    bool isArray() const { return m_value->IsArray(); }
    bool isNull() const { return m_value->IsNull(); }
    bool has(const char* name) const;

    // Members; a missing member gives the default, a member of the wrong kind throws.
    JsonReader member(const char* name) const;  // required
    std::optional<JsonReader> optionalMember(const char* name) const;
    std::string getString(const char* name, const std::string& fallback = "") const;
    std::string requireString(const char* name) const;
    double getNumber(const char* name, double fallback) const;
    double requireNumber(const char* name) const;
    int getInt(const char* name, int fallback) const;
    bool getBool(const char* name, bool fallback) const;
    // A fixed-length array of numbers; absent gives nullopt.
    std::optional<std::vector<double>> getNumbers(const char* name, size_t count) const;

    // For stores that keep every sound member of a damaged document: field takes the member when
    // it is of field's kind and keeps its value otherwise. False when the member is there but of
    // another kind; its reason goes to problem unless an earlier one is there.
    bool readInto(const char* name, int& field, std::string& problem) const;
    bool readInto(const char* name, std::string& field, std::string& problem) const;

    // This value as an array / object (throws when it is not one).
    std::vector<JsonReader> elements() const;
    std::vector<std::pair<std::string, JsonReader>> members() const;
    std::string asString() const;
    double asNumber() const;

    // Throws JsonFormatError("<file>: <path>: <message>").
    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] void expected(const std::string& what) const { fail("expected " + what); }

private:
    JsonReader(std::shared_ptr<rapidjson::Document> document, const rapidjson::Value* value, std::string path,
               std::string file);
    JsonReader child(const rapidjson::Value& value, const std::string& path) const;
    std::string memberPath(const char* name) const;

    std::shared_ptr<rapidjson::Document> m_document;  // keeps the values alive
    const rapidjson::Value* m_value;
    std::string m_path;
    std::string m_file;
};

}  // namespace engine
