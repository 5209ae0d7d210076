#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// A container: an optional fill colour, an optional background picture (stretched or
// nine-sliced to the size) and, when clipping, its children shown only inside its rectangle
// (touches outside it do not reach the widgets inside either).
class Panel : public Widget {
public:
    static Panel* create();
    bool init() override;

    void setBackgroundColor(const Color4B& color) { m_backgroundColor = color; }
    void removeBackgroundColor() { m_backgroundColor.reset(); }
    const std::optional<Color4B>& getBackgroundColor() const { return m_backgroundColor; }
    void setBackgroundImage(const std::string& file);
    void setBackgroundImageScale9Enabled(bool enabled);
    // Border widths in texture pixels.
    void setBackgroundImageCapInsets(float left, float top, float right, float bottom);
    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool isClippingEnabled() const { return m_clipping; }
    bool clipsChildren() const override { return m_clipping; }

    void visit(Renderer& renderer, const VisitState& parent) override;
    void draw(Renderer& renderer, const VisitState& self) override;

protected:
    Panel() = default;
    void onSizeChanged() override;

private:
    void fillRect(Renderer& renderer, const VisitState& self, const Color4B& color) const;
    void rebuildBackground();

    std::optional<Color4B> m_backgroundColor;
    std::string m_backgroundFile;
    bool m_backgroundScale9 = false;
    std::optional<std::array<float, 4>> m_insets;
    Node* m_background = nullptr;
    bool m_clipping = false;
};

}  // namespace engine
