#pragma once
#include <functional>

#include "engine/scene/Node.h"

class ListMediator;

// The side panel of the list rooms: it slides half its width in from the right carrying an item
// list in its list region, and a new list shows the player it scrolls by sliding back from its end.
class SidePanel {
public:
    // The list in the list region, and the panel's slide.
    static constexpr int kTagList = 100;
    static constexpr int kTagSlide = 99;

    // Shows the panel and slides it in.
    static void slideIn(engine::Node* panel);
    // Slides the panel out; at the end the region's list goes, the panel hides and `closed` runs.
    static void slideOut(engine::Node* panel, engine::Node* listRegion, std::function<void()> closed);
    // The list (not yet scrollable) jumps to its end; `room` then slides it back to its start and
    // lets it scroll. `pending` is cleared as the slide back starts, `done` set when it may scroll;
    // both live in `room`, which runs the steps. A list replaced meanwhile is left alone.
    static void playListHint(engine::Node* room, engine::Node* listRegion, ListMediator* list, bool& pending,
                             bool& done);
};
