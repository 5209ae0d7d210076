#pragma once
#include <string>
#include <variant>

#include "engine/base/Ref.h"

namespace engine {

// One reference-counted value (text, integer, single or double precision) for a RefArray.
class RefValue : public Ref {
public:
    enum class Kind { Text, Integer, Float, Double };

    static RefPtr<RefValue> createText(std::string text);
    static RefPtr<RefValue> createInteger(int value);
    static RefPtr<RefValue> createFloat(float value);
    static RefPtr<RefValue> createDouble(double value);

    Kind getKind() const { return static_cast<Kind>(m_value.index()); }
    // Each getter gives the stored value when the kind matches and a zero value otherwise.
    const std::string& getText() const;
    int getInteger() const;
    float getFloat() const;
    double getDouble() const;

private:
    using Storage = std::variant<std::string, int, float, double>;
    explicit RefValue(Storage value) : m_value(std::move(value)) {}
    static RefPtr<RefValue> adopt(RefValue* value);

    Storage m_value;
};

}  // namespace engine
