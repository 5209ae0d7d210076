#include "engine/io/JsonReader.h"

#include <rapidjson/error/en.h>

#include <cmath>
#include <limits>

namespace engine {

JsonReader::JsonReader(std::shared_ptr<rapidjson::Document> document, const rapidjson::Value* value,
                       std::string path, std::string file)
    : m_document(std::move(document)), m_value(value), m_path(std::move(path)), m_file(std::move(file)) {}

JsonReader JsonReader::parse(const std::string& file, const std::string& text) {
    JsonReader reader = parseValue(file, text);
    if (!reader.isObject()) reader.expected("an object");
    return reader;
}

JsonReader JsonReader::parseValue(const std::string& file, const std::string& text) {
    auto document = std::make_shared<rapidjson::Document>();
    // Iterative parsing: a deeply nested document cannot exhaust the stack.
    document->Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document->HasParseError()) {
        throw JsonFormatError(file + ": not valid JSON at byte " + std::to_string(document->GetErrorOffset()) +
                              ": " + rapidjson::GetParseError_En(document->GetParseError()));
    }
    const rapidjson::Value* root = document.get();
    return JsonReader(std::move(document), root, "top level", file);
}

void JsonReader::fail(const std::string& message) const {
    throw JsonFormatError(m_file + ": " + m_path + ": " + message);
}

JsonReader JsonReader::child(const rapidjson::Value& value, const std::string& path) const {
    return JsonReader(m_document, &value, path, m_file);
}

std::string JsonReader::memberPath(const char* name) const {
    return m_path == "top level" ? std::string(name) : m_path + "." + name;
}

bool JsonReader::has(const char* name) const {
    return m_value->IsObject() && m_value->HasMember(name) && !(*m_value)[name].IsNull();
}

JsonReader JsonReader::member(const char* name) const {
    if (!m_value->IsObject()) expected("an object");
    auto it = m_value->FindMember(name);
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
    if (!value.IsArray() || value.Size() != count) found->expected(what);
    std::vector<double> numbers;
    for (const auto& element : value.GetArray()) {
        if (!element.IsNumber() || !std::isfinite(element.GetDouble())) found->expected(what);
        numbers.push_back(element.GetDouble());
    }
    return numbers;
}

std::vector<JsonReader> JsonReader::elements() const {
    if (!m_value->IsArray()) expected("an array");
    std::vector<JsonReader> result;
    result.reserve(m_value->Size());
    for (rapidjson::SizeType i = 0; i < m_value->Size(); ++i)
        result.push_back(child((*m_value)[i], m_path + "[" + std::to_string(i) + "]"));
    return result;
}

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
    return std::string(m_value->GetString(), m_value->GetStringLength());
}

double JsonReader::asNumber() const {
    if (!m_value->IsNumber() || !std::isfinite(m_value->GetDouble())) expected("a number");
    return m_value->GetDouble();
}

}  // namespace engine
