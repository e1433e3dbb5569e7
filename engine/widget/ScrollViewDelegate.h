#pragma once

namespace engine {

class ScrollView;

// What a scroll view reports. Every call has a do-nothing default.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The container moved (a drag, a slide, a bounce, a jump).
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    // The container's zoom scale changed.
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

}  // namespace engine
