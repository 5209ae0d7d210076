#pragma once
#include "Engine/User/JsonFileStore.h"

// The player's choice of deals: by default every deal can be cleared; with unsolvable deals
// allowed, a deal only needs a first pair, as it always did.
class DealSettings {
public:
    static constexpr const char* kFileName = "quorvel_deals.json";

    DealSettings() : store(kFileName) {}
    void load();

    bool allowsUnsolvable() const { return allowUnsolvable; }
    void setAllowUnsolvable(bool value);

private:
    JsonFileStore store;
    bool allowUnsolvable = false;
};
