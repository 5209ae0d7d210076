#pragma once
#include <memory>
#include <utility>

#include "Engine/MessagePayload.h"
#include "Engine/MessageTable.h"

// Posting to the game's message queue when there is one: tools and tests run the rules and the
// screens without a queue, and shutdown destroys it before them. Each post names its message
// at compile time and passes what the message table gives it: nothing, a value of the
// payload's type (shared anew), or a payload received before (passed on as the same object).
// Anything else does not compile.
class MessagePost {
public:
    template <int Id>
    requires CarriesNothing<Id>
    static void afterSeconds(float seconds) { postAfterSeconds(Id, seconds, nullptr); }
    template <int Id, typename T = PayloadOf<Id>>
    requires(!CarriesNothing<Id> && std::is_same_v<T, PayloadOf<Id>>) static void afterSeconds(float seconds, T value) {
        postAfterSeconds(Id, seconds, std::make_shared<T>(std::move(value)));
    }
    template <int Id>
    requires(!CarriesNothing<Id>) static void afterSeconds(float seconds,
                                                           const MessagePayload<PayloadOf<Id>>& received) {
        postAfterSeconds(Id, seconds, received.shared());
    }

    template <int Id>
    requires CarriesNothing<Id>
    static void afterFrames(int frames) { postAfterFrames(Id, frames, nullptr); }
    template <int Id, typename T = PayloadOf<Id>>
    requires(!CarriesNothing<Id> && std::is_same_v<T, PayloadOf<Id>>) static void afterFrames(int frames, T value) {
        postAfterFrames(Id, frames, std::make_shared<T>(std::move(value)));
    }
    template <int Id>
    requires(!CarriesNothing<Id>) static void afterFrames(int frames, const MessagePayload<PayloadOf<Id>>& received) {
        postAfterFrames(Id, frames, received.shared());
    }

    // On the immediate lane, past whatever the main lane holds.
    template <int Id>
    requires CarriesNothing<Id>
    static void immediately() { postImmediately(Id, nullptr); }

    // A message without payload whose identifier is known only at run time; one that the
    // table does not know, or that should carry a payload, is logged and not posted.
    static void afterFramesById(int id, int frames);

private:
    static void postAfterSeconds(int id, float seconds, std::shared_ptr<void> payload);
    static void postAfterFrames(int id, int frames, std::shared_ptr<void> payload);
    static void postImmediately(int id, std::shared_ptr<void> payload);
};
