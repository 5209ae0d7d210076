#pragma once
#include <vector>

#include "engine/render/CommandShapes.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/PixelRect.h"
#include "engine/render/ReplayContext.h"

struct SDL_Vertex;

namespace engine {

class ReplayTextures;

// Draws a frame's triangle batches: one-colour rectangles as fills, on the software renderer a
// picture turned as a whole as one turned copy, anything else as geometry.
class TriangleReplay {
public:
    TriangleReplay(ReplayContext& context, ReplayTextures& textures);

    void draw(const FrameRecording::Command& command, const DrawState& state);

private:
    // Whether all of the turned picture that `clip` (picture pixels) lets through is see-through.
    bool onlySeeThroughIn(const FrameRecording::Command& command, const command_shapes::TurnedPicture& turned,
                          const PixelRect& clip);
    // A whole picture turned about its centre, as one turned copy.
    void drawTurned(const FrameRecording::Command& command, const command_shapes::TurnedPicture& turned,
                    const DrawState& state);

    ReplayContext& m_context;
    ReplayTextures& m_textures;
    // The software renderer copies a turned picture for a fraction of what filling its two
    // triangles costs.
    bool m_turnedAsCopies = false;
    std::vector<SDL_Vertex> m_geometry;
};

}  // namespace engine
