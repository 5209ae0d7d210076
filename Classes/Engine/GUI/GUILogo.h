#pragma once
#include <string>

#include "BaseGUI/BaseLayer.h"

// The first screen: plays the studio logo once, then asks for the loading screen.
class GUILogo : public BaseLayer {
public:
    static constexpr const char* kLogoAnimation = "efxLogoStudio";
    static constexpr int kLogoZOrder = 100;

    static GUILogo* create(int layerId, const std::string& screenFile);

    void initGUI() override;

protected:
    GUILogo() = default;
};
