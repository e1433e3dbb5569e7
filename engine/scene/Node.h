#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class NodePicture;
class Renderer;

// Everything on stage is a Node: a transform (position of the anchor in the parent, anchor as a
// fraction of the content size, per-axis scale and clockwise rotation about the anchor), a
// visibility flag, an opacity that cascades when drawn, a colour that tints only the node itself,
// and children drawn in z-order, then arrival order.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static RefPtr<Node> create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- hierarchy ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes this node from its parent; with cleanup its actions and callbacks stop too.
    void removeFromParent(bool cleanup = true);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int localZOrder);

    Node* getParent() const { return parent_; }
    // Children in drawing order (z-order, then arrival).
    const std::vector<RefPtr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // First direct child with this name / tag, or null.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
    template <class T>
    T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // --- geometry ---
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float s) { setScale(s, s); }
    virtual void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    // The x scale (the uniform scale when both axes agree).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Layers and scenes are placed by their bottom-left corner whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // --- user data: a free int, float and string per node ---
    void setUserInt(int v) { userInt_ = v; }
    int getUserInt() const { return userInt_; }
    void setUserFloat(float v) { userFloat_ = v; }
    float getUserFloat() const { return userFloat_; }
    void setUserString(const std::string& v) { userString_ = v; }
    const std::string& getUserString() const { return userString_; }

    // --- spaces ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;
    // The content rectangle in window points.
    Rect getWorldBoundingBox() const;

    // --- stage ---
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }

    // --- time ---
    virtual void update(float dt) { (void)dt; }
    void scheduleUpdate();
    void unscheduleUpdate();
    // A keyed callback: every `interval` seconds (0 = every tick), `repeat` more times after the
    // first (kRepeatForever for ever), the first after `delay`. Scheduling a key again replaces
    // its interval and restarts its wait. Paused while the node is off stage.
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;
    void schedule(const std::string& key, std::function<void(float)> callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Stops actions and callbacks (what removal with cleanup does).
    virtual void cleanup();

    // --- drawing ---
    // Draws this node and its children; `parentToWindow` maps the parent's space into the target.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWindow, uint8_t parentOpacity);
    // Draws only this node's own content; nothing for a plain node.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity);
    // Draws this node's own content and its children, the node's own transform and displayed
    // opacity already worked out (what visit does once it has them).
    void visitAs(Renderer& renderer, const AffineTransform& toWindow, uint8_t displayedOpacity);
    // Draws this node and everything under it from a picture of themselves (NodePicture): for a
    // moment of motion, such as a drag, where the frame would otherwise fill each layer in turn.
    // Off by default; turning it off lets the picture go.
    void setDrawnAsPicture(bool on);
    bool isDrawnAsPicture() const { return picture_ != nullptr; }
    // The picture while drawn as one (tests, measures).
    const NodePicture* drawnPicture() const { return picture_.get(); }

    // Whether this node's own content, drawn so, paints every pixel of a target of that size with
    // opaque colour, so that nothing drawn before it shows. False for a plain node.
    virtual bool coversTarget(const AffineTransform& nodeToTarget, uint8_t displayedOpacity, const Size& target) const;
    // The last node in drawing order, this one or under it, whose content covers the target as it
    // would be visited now; null when none does.
    virtual Node* findCover(const AffineTransform& parentToTarget, uint8_t parentOpacity, const Size& target);
    // A dimmer laid over what is drawn before it (a dialog's backdrop): while it shows unchanged
    // (same place, same opacity), the window's frame may show everything drawn before it, and the
    // veil itself, from a picture taken once; what lies under it then stands still. Off by default.
    void setVeil(bool on) { veil_ = on; }
    bool isVeil() const { return veil_; }
    // The last veil in drawing order, this one or under it, as it would be visited now: none when
    // `cover` (see findCover) is drawn after it, as the cover hides it.
    struct VeilFound {
        Node* node = nullptr;
        AffineTransform toTarget;
        uint8_t opacity = 0;
    };
    void findVeil(const AffineTransform& parentToTarget, uint8_t parentOpacity, const Node* cover, VeilFound& out);

    // What the window's frame leaves out of a visit: the own content of every node drawn before
    // `hiddenUntil` (and its own too when `hidesIt`), and everything drawn after `last` has drawn
    // its own (`pastLast` tells that it has). Pictures drawn meanwhile (render targets) set it aside.
    struct DrawMask {
        Node* hiddenUntil = nullptr;
        bool hidesIt = false;
        Node* last = nullptr;
        bool pastLast = false;
    };
    static void setDrawMask(const DrawMask& mask) { s_mask = mask; }
    static const DrawMask& drawMask() { return s_mask; }
    // From now on visits leave out the own content of every node drawn before `cover`, which
    // hides it (null: draw everything again).
    static void hideDrawsBefore(Node* cover) { s_mask = DrawMask{cover}; }
    static Node* hiddenUntil() { return s_mask.hiddenUntil; }

    // A short type name for dumps ("Node", "Sprite", ...).
    virtual const char* typeName() const { return "Node"; }

protected:
    void sortChildrenIfNeeded() const;
    // Whether the rectangle (0, 0) to `size` of the node's space, so mapped, holds the whole target.
    static bool rectHoldsTarget(const AffineTransform& nodeToTarget, const Size& size, const Size& target);

private:
    static DrawMask s_mask;
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);

    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenDirty_ = false;
    std::string name_;
    int tag_ = kInvalidTag;
    int localZOrder_ = 0;
    uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorForPosition_ = false;

    bool visible_ = true;
    bool veil_ = false;
    std::unique_ptr<NodePicture> picture_;
    uint8_t opacity_ = 255;
    Color3B color_;

    int userInt_ = 0;
    float userFloat_ = 0;
    std::string userString_;

    bool running_ = false;
};

}  // namespace engine
