#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Node;

// A picture as a widget: drawn stretched to the content size, or nine-sliced with cap insets.
// Without a given size the content size is the picture's.
class ImageView : public Widget {
public:
    static ImageView* create();
    // An image view without a picture when the file cannot be loaded (one log line).
    static ImageView* create(const std::string& imageFile);
    bool init() override;

    void loadTexture(const std::string& imageFile);
    const std::string& getTextureFile() const { return m_file; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    // Border widths in texture pixels.
    void setCapInsets(float left, float top, float right, float bottom);
    // The picture's own size (zero without one).
    Size getTextureSize() const { return m_textureSize; }
    Node* getRenderer() const { return m_renderer; }

protected:
    ImageView() = default;
    void onSizeChanged() override;

private:
    void rebuildRenderer();

    std::string m_file;
    bool m_scale9 = false;
    float m_insets[4] = {0, 0, 0, 0};
    bool m_hasInsets = false;
    Size m_textureSize;
    Node* m_renderer = nullptr;  // a part: Sprite or NineSliceSprite
};

}  // namespace engine
