/*
 * Turns node trees built in memory into the JSON text of layout files. addLayout gives the pack a
 * callback that builds the tree and passes it to layoutJson, and addBackdrop goes the same way
 * with a tree of one sprite. toJson walks the tree from the root down and writes most fields only
 * where they differ from the node's defaults. Picture names are checked in that walk: an unknown
 * one is reported to the pack, and the walk goes on.
 */
#include "tools/assetgen/Layout.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace assetgen {

using nlohmann::ordered_json;

LNode LNode::node(const std::string& name, double w, double h) {
    LNode n;
    n.name = name;
    n.w = w;
    n.h = h;
    return n;
}

LNode LNode::sprite(const std::string& name, const std::string& image) {
    LNode n;
    n.type = "Sprite";
    n.name = name;
    n.image = image;
    return n;
}

// The reference points into the children vector, so a later add() or with() on the same parent may
// reallocate and leave it dangling. Finish one child before adding its sibling.
LNode& LNode::add(const LNode& child) {
    children.push_back(child);
    return children.back();
}

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins. The node itself is not tested.
LNode* LNode::find(const std::string& childName) {
    for (auto& c : children) {
        if (c.name == childName) return &c;
        if (LNode* f = c.find(childName)) return f;
    }
    return nullptr;
}

namespace {

double tidy(double v) { return std::round(v * 1000.0) / 1000.0; }

ordered_json toJson(const AssetPack& pack, const LNode& n, const std::string& file, bool root) {
    ordered_json j;
    if (!root) j["type"] = n.type;
    if (!n.name.empty()) j["name"] = n.name;
    if (n.tagValue != -1) j["tag"] = n.tagValue;
    if (n.zValue != 0) j["z"] = n.zValue;
    if (n.x != 0 || n.y != 0) j["position"] = {tidy(n.x), tidy(n.y)};
    if (n.ax >= 0) j["anchor"] = {tidy(n.ax), tidy(n.ay)};
    // Only plain nodes write a size; w and h set on a sprite are ignored.
    if (n.type == "Node" && (n.w != 0 || n.h != 0)) j["size"] = {tidy(n.w), tidy(n.h)};
    if (n.sx != 1 || n.sy != 1) j["scale"] = {tidy(n.sx), tidy(n.sy)};
    if (n.rotation != 0) j["rotation"] = tidy(n.rotation);
    if (n.flipX) j["flipX"] = true;
    if (!n.visible) j["visible"] = false;
    if (n.opacity != 255) j["opacity"] = n.opacity;
    if (n.color[0] != 255 || n.color[1] != 255 || n.color[2] != 255) j["color"] = {n.color[0], n.color[1], n.color[2]};
    if (n.type == "Sprite") {
        j["image"] = n.image;
        if (!pack.isPicture(n.image)) pack.error(file + ": node \"" + n.name + "\" names unknown picture " + n.image);
    }
    if (!n.children.empty()) {
        ordered_json list = ordered_json::array();
        for (const auto& c : n.children) list.push_back(toJson(pack, c, file, false));
        j["children"] = list;
    }
    return j;
}

}  // namespace

std::string layoutJson(const AssetPack& pack, const LNode& root, const std::string& fileName) {
    ordered_json j = toJson(pack, root, fileName, true);
    // A root without a size gets the design window, whose centre is the (384, 512) used by
    // addBackdrop.
    if (root.w == 0 && root.h == 0) j["size"] = {768, 1024};
    return j.dump(1) + "\n";
}

void addBackdrop(AssetPack& pack, const std::string& layoutFile, const std::string& picture) {
    // Cuts at the first dot; without one, find() gives npos and the whole name is kept.
    const std::string name = layoutFile.substr(0, layoutFile.find('.'));
    addLayout(pack, layoutFile, [name, picture] {
        LNode root = LNode::node(name);
        root.add(LNode::sprite(name, picture).at(384, 512));
        return root;
    });
}

void addTrayTool(LNode& page, const std::string& name, const std::string& image, double x, double y) {
    page.add(LNode::sprite("_" + name, image).at(x + 4, y - 4).tint(90, 60, 90).alpha(90));
    page.add(LNode::sprite(name, image).at(x, y));
}

void addLayout(AssetPack& pack, const std::string& fileName, std::function<LNode()> build) {
    // The callback keeps this pointer, so the pack must stay in place until it has run.
    const AssetPack* p = &pack;
    pack.file(fileName, [p, fileName, build] { return layoutJson(*p, build(), fileName); });
}

}  // namespace assetgen
