#pragma once
#include <memory>
#include <type_traits>
#include <utility>

#include "Engine/MessagePayload.h"
#include "Engine/MessageTable.h"

// What a message may be posted with: nothing when the table gives it no payload; else one value
// of its payload's type (shared anew) or a payload received before (passed on as the same object).
template <int Id, typename... Given>
concept PostableAs = (CarriesNothing<Id> && sizeof...(Given) == 0) ||
                     (!CarriesNothing<Id> && sizeof...(Given) == 1 &&
                      (... && (std::is_same_v<std::decay_t<Given>, PayloadOf<Id>> ||
                               std::is_same_v<std::decay_t<Given>, MessagePayload<PayloadOf<Id>>>)));

// Posting to the game's message queue when there is one: tools and tests run the rules and the
// screens without a queue, and shutdown destroys it before them. Each post names its message
// at compile time and passes what PostableAs allows; anything else does not compile.
class MessagePost {
public:
    template <int Id, typename... Given>
    requires PostableAs<Id, Given...>
    static void afterSeconds(float seconds, Given&&... given) {
        post<Id>(Seconds{seconds}, std::forward<Given>(given)...);
    }
    template <int Id, typename... Given>
    requires PostableAs<Id, Given...>
    static void afterFrames(int frames, Given&&... given) {
        post<Id>(Frames{frames}, std::forward<Given>(given)...);
    }
    // On the immediate lane, past whatever the main lane holds.
    template <int Id>
    requires CarriesNothing<Id>
    static void immediately() { post<Id>(Now{}); }

    // A message without payload whose identifier is known only at run time; one that the
    // table does not know, or that should carry a payload, is logged and not posted.
    static void afterFramesById(int id, int frames);

private:
    // When a posted message falls due.
    struct Seconds {
        float seconds;
    };
    struct Frames {
        int frames;
    };
    struct Now {};

    template <int Id, typename When, typename... Given>
    static void post(When when, Given&&... given) {
        if constexpr (sizeof...(Given) == 0)
            enqueue(Id, when, nullptr);
        else if constexpr ((... && std::is_same_v<std::decay_t<Given>, PayloadOf<Id>>))
            enqueue(Id, when, std::make_shared<PayloadOf<Id>>(std::forward<Given>(given)...));
        else
            enqueue(Id, when, (..., given.shared()));
    }
    static void enqueue(int id, Seconds when, std::shared_ptr<void> payload);
    static void enqueue(int id, Frames when, std::shared_ptr<void> payload);
    static void enqueue(int id, Now when, std::shared_ptr<void> payload);
};
