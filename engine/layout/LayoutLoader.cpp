/*
 * Turns a JSON layout into a tree of scene nodes under a LayoutRoot. The text is parsed without
 * exceptions, the sheets it names are loaded first, and then the root object's properties are
 * applied and its children built depth first. Faults inside the document are mostly warned about
 * and passed over one key or one child at a time, so the rest still loads. When the text can't be
 * read or parsed, or something throws, the caller gets a bare root of the design size instead.
 */
#include "engine/layout/LayoutLoader.h"

#include <nlohmann/json.hpp>

#include "engine/base/FileSystem.h"
#include "engine/base/IntClamp.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

using nlohmann::json;

// Deeper trees than this are taken for a broken file rather than recursed into.
constexpr int kMaxDepth = 64;

// Holds only the file name, for its warnings. The typed readers share one contract: an absent key
// returns false silently, a key of the wrong type warns and returns false, and in both cases the
// output is left as it was. Callers can therefore preset a default or guard a setter with the
// result.
class Builder {
public:
    explicit Builder(const std::string& fileName) : file_(fileName) {}

    void warn(const std::string& what) const { Log::warning("layout " + file_ + ": " + what); }

    bool number(const json& n, const char* key, float& out) const {
        auto it = n.find(key);
        if (it == n.end()) return false;
        if (!it->is_number()) {
            warn(std::string("\"") + key + "\" is not a number");
            return false;
        }
        out = it->get<float>();
        return true;
    }

    // Read as double: a float cannot hold every int, and beyond int's range the file is refused.
    bool integer(const json& n, const char* key, int& out) const {
        auto it = n.find(key);
        if (it == n.end()) return false;
        if (!it->is_number()) {
            warn(std::string("\"") + key + "\" is not a number");
            return false;
        }
        const double v = it->get<double>();
        if (!fitsInt(v)) {
            warn(std::string("\"") + key + "\" is out of range");
            return false;
        }
        // The cast drops any fraction towards zero, so 2.9 becomes 2 and -2.9 becomes -2.
        out = static_cast<int>(v);
        return true;
    }

    // Only JSON true and false are accepted; 0 or 1 warns and leaves the node's setting alone.
    bool flag(const json& n, const char* key, bool& out) const {
        auto it = n.find(key);
        if (it == n.end()) return false;
        if (!it->is_boolean()) {
            warn(std::string("\"") + key + "\" is not true or false");
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    bool text(const json& n, const char* key, std::string& out) const {
        auto it = n.find(key);
        if (it == n.end()) return false;
        if (!it->is_string()) {
            warn(std::string("\"") + key + "\" is not a string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    // [a, b, ...] of `count` numbers; one number fills every slot when `scalarOk`.
    bool numbers(const json& n, const char* key, float* out, size_t count, bool scalarOk = false) const {
        auto it = n.find(key);
        if (it == n.end()) return false;
        // With "scale": 2 and a count of 2, both slots become 2, which scales evenly on both axes.
        if (scalarOk && it->is_number()) {
            for (size_t i = 0; i < count; ++i) out[i] = it->get<float>();
            return true;
        }
        if (!it->is_array() || it->size() != count) {
            warn(std::string("\"") + key + "\" is not a list of " + std::to_string(count) + " numbers");
            return false;
        }
        // Values are gathered here first so that a bad element halfway leaves the caller's array
        // untouched. The four slots cap `count` at 4.
        float tmp[4] = {};
        for (size_t i = 0; i < count; ++i) {
            if (!(*it)[i].is_number()) {
                warn(std::string("\"") + key + "\" is not a list of " + std::to_string(count) + " numbers");
                return false;
            }
            tmp[i] = (*it)[i].get<float>();
        }
        for (size_t i = 0; i < count; ++i) out[i] = tmp[i];
        return true;
    }

    // Has to run before any node is made, because sprites may name frames that these sheets bring
    // in. A bad entry is skipped and the others still load.
    void loadSheets(const json& root) const {
        auto it = root.find("sheets");
        if (it == root.end()) return;
        if (!it->is_array()) {
            warn("\"sheets\" is not a list");
            return;
        }
        for (const json& s : *it) {
            if (s.is_string())
                SpriteFrameCache::getInstance()->addSpriteFramesWithFile(s.get<std::string>());
            else
                warn("a sheet name is not a string");
        }
    }

    // A type that is absent or not a string stays "Node". For a sprite, a non-empty "image" wins
    // over "frame", and an empty string counts as not given.
    RefPtr<Node> makeNode(const json& n) const {
        std::string type = "Node";
        text(n, "type", type);
        if (type != "Sprite") {
            if (type != "Node") warn("unknown node type \"" + type + "\", made a plain node");
            return Node::create();
        }
        std::string image, frame;
        if (text(n, "image", image) && !image.empty()) return Sprite::create(image);
        if (text(n, "frame", frame) && !frame.empty()) {
            RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(frame);
            // Marks sprites made from a frame name; those made from an image file don't get this
            // string.
            s->setUserString("frame");
            return s;
        }
        warn("a sprite names no image or frame");
        return Sprite::create();
    }

    // Sets only what the object names, apart from the anchor and root size defaults below. `i`,
    // `v` and `b` are scratch reused between keys, so each may be read only after its reader
    // returned true.
    void apply(const json& n, Node& node, bool isRoot) const {
        std::string name;
        if (text(n, "name", name)) node.setName(name);
        int i = 0;
        if (integer(n, "tag", i)) node.setTag(i);
        if (integer(n, "z", i)) node.setLocalZOrder(i);
        float v[3] = {};
        if (numbers(n, "position", v, 2)) node.setPosition(v[0], v[1]);
        const bool sprite = dynamic_cast<Sprite*>(&node) != nullptr;
        // Without an "anchor" key a plain node is anchored at its (0, 0) corner, while a sprite
        // keeps the anchor it was created with.
        if (numbers(n, "anchor", v, 2))
            node.setAnchorPoint(Vec2(v[0], v[1]));
        else if (!sprite)
            node.setAnchorPoint(Vec2(0, 0));
        // "size" is not read for sprites, which keep the content size they already have.
        if (!sprite) {
            if (numbers(n, "size", v, 2))
                node.setContentSize(Size(v[0], v[1]));
            else if (isRoot)
                node.setContentSize(Size(LayoutLoader::kDesignWidth, LayoutLoader::kDesignHeight));
        }
        if (numbers(n, "scale", v, 2, true)) node.setScale(v[0], v[1]);
        if (number(n, "rotation", v[0])) node.setRotation(v[0]);
        bool b = false;
        if (auto* s = dynamic_cast<Sprite*>(&node)) {
            if (flag(n, "flipX", b)) s->setFlippedX(b);
            if (flag(n, "flipY", b)) s->setFlippedY(b);
        }
        if (flag(n, "visible", b)) node.setVisible(b);
        // Clamped before the cast, since converting an out-of-range float to uint8_t is undefined:
        // 300 gives 255, -5 gives 0 and 127.9 gives 127.
        if (number(n, "opacity", v[0])) node.setOpacity(static_cast<uint8_t>(std::clamp(v[0], 0.0f, 255.0f)));
        if (numbers(n, "color", v, 3)) {
            auto c = [](float x) { return static_cast<uint8_t>(std::clamp(x, 0.0f, 255.0f)); };
            node.setColor(Color3B(c(v[0]), c(v[1]), c(v[2])));
        }
    }

    void addChildren(const json& n, Node& parent, int depth) const {
        auto it = n.find("children");
        if (it == n.end()) return;
        if (!it->is_array()) {
            warn("\"children\" is not a list");
            return;
        }
        // The root's call passes depth 1, so at most 63 levels of nodes are built below the root.
        // Deeper lists are dropped whole, while what was built above them stays.
        if (depth >= kMaxDepth) {
            warn("nodes nested too deep, the rest is left out");
            return;
        }
        for (const json& c : *it) {
            if (!c.is_object()) {
                warn("a child is not an object, skipped");
                continue;
            }
            // Each child gets its properties and its whole subtree before it joins the parent.
            // `apply` must come before addChild, which is passed the z order that "z" may have
            // set.
            RefPtr<Node> child = makeNode(c);
            apply(c, *child, false);
            addChildren(c, *child, depth + 1);
            parent.addChild(child, child->getLocalZOrder());
        }
    }

private:
    std::string file_;
};

RefPtr<LayoutRoot> emptyRoot(const std::string& fileName) {
    RefPtr<LayoutRoot> root = LayoutRoot::create(fileName);
    root->setAnchorPoint(Vec2(0, 0));
    root->setContentSize(Size(LayoutLoader::kDesignWidth, LayoutLoader::kDesignHeight));
    return root;
}

}  // namespace

// An unreadable file is reported here; an empty one goes on to the parser and is reported as
// invalid JSON.
RefPtr<LayoutRoot> LayoutLoader::load(const std::string& fileName) {
    std::optional<std::string> text = FileSystem::readText(fileName);
    if (!text) {
        Log::missingAsset(fileName, "layout");
        return emptyRoot(fileName);
    }
    return loadFromText(*text, fileName);
}

RefPtr<LayoutRoot> LayoutLoader::loadFromText(const std::string& text, const std::string& fileName) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value,
    // told apart below from valid JSON such as a list.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::missingAsset(fileName, doc.is_discarded() ? "layout is not valid JSON" : "layout is not an object");
        return emptyRoot(fileName);
    }
    try {
        Builder b(fileName);
        b.loadSheets(doc);
        RefPtr<LayoutRoot> root = emptyRoot(fileName);
        // The root is already a LayoutRoot, so a "type" key at the top level is not looked at.
        b.apply(doc, *root, true);
        b.addChildren(doc, *root, 1);
        return root;
    } catch (const std::exception& e) {
        // Only a fault of ours can land here; the file still gives an empty tree.
        Log::missingAsset(fileName, std::string("layout: ") + e.what());
        // The partly built tree goes with the try block, so a fresh root is returned.
        return emptyRoot(fileName);
    }
}

}  // namespace engine
