#pragma once
#include <string>

#include "engine/base/Result.h"
#include "engine/ui/ScreenNodeDescription.h"

namespace engine {

class Node;

// Builds the node tree of a screen file (see assets/FORMATS.md). The whole file is checked
// before anything is built: a missing or malformed file gives null and one log line naming
// the file, the member and what was expected. A picture that cannot be loaded leaves its
// node empty (with one log line) rather than failing the screen.
//
// Every node of the file carries the "ComExtensionData" component with its custom property
// (empty when the file gives none) and, when it has layout settings, a LayoutComponent. The
// root takes the design size when it has no size of its own; the layout pass has run once.
class ScreenLoader {
public:
    // Autoreleased root, or null.
    static Node* load(const std::string& file);
    // The same, with the reason when it fails (nothing is logged).
    static Result<Node*> tryLoad(const std::string& file);
    static Result<Node*> build(const ScreenFileDescription& spec, const std::string& file);

private:
    static Result<Node*> buildNode(const ScreenNodeDescription& spec, const std::string& path, const std::string& file);
    static Node* createForType(const ScreenNodeDescription& spec);
    static void applyCommon(Node* node, const ScreenNodeDescription& spec);
};

}  // namespace engine
