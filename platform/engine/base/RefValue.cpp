/*
 * Wraps one variant value in a reference-counted object and reads it back by type. The create
 * functions go through adopt(), so the returned RefPtr holds the sole reference.
 */
#include "engine/base/RefValue.h"

namespace engine {

RefPtr<RefValue> RefValue::adopt(RefValue* value) {
    RefPtr<RefValue> held(value);
    // The count starts at 1 and held raises it to 2; dropping the creator's reference leaves 1.
    value->release();
    return held;
}

RefPtr<RefValue> RefValue::createText(std::string text) { return adopt(new RefValue(std::move(text))); }
RefPtr<RefValue> RefValue::createInteger(int value) { return adopt(new RefValue(value)); }
RefPtr<RefValue> RefValue::createFloat(float value) { return adopt(new RefValue(value)); }
RefPtr<RefValue> RefValue::createDouble(double value) { return adopt(new RefValue(value)); }

const std::string& RefValue::getText() const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&m_value);
    return text ? *text : empty;
}

int RefValue::getInteger() const {
    const auto* value = std::get_if<int>(&m_value);
    return value ? *value : 0;
}

float RefValue::getFloat() const {
    const auto* value = std::get_if<float>(&m_value);
    return value ? *value : 0.0f;
}

double RefValue::getDouble() const {
    const auto* value = std::get_if<double>(&m_value);
    return value ? *value : 0.0;
}

}  // namespace engine
