#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A picture, or a rectangle of one (in texture pixels, origin top left). Its content size is
// the rectangle's size.
class Sprite : public Node {
public:
    // Without a picture (draws nothing until given one).
    static Sprite* create();
    // Null when the file is missing or undecodable.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

    // The whole of the new picture; a file that cannot be loaded leaves the sprite as it was.
    virtual void setTexture(const std::string& filename);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedY() const { return m_flippedY; }

    void draw(Renderer& renderer, const VisitState& self) override;

protected:
    Sprite() = default;
    // The texture to draw with, after the node's shader program.
    Texture2D* textureForDrawing() const;

private:
    void replaceTexture(Texture2D* texture);

    Texture2D* m_texture = nullptr;
    Rect m_textureRect;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

}  // namespace engine
