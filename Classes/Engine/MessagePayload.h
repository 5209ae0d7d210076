#pragma once
#include <memory>
#include <utility>

#include "Engine/MessageTable.h"

// A message's payload seen as the type the table gives its identifier. It may be empty (a
// message posted without one); it keeps the very object it was given, so that a receiver can
// pass it on unchanged.
template <typename T>
class MessagePayload {
public:
    MessagePayload() = default;

    // The payload of a message whose identifier is known when the code is compiled.
    template <int Id>
    requires std::is_same_v<PayloadOf<Id>, T>
    static MessagePayload of(const std::shared_ptr<void>& payload) { return MessagePayload(payload); }
    // For an identifier known only at run time: empty, with a log line, when the table gives
    // that identifier another payload type or does not know it.
    static MessagePayload of(int id, const std::shared_ptr<void>& payload) {
        const MessageEntry* entry = findMessage(id);
        if (entry && entry->payload == payloadKindOfType<T>()) return MessagePayload(payload);
        reportMismatch(id);
        return {};
    }

    const T* get() const { return static_cast<const T*>(erased.get()); }
    const T* operator->() const { return get(); }
    const T& operator*() const { return *get(); }
    explicit operator bool() const { return erased != nullptr; }
    // The pointer as the queue carries it, to post it again.
    const std::shared_ptr<void>& shared() const { return erased; }

private:
    explicit MessagePayload(std::shared_ptr<void> payload) : erased(std::move(payload)) {}
    static void reportMismatch(int id);

    std::shared_ptr<void> erased;
};

// The log lines of a payload read against the table, and of an identifier it does not know.
void reportPayloadMismatch(int id);
void reportUnknownMessage(int id);

template <typename T>
void MessagePayload<T>::reportMismatch(int id) {
    reportPayloadMismatch(id);
}
