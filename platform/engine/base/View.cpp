/*
 * Views come from the installed factory; a plain View is the fallback when no factory is set or it
 * returns null for the name.
 */
#include "engine/base/View.h"

namespace engine {
namespace {
View::Factory& factory() {
    // Built on first use, so setFactory works even during static initialisation.
    static View::Factory instance;
    return instance;
}
}  // namespace

std::unique_ptr<View> View::create(const std::string& name) {
    if (const Factory& make = factory()) {
        if (auto view = make(name)) return view;
    }
    return std::make_unique<View>(name);
}

void View::setFactory(Factory replacement) { factory() = std::move(replacement); }

View::View(std::string name, Size frameSize, bool retina)
    : m_name(std::move(name)), m_frameSize(frameSize), m_retina(retina) {}

View::~View() = default;

}  // namespace engine
