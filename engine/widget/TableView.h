#pragma once
#include <map>
#include <vector>

#include "engine/widget/ScrollView.h"
#include "engine/widget/TableViewCell.h"
#include "engine/widget/TableViewDataSource.h"
#include "engine/widget/TableViewDelegate.h"

namespace engine {

// A scroll view of cells in one row (horizontal) or one column (vertical), asked of a data
// source and laid out along the container; only the cells in view are on the container, the
// others wait in a reuse list. Vertical lists fill top-down (cell 0 at the top) or bottom-up.
//
// Touches: a touch on a cell highlights it; if the list then moves, the highlight goes; a touch
// that ends on a highlighted cell is a click (tableCellTouched), wherever the finger is then.
// With the move-enable flag off, moves are ignored entirely (no scrolling).
// With the drag-out flag on, an item can be pulled out of the list:
//  - touch begin: tableCellTouchBegan for the cell under the finger;
//  - a move starts a drag-out when, from the begin point (dx = trunc(begin x − x),
//    dy = trunc(begin y − y)): horizontal list |dx| < 50 and y − begin y > 10 (a pull upwards);
//    vertical list |dx| > 50 and |dy| < 50 (a pull sideways). Starting calls scrollOnTouchBegin;
//    from then on every move (the starting one too) calls scrollOnTouchMoved and the list stays;
//  - touch end: scrollOnTouchEnd if a drag-out was under way; then the touched cell counts as
//    highlighted even if the list moved, so the end is reported as a click.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static constexpr float kDragOutAlong = 50;   // points along the other axis that still count
    static constexpr float kDragOutPull = 10;    // upward pull that starts a horizontal drag-out

    static RefPtr<TableView> create(TableViewDataSource* dataSource, const Size& viewSize);
    bool init(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    // Both lay the list out afresh from its start.
    void setDirection(Direction d) override;
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    void setDragOut(bool on) { dragOut_ = on; }
    bool isDragOut() const { return dragOut_; }
    void setMoveEnabled(bool on) { moveEnabled_ = on; }
    bool isMoveEnabled() const { return moveEnabled_; }

    // Asks the data source again for the count, sizes and cells in view. The offset stays,
    // except on the first load, which shows the start (top of a top-down list, left of a row).
    void reloadData();
    // The cell in use at idx, or null.
    TableViewCell* cellAtIndex(int idx) const;
    // A cell from the reuse list (taken off it), or null.
    RefPtr<TableViewCell> dequeueCell();
    int getNumberOfCells() const { return cellCount_; }
    // Where cell idx sits in the container (its bottom-left corner).
    Vec2 offsetFromIndex(int idx) const;
    // The cell in use under a window point, or null.
    TableViewCell* cellAtWorldPoint(const Vec2& worldPoint) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    const char* typeName() const override { return "TableView"; }

protected:
    void onScroll() override;

private:
    // Index whose span holds `along` (distance from the start edge along the list), clamped.
    int indexFromPosition(float along) const;
    void recycle(TableViewCell* cell);
    void finishTouch(Touch* touch, bool cancelled);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    bool dragOut_ = false;
    bool moveEnabled_ = true;
    bool loaded_ = false;
    bool layingOut_ = false;

    int cellCount_ = 0;
    std::vector<float> positions_;  // start of each cell along the list, then the total
    std::map<int, RefPtr<TableViewCell>> used_;
    std::vector<RefPtr<TableViewCell>> freed_;

    RefPtr<TableViewCell> touchedCell_;      // under the finger at touch begin
    RefPtr<TableViewCell> highlightedCell_;  // lost once the list moves
    bool dragOutActive_ = false;
    Vec2 beginPoint_;
};

}  // namespace engine
