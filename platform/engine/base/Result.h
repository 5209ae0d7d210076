#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// The reason a step failed, in words fit for the log or the terminal. Any Result is made from it:
//     if (!ok) return Failure{"cannot replace " + path};
struct Failure {
    std::string message;
};

// What a step of ours that can fail gives back: its value, or the Failure that stopped it.
// The caller decides what to do with the message (log it, show it, pass it on).
//     Result<std::unique_ptr<Atlas>> atlas = Atlas::load(file);
//     if (!atlas) return Failure{atlas.error()};
template <typename T = void>
class [[nodiscard]] Result {
public:
    // Anything T is made from (a unique_ptr of a derived class, a string literal).
    template <typename U, typename = std::enable_if_t<std::is_constructible_v<T, U&&> &&
                                                      !std::is_same_v<std::decay_t<U>, Failure> &&
                                                      !std::is_same_v<std::decay_t<U>, Result>>>
    Result(U&& value) : m_value(std::in_place, std::forward<U>(value)) {}
    Result(Failure failure) : m_error(std::move(failure.message)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only on success.
    T& value() & { return *m_value; }
    const T& value() const& { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    // Empty on success.
    const std::string& error() const { return m_error; }

private:
    std::optional<T> m_value;
    std::string m_error;
};

// A step with nothing to give back but whether it worked.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_error(std::move(failure.message)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return m_error; }

private:
    bool m_failed = false;
    std::string m_error;
};

}  // namespace engine
