#pragma once
#include "Engine/User/JsonFileStore.h"

// How the hint helps: it plays the pair (the default, as it always did), or it only shows the
// pair and its path and leaves the playing to the player. Kept in a file of its own.
class HintSettings {
public:
    static constexpr const char* kFileName = "quorvel_hint.json";

    HintSettings() : store(kFileName) {}
    void load();

    bool showsPair() const { return showPair; }
    void setShowsPair(bool value);

private:
    JsonFileStore store;
    bool showPair = false;
};
