#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The SDL2 backend: transformed, colour-modulated textured triangles (axis-aligned quads go
// through plain copies), alpha blending, and clipping through render targets and a mask
// built from the stencil's alpha. Frames are drawn into an offscreen picture (a software
// surface, no display needed) or into the canvas texture of a window's renderer.
class SdlRenderer : public Renderer {
public:
    // A software renderer on a surface of this size.
    static std::shared_ptr<SdlRenderer> createOffscreen(int width, int height);
    // Takes over `device` (a window's renderer) and draws into a canvas of this size.
    static std::shared_ptr<SdlRenderer> createForDevice(SDL_Renderer* device, int width, int height);
    ~SdlRenderer() override;

    Size getOutputSize() const override { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    void beginFrame(const Color4B& clearColor) override;
    void endFrame() override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                       size_t indexCount) override;
    void drawQuad(Texture2D* texture, const Vec2 (&corners)[4], const Rect& texels, const Color4B& color) override;
    void beginClip(bool inverted, float alphaThreshold) override;
    void beginClipContent() override;
    void endClip() override;

    // The last frame drawn (RGBA).
    Image readPixels() const;
    bool saveScreenshot(const std::string& path) const;

    // Window use: the canvas the frame is drawn into, and the device it belongs to.
    SDL_Texture* getCanvas() const { return m_canvas; }
    SDL_Renderer* getDevice() const { return m_device; }
    // Frees every device object (before the window goes); drawing then does nothing.
    void releaseDevice();
    bool isSoftware() const { return m_software; }

protected:
    void forgetTexture(const Texture2D* texture) override;

private:
    struct ClipLevel {
        SDL_Texture* stencil = nullptr;
        SDL_Texture* content = nullptr;
        SDL_Texture* composite = nullptr;
        SDL_Texture* outer = nullptr;  // the target drawn into before this level
        bool inverted = false;
        float alphaThreshold = 1.0f;
        bool inStencil = false;
        bool skipContent = false;  // nothing can show (an empty stencil, not inverted)
        bool clipped = false;      // content drawing is limited to clipRect
        int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
        bool hasStencilBounds = false;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    SdlRenderer(SDL_Renderer* device, SDL_Surface* surface, int width, int height);
    SDL_Texture* deviceTexture(Texture2D* texture);
    SDL_Texture* makeTarget();
    void noteStencilBounds(const Vec2& p);
    // Whether draws are to be dropped (the content of a clip that cannot show).
    bool drawingSuppressed() const;
    void applyClipOf(const ClipLevel* level);
    SDL_Texture* baseTarget() const { return m_canvas; }

    SDL_Renderer* m_device = nullptr;
    SDL_Surface* m_surface = nullptr;  // offscreen only
    SDL_Texture* m_canvas = nullptr;   // window only
    int m_width = 0;
    int m_height = 0;
    bool m_software = false;
    std::unordered_map<const Texture2D*, SDL_Texture*> m_textures;
    std::vector<ClipLevel> m_clipLevels;  // pooled by depth
    size_t m_clipDepth = 0;
    std::vector<uint32_t> m_stencilPixels;
    std::vector<uint32_t> m_contentPixels;
};

}  // namespace engine
