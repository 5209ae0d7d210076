#pragma once
#include <functional>
#include <string>

namespace plugins {

// Puts the stand-in ads on screen. The ads services decide what shows and when; a presenter
// only draws and reports clicks through the callbacks it is given.
class AdPresenter {
public:
    using CardId = unsigned;

    virtual ~AdPresenter() = default;

    // A strip along the bottom edge; onClick runs when it is clicked.
    virtual void showStrip(const std::string& title, std::function<void()> onClick) = 0;
    virtual void hideStrip() = 0;
    // A card over the whole screen that takes every touch while it is up; onClick runs when
    // it is clicked. A later card lies over an earlier one.
    virtual CardId showCard(const std::string& title, const std::string& detail, std::function<void()> onClick) = 0;
    virtual void hideCard(CardId card) = 0;
};

}  // namespace plugins
