#include "engine/ui/Helper.h"

#include <deque>

namespace engine::ui {

namespace {
// Breadth first over widgets and plain nodes alike: a layout may sit under an ordinary node.
template <class Match>
Widget* seek(Node* root, Match match)
{
    if (!root) return nullptr;
    std::deque<Node*> queue{root};
    while (!queue.empty()) {
        Node* n = queue.front();
        queue.pop_front();
        if (auto* w = dynamic_cast<Widget*>(n); w && match(w)) return w;
        for (Node* child : n->getChildren()) queue.push_back(child);
    }
    return nullptr;
}
} // namespace

Widget* Helper::seekWidgetByName(Node* root, const std::string& name)
{
    return seek(root, [&](Widget* w) { return w->getName() == name; });
}

Widget* Helper::seekWidgetByTag(Node* root, int tag)
{
    return seek(root, [&](Widget* w) { return w->getTag() == tag; });
}

Widget* Helper::seekActionWidgetByActionTag(Node* root, int actionTag)
{
    if (actionTag == 0) return nullptr;
    return seek(root, [&](Widget* w) { return w->getActionTag() == actionTag; });
}

Widget* Helper::seekWidgetByPath(Node* root, const std::string& path)
{
    Node* at = root;
    bool first = true;
    size_t start = 0;
    while (at) {
        size_t slash = path.find('/', start);
        std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!step.empty()) {
            // The first name may be the root itself; every later one lies below the widget found before it.
            Node* from = at;
            at = seek(at, [&](Widget* w) { return w->getName() == step && (first || w != from); });
            first = false;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return dynamic_cast<Widget*>(at);
}

} // namespace engine::ui
