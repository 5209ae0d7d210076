#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A picture cut in nine: corners keep their size, edges stretch along one axis, the centre
// along both, to fill the content size. The cap insets are the centre rectangle, in
// texture pixels from the top left of the picture (default: the middle third).
class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create(const std::string& filename);
    static NineSliceSprite* create(const std::string& filename, const Rect& capInsets);
    static NineSliceSprite* createWithTexture(Texture2D* texture, const Rect& capInsets = Rect::ZERO);
    ~NineSliceSprite() override;
    bool initWithTexture(Texture2D* texture, const Rect& capInsets);

    void setTexture(const std::string& filename);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    void setCapInsets(const Rect& capInsets);
    // Border widths in texture pixels.
    void setInsets(float left, float top, float right, float bottom);
    const Rect& getCapInsets() const { return m_capInsets; }
    Size getOriginalSize() const;

    void draw(Renderer& renderer, const VisitState& self) override;

protected:
    NineSliceSprite() = default;

private:
    void replaceTexture(Texture2D* texture);

    Texture2D* m_texture = nullptr;
    Rect m_capInsets;
};

}  // namespace engine
