/*
 * Walks node trees for two purposes: finding a widget by name or tag, and applying relative layout
 * settings. Both searches share one recursive template and differ in the test they pass to it. The
 * layout pass reads each child's geometry, lets RelativeLayout compute the new box, writes it back
 * and then descends.
 */
#include "engine/ui/UiHelper.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/RelativeLayout.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {
template <typename Matches>
Widget* seek(Node* root, const Matches& matches) {
    if (!root) return nullptr;
    // A plain root node cannot match, but its widget children are still searched; below the root,
    // a plain node ends its branch.
    if (auto* widget = dynamic_cast<Widget*>(root); widget && matches(widget)) return widget;
    for (Node* child : root->getChildren()) {
        if (!dynamic_cast<Widget*>(child)) continue;
        if (Widget* found = seek(child, matches)) return found;
    }
    return nullptr;
}
}  // namespace

Widget* UiHelper::seekWidgetByName(Node* root, const std::string& name) {
    return seek(root, [&](const Widget* widget) { return widget->getName() == name; });
}

Widget* UiHelper::seekWidgetByTag(Node* root, int tag) {
    return seek(root, [&](const Widget* widget) { return widget->getTag() == tag; });
}

void UiHelper::doLayout(Node* root) {
    if (!root) return;
    const Size& parentSize = root->getContentSize();
    for (Node* child : root->getChildren()) {
        if (auto* component = dynamic_cast<LayoutComponent*>(child->getComponent(LayoutComponent::COMPONENT_NAME))) {
            RelativeLayout::Box box;
            box.x = child->getPositionX();
            box.y = child->getPositionY();
            box.width = child->getContentSize().width;
            box.height = child->getContentSize().height;
            box.anchorX = child->getAnchorPoint().x;
            box.anchorY = child->getAnchorPoint().y;
            box.scaleX = child->getScaleX();
            box.scaleY = child->getScaleY();
            // The box holds the child's current values, so a repeated pass starts from what the
            // previous one left.
            const RelativeLayout::Box placed =
                RelativeLayout::place(component->getLayout(), box, parentSize.width, parentSize.height);
            child->setPosition(placed.x, placed.y);
            if (placed.width != box.width || placed.height != box.height) {
                // Without this, the next adaptSizeTo would overwrite the placed size with the
                // natural one. A child of 100 by 40 placed at 150 by 40 becomes fixed, while one
                // placed at its old size keeps adapting.
                if (auto* widget = dynamic_cast<Widget*>(child)) widget->ignoreContentAdaptWithSize(false);
                child->setContentSize(Size(placed.width, placed.height));
            }
        }
        // Comes after the child's own placement so that grandchildren are measured against its new
        // size, and also runs for children without layout settings.
        doLayout(child);
    }
}

}  // namespace engine
