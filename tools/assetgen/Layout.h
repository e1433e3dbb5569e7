#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/AssetPack.h"

namespace assetgen {

// One node of a layout file (docs/assets.md, section 1), built with chained setters:
//   LNode::sprite("face_kongbai_makeup", "face_kongbai_makeup.png").at(384, 600).z(2)
struct LNode {
    std::string type = "Node";
    std::string name;
    std::string image;
    int tagValue = -1;
    int zValue = 0;
    double x = 0, y = 0;
    double ax = -1, ay = -1;  // unset: the loader's default
    double w = 0, h = 0;
    double sx = 1, sy = 1;
    double rotation = 0;
    bool flipX = false;
    bool visible = true;
    int opacity = 255;
    int color[3] = {255, 255, 255};
    std::vector<LNode> children;

    static LNode node(const std::string& name, double w = 0, double h = 0);
    static LNode sprite(const std::string& name, const std::string& image);

    LNode& at(double px, double py) { x = px; y = py; return *this; }
    LNode& anchor(double px, double py) { ax = px; ay = py; return *this; }
    LNode& size(double pw, double ph) { w = pw; h = ph; return *this; }
    LNode& scale(double s) { sx = sy = s; return *this; }
    LNode& scale(double px, double py) { sx = px; sy = py; return *this; }
    LNode& rotate(double deg) { rotation = deg; return *this; }
    LNode& hidden() { visible = false; return *this; }
    LNode& alpha(int o) { opacity = o; return *this; }
    LNode& tag(int t) { tagValue = t; return *this; }
    LNode& z(int v) { zValue = v; return *this; }
    LNode& flip() { flipX = true; return *this; }
    LNode& tint(int r, int g, int b) { color[0] = r; color[1] = g; color[2] = b; return *this; }
    // Appends a child and returns it (so nested building reads top-down).
    LNode& add(const LNode& child);
    // Appends a child and returns this node.
    LNode& with(const LNode& child) { children.push_back(child); return *this; }
    LNode* find(const std::string& childName);
};

// Registers a layout file whose tree is built when the pack is generated (picture sizes are
// known then). Every picture the tree names must be in the pack; otherwise generation fails.
void addLayout(AssetPack& pack, const std::string& fileName, std::function<LNode()> build);

// A background layout: one full picture centred on the design window (root named after it).
void addBackdrop(AssetPack& pack, const std::string& layoutFile, const std::string& picture);

// A tray tool with its shadow: the game finds a tool's place by the sibling "_" + its name,
// here a faint dark copy of its picture drawn just before it.
void addTrayTool(LNode& page, const std::string& name, const std::string& image, double x, double y);

// The JSON text of a layout tree (root first).
std::string layoutJson(const AssetPack& pack, const LNode& root, const std::string& fileName);

}  // namespace assetgen
