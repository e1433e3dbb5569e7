#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class TableView;
class TableViewCell;

// Where a table view gets its cells.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Size of cell `idx` (along the scroll direction it sets the spacing); defaults to cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, int idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    // One size for every cell, when tableCellSizeForIndex is not overridden.
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size();
    }
    // The cell to show at `idx`: the table's current cell for it (TableView::cellAtIndex), a
    // recycled one (TableView::dequeueCell) or a new one. Null shows nothing there.
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
