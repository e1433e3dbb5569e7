/*
 * Lays out a long list by keeping just the cells in view on the container and reusing the rest.
 * Loading turns the data source's sizes into running start positions, and from then on each
 * reported move of the container converts the content offset into a range of indices, recycles
 * cells outside it and asks for the missing ones. Index lookups, cell placement and hit tests
 * share those positions, so they stay valid until the next reload. Touch handling sits on top of
 * the scroll view's own: it tracks the cell under the finger and decides between scrolling,
 * pulling the item out and a click.
 */
#include "engine/widget/TableView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/IntClamp.h"

namespace engine {

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return makeRef<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!ScrollView::init(viewSize)) return false;
    // Nothing is loaded yet, so this just stores the direction; the load below then measures
    // heights.
    setDirection(Direction::Vertical);
    dataSource_ = dataSource;
    if (dataSource_) reloadData();
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setDirection(Direction d) {
    if (d == getDirection()) return;
    ScrollView::setDirection(d);
    if (loaded_) {
        // With the flag cleared, reloadData treats this as a first load and jumps to the start,
        // since an offset along the old axis means nothing on the new one.
        loaded_ = false;
        reloadData();
    }
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (loaded_) {
        loaded_ = false;  // show the start of the list in its new order
        reloadData();
    }
}

// The delegate is told before reset, so it can still read the index the cell had. Callers take the
// cell out of used_ first; the local reference keeps it alive through the delegate call and the
// move to the reuse list.
void TableView::recycle(TableViewCell* cell) {
    RefPtr<TableViewCell> keep(cell);
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    cell->reset();
    freed_.push_back(keep);
    // Without cleanup: actions on the cell's content wait for it to come back.
    if (cell->getParent() == getContainer()) cell->removeFromParent(false);
}

// The old cells leave used_ before they are recycled, so a delegate that calls cellAtIndex
// meanwhile finds none of them.
void TableView::reloadData() {
    std::vector<RefPtr<TableViewCell>> inUse;
    for (auto& [idx, cell] : used_) inUse.push_back(cell);
    used_.clear();
    for (auto& cell : inUse) recycle(cell);

    cellCount_ = dataSource_ ? std::max(0, dataSource_->numberOfCellsInTableView(this)) : 0;
    // One entry more than there are cells: sizes 100, 50 and 80 give 0, 100, 150, 230, so cell i
    // spans entry i to entry i + 1 and the last entry is the total. A negative size counts as 0,
    // which keeps the array sorted for the binary searches.
    positions_.assign(static_cast<size_t>(cellCount_) + 1, 0.0f);
    const bool horizontal = getDirection() == Direction::Horizontal;
    for (int i = 0; i < cellCount_; ++i) {
        const Size s = dataSource_->tableCellSizeForIndex(this, i);
        positions_[i + 1] = positions_[i] + std::max(0.0f, horizontal ? s.width : s.height);
    }
    const float total = positions_.back();
    const Size& view = getViewSize();
    setContainerSize(horizontal ? Size(total, view.height) : Size(view.width, total));

    if (!loaded_) {
        // Must be set before the offset, because onScroll skips the layout while the list is not
        // loaded.
        loaded_ = true;
        const bool topDown = !horizontal && fillOrder_ == VerticalFillOrder::TopDown;
        setContentOffset(Vec2(0, topDown ? minContainerOffset().y : 0));  // lays out the cells
    } else {
        onScroll();
    }
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    auto it = used_.find(idx);
    return it == used_.end() ? nullptr : it->second.get();
}

// Hands out the cell that has waited longest. The list gives up its reference, so the caller must
// keep the returned one.
RefPtr<TableViewCell> TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = freed_.front();
    freed_.erase(freed_.begin());
    return cell;
}

// Positions run from the start edge but the container's y grows upwards, so a top-down cell's
// bottom edge is the height minus its end. With sizes 100, 50, 80 and height 230, cell 1 sits at
// 230 − 150 = 80. An index out of range gives (0, 0).
Vec2 TableView::offsetFromIndex(int idx) const {
    if (idx < 0 || idx >= cellCount_) return Vec2();
    if (getDirection() == Direction::Horizontal) return Vec2(positions_[idx], 0);
    if (fillOrder_ == VerticalFillOrder::TopDown)
        return Vec2(0, getContainerSize().height - positions_[idx + 1]);
    return Vec2(0, positions_[idx]);
}

int TableView::indexFromPosition(float along) const {
    if (cellCount_ == 0) return -1;
    // Finds the first start beyond the point and steps back one, so a shared edge belongs to the
    // later cell: with starts 0, 100, 150 and total 230, 100 gives cell 1. The total itself would
    // give 3 and is clamped to 2.
    const auto it = std::upper_bound(positions_.begin(), positions_.end(), along);
    const int idx = static_cast<int>(it - positions_.begin()) - 1;
    return std::clamp(idx, 0, cellCount_ - 1);
}

TableViewCell* TableView::cellAtWorldPoint(const Vec2& worldPoint) const {
    if (cellCount_ == 0) return nullptr;
    const Vec2 p = getContainer()->convertToNodeSpace(worldPoint);
    float along = p.y;
    if (getDirection() == Direction::Horizontal)
        along = p.x;
    else if (fillOrder_ == VerticalFillOrder::TopDown)
        along = getContainerSize().height - p.y;
    // Checked here because indexFromPosition clamps and would otherwise report the first or last
    // cell for a point outside the list.
    if (along < 0 || along > positions_.back()) return nullptr;
    return cellAtIndex(indexFromPosition(along));
}

void TableView::onScroll() {
    // layingOut_ stops a nested layout when a delegate or data source call below moves the
    // container; the nested call then just reports the scroll.
    if (loaded_ && !layingOut_ && dataSource_) {
        layingOut_ = true;
        const Vec2 offset = getContentOffset();
        // Offsets are in the view's units, so dividing by the zoom gives distances in the
        // container's own units.
        const float z = getZoomScale() > 0 ? getZoomScale() : 1;
        const Size& view = getViewSize();
        float lo = 0, hi = 0;
        if (getDirection() == Direction::Horizontal) {
            lo = -offset.x / z;
            hi = (-offset.x + view.width) / z;
        } else {
            const float y0 = -offset.y / z, y1 = (-offset.y + view.height) / z;
            if (fillOrder_ == VerticalFillOrder::TopDown) {
                // Flips the window to distances from the top: height 500, view 200 and offset −300
                // give y0 = 300 and y1 = 500, hence lo = 0 and hi = 200.
                const float h = getContainerSize().height;
                lo = h - y1;
                hi = h - y0;
            } else {
                lo = y0;
                hi = y1;
            }
        }
        const int first = cellCount_ > 0 ? indexFromPosition(lo) : 0;
        // A cell that only touches the far edge is not in view.
        const int last = cellCount_ > 0
                             ? std::clamp(static_cast<int>(std::lower_bound(positions_.begin(), positions_.end(), hi) -
                                                           positions_.begin()) - 1,
                                          first, cellCount_ - 1)
                             : -1;

        // Collected first and recycled after the loop, so the delegate is not called while an
        // iterator into used_ is live. An empty list has last = −1, which sends every cell here.
        std::vector<RefPtr<TableViewCell>> gone;
        for (auto it = used_.begin(); it != used_.end();) {
            if (it->first < first || it->first > last) {
                gone.push_back(it->second);
                it = used_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& cell : gone) recycle(cell);

        for (int idx = first; idx <= last; ++idx) {
            if (used_.count(idx)) continue;
            RefPtr<TableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
            // The index stays out of used_, so the data source is asked for it again on the next
            // layout.
            if (!cell) continue;
            // The data source may return a cell that still waits in the reuse list; left there, it
            // could be dequeued again while on show.
            std::erase_if(freed_, [&](const RefPtr<TableViewCell>& c) { return c.get() == cell.get(); });
            cell->setIdx(idx);
            cell->setAnchorPoint(Vec2(0, 0));
            cell->setPosition(offsetFromIndex(idx));
            if (cell->getParent() != getContainer()) {
                if (cell->getParent()) cell->removeFromParent(false);
                getContainer()->addChild(cell);
            }
            used_[idx] = cell;
        }
        layingOut_ = false;
    }
    // Reported after the layout, so the delegate sees the cells that match the new offset.
    ScrollView::onScroll();
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!touch || !isTouchEnabled() || !isTouchInside(touch->getLocation())) return false;
    RefPtr<Node> keep(this);  // a report may take the list off stage
    // Held by reference, so the cell outlives being recycled or replaced during the touch.
    touchedCell_ = cellAtWorldPoint(touch->getLocation());
    beginPoint_ = touch->getLocation();
    dragOutActive_ = false;
    if (dragOut_ && touchedCell_ && tableDelegate_) tableDelegate_->tableCellTouchBegan(this, touchedCell_, touch);
    if (!ScrollView::onTouchBegan(touch)) return false;
    highlightedCell_ = touchedCell_;
    if (highlightedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, highlightedCell_);
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    if (!touch || !moveEnabled_) return;
    RefPtr<Node> keep(this);
    const Vec2 p = touch->getLocation();
    if (dragOut_ && touchedCell_ && !dragOutActive_) {
        // Whole points of travel; a script may move the finger anywhere a float goes.
        const int dx = clampToInt(std::fabs(beginPoint_.x - p.x));
        const int dy = clampToInt(std::fabs(beginPoint_.y - p.y));
        // The sideways distances are cut to whole points, so 50.9 counts as 50 and does not start
        // a pull from a vertical list, while 51 does. The upward pull is compared uncut and
        // signed: 10.5 starts one, a downward move does not.
        const bool start = getDirection() == Direction::Horizontal
                               ? dx < kDragOutAlong && p.y - beginPoint_.y > kDragOutPull
                               : dx > kDragOutAlong && dy < kDragOutAlong;
        if (start) {
            dragOutActive_ = true;
            if (tableDelegate_) tableDelegate_->scrollOnTouchBegin(this, touchedCell_, touch);
        }
    }
    if (dragOutActive_) {
        if (tableDelegate_) tableDelegate_->scrollOnTouchMoved(this, touchedCell_, touch);
        return;
    }
    ScrollView::onTouchMoved(touch);
    if (highlightedCell_ && isTouchMoved()) {
        RefPtr<TableViewCell> cell = highlightedCell_;
        // Cleared before the report, so the cell is unhighlighted once per touch; the local
        // reference keeps it alive during the call.
        highlightedCell_ = nullptr;
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
    }
}

// Touch state is copied and cleared before the first report, so a delegate that starts something
// new from a callback meets a list with no touch pending. The reports go out in a fixed order:
// drag-out end, unhighlight, click. The scroll view finishes last, and a cancelled touch skips the
// click.
void TableView::finishTouch(Touch* touch, bool cancelled) {
    RefPtr<Node> keep(this);
    RefPtr<TableViewCell> touched = touchedCell_, highlighted = highlightedCell_;
    touchedCell_ = nullptr;
    highlightedCell_ = nullptr;
    const bool wasDragOut = dragOutActive_;
    dragOutActive_ = false;
    if (wasDragOut && tableDelegate_) tableDelegate_->scrollOnTouchEnd(this, touched, touch);
    if (highlighted && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, highlighted);
    if (!cancelled) {
        RefPtr<TableViewCell> clicked = highlighted;
        if (dragOut_ && !clicked) clicked = touched;
        if (clicked && tableDelegate_) tableDelegate_->tableCellTouched(this, clicked);
    }
    if (cancelled)
        ScrollView::onTouchCancelled(touch);
    else
        ScrollView::onTouchEnded(touch);
}

void TableView::onTouchEnded(Touch* touch) { finishTouch(touch, false); }

void TableView::onTouchCancelled(Touch* touch) { finishTouch(touch, true); }

}  // namespace engine
