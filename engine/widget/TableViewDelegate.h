#pragma once
#include "engine/widget/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;
struct Touch;

// What a table view reports besides scrolling. Every call has a do-nothing default.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A click: the touch ended on a highlighted cell (see TableView for the drag-out case).
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    // The finger came down on the cell / the cell lost that (the list moved, or the touch ended).
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    // The cell scrolled out of view and goes to the table's reuse list.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }

    // Drag-out reports (only while the table's drag-out flag is set):
    // the finger came down on the cell;
    virtual void tableCellTouchBegan(TableView* table, TableViewCell* cell, Touch* touch) {
        (void)table, (void)cell, (void)touch;
    }
    // a drag out of the list started, went on, ended.
    virtual void scrollOnTouchBegin(TableView* table, TableViewCell* cell, Touch* touch) {
        (void)table, (void)cell, (void)touch;
    }
    virtual void scrollOnTouchMoved(TableView* table, TableViewCell* cell, Touch* touch) {
        (void)table, (void)cell, (void)touch;
    }
    virtual void scrollOnTouchEnd(TableView* table, TableViewCell* cell, Touch* touch) {
        (void)table, (void)cell, (void)touch;
    }
};

}  // namespace engine
