/*
 * Moves a panel sideways by half its width and plays the opening scroll of a new list. The moves
 * are relative to the current position, so slideIn and slideOut have to alternate or the panel
 * drifts: one 400 wide goes 200 left, then 200 right. Clean-up and flag changes run as later steps
 * of the action sequences.
 */
#include "game/framework/SidePanel.h"

#include "engine/action/Actions.h"
#include "engine/widget/TableView.h"
#include "game/framework/ListMediator.h"

using namespace engine;

namespace {
constexpr float kSlideTime = 0.2f;
}

void SidePanel::slideIn(Node* panel) {
    if (!panel) return;
    panel->setVisible(true);
    RefPtr<Action> slide = MoveBy::create(kSlideTime, {-panel->getContentSize().width * 0.5f, 0});
    slide->setTag(kTagSlide);
    panel->runAction(slide);
}

void SidePanel::slideOut(Node* panel, Node* listRegion, std::function<void()> closed) {
    if (!panel) return;
    RefPtr<Action> slide = Sequence::create(
        {MoveBy::create(kSlideTime, {panel->getContentSize().width * 0.5f, 0}),
         CallFunc::create([panel, listRegion, closed = std::move(closed)] {
             // Runs after the move, so the list stays in view while the panel slides. `closed`
             // comes last and finds the list removed and the panel hidden.
             if (listRegion)
                 if (Node* list = listRegion->getChildByTag(kTagList)) list->removeFromParent();
             panel->setVisible(false);
             if (closed) closed();
         })});
    slide->setTag(kTagSlide);
    panel->runAction(slide);
}

void SidePanel::playListHint(Node* room, Node* listRegion, ListMediator* list, bool& pending, bool& done) {
    if (!room || !listRegion || !list) return;
    pending = true;
    list->runSlideEnd(Vec2(0, listRegion->getContentSize().height));
    // Holding the list keeps its address from being reused, so the comparisons below cannot take a
    // new list for this one.
    RefPtr<ListMediator> shown(list);
    room->runAction(Sequence::create({DelayTime::create(0.02f), CallFunc::create([listRegion, shown, &pending] {
                                          if (!pending || listRegion->getChildByTag(kTagList) != shown) return;
                                          pending = false;
                                          shown->runEndSlideStart();
                                      }),
                                      DelayTime::create(0.5f), CallFunc::create([listRegion, shown, &done] {
                                          // Set even if the list was replaced; only the scrolling
                                          // depends on it still being there.
                                          done = true;
                                          if (listRegion->getChildByTag(kTagList) == shown)
                                              shown->getTableView()->setMoveEnabled(true);
                                      })}));
}
