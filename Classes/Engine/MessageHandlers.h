#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/MessagePayload.h"
#include "Engine/MessageTable.h"

// A receiver's table of message handlers. Each entry names its message at compile time, and
// its handler takes what the message table gives that message: nothing, or the payload as its
// type. A handler of another type does not compile.
template <typename Owner>
class MessageHandlers {
public:
    template <int Id>
    requires CarriesNothing<Id> MessageHandlers& on(void (Owner::*handler)()) {
        entries.push_back({Id, [handler](Owner& owner, const std::shared_ptr<void>&) { (owner.*handler)(); }});
        return *this;
    }
    template <int Id>
    requires(!CarriesNothing<Id>) MessageHandlers& on(void (Owner::*handler)(const MessagePayload<PayloadOf<Id>>&)) {
        entries.push_back({Id, [handler](Owner& owner, const std::shared_ptr<void>& payload) {
                               (owner.*handler)(MessagePayload<PayloadOf<Id>>::template of<Id>(payload));
                           }});
        return *this;
    }

    // Runs the handler of the message; false when the table has none for it.
    bool dispatch(Owner& owner, int id, const std::shared_ptr<void>& payload) const {
        if (!findMessage(id)) {
            reportUnknownMessage(id);
            return false;
        }
        for (const auto& [messageId, handle] : entries) {
            if (messageId != id) continue;
            handle(owner, payload);
            return true;
        }
        return false;
    }

private:
    using Handle = std::function<void(Owner&, const std::shared_ptr<void>&)>;
    std::vector<std::pair<int, Handle>> entries;
};
