#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Label;

// A push button: a picture for each of normal, pressed and disabled (the pressed and
// disabled ones default to the normal picture), an optional title, and an optional press
// zoom that enlarges picture and title while a touch holds the button. Touch is on and
// touches are swallowed from the start.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "");
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    // Border widths in texture pixels.
    void setCapInsets(float left, float top, float right, float bottom);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    std::string getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    // The title's label (screens move and restyle it); it is a part of the button, not a child.
    Label* getTitleRenderer() const { return m_title; }
    Label* getTitleLabel() const { return m_title; }

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return m_pressedActionEnabled; }
    // The zoom while pressed: 0.1 draws the button 10 % larger.
    void setZoomScale(float scale) { m_zoomScale = scale; }
    float getZoomScale() const { return m_zoomScale; }

    void setEnabled(bool enabled) override;
    void setHighlighted(bool highlighted) override;

    // Which picture shows now: 0 normal, 1 pressed, 2 disabled.
    int getShownState() const;
    Node* getRendererNormal() const { return m_renderers[0]; }
    Node* getRendererClicked() const { return m_renderers[1]; }
    Node* getRendererDisabled() const { return m_renderers[2]; }

protected:
    Button() = default;
    void onSizeChanged() override;

private:
    void loadState(int state, const std::string& file);
    void updateShownState();

    std::string m_files[3];
    Node* m_renderers[3] = {nullptr, nullptr, nullptr};
    Size m_textureSizes[3];
    bool m_scale9 = false;
    float m_insets[4] = {0, 0, 0, 0};
    bool m_hasInsets = false;
    Label* m_title = nullptr;
    Vec2 m_titleCentre;  // the title keeps its offset from here when the size changes
    bool m_pressedActionEnabled = false;
    float m_zoomScale = 0.1f;
};

}  // namespace engine
