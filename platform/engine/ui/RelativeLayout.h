#pragma once
#include "engine/ui/ScreenNodeDescription.h"

namespace engine {

// The relative layout of one node inside its parent.
//
// A percent position or size replaces the plain one; on each axis a margin wins over the
// percent. One margin pins that edge of the node's box (content size × scale, around the
// anchor) at that distance from the parent's edge; with stretch and both margins of an axis
// the node spans between them.
class RelativeLayout {
public:
    struct Box {
        float x = 0, y = 0;           // position in the parent
        float width = 0, height = 0;  // content size
        float anchorX = 0, anchorY = 0;
        float scaleX = 1, scaleY = 1;
    };

    static Box place(const LayoutSpec& layout, Box box, float parentWidth, float parentHeight);
};

}  // namespace engine
