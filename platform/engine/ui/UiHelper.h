#pragma once
#include <string>

namespace engine {

class Node;
class Widget;

// Searches of widget trees and the relative layout pass.
class UiHelper {
public:
    // Depth first: `root` itself (when it is a widget), then each child in drawing order with
    // its subtree. Only widgets are compared and searched into; plain nodes stop the search.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
    // Places every node below `root` that carries layout settings, parents before children,
    // against its parent's content size. Run it again after resizing the root.
    static void doLayout(Node* root);
};

}  // namespace engine
