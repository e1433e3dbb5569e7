/*
 * Feeds a table view with ready-made item nodes and passes the table's touches on to them.
 * setListView stores the items and builds the table, which calls back for the count, sizes and
 * cells. A cell's index is its item's position in iconVector, and the touch callbacks use it to
 * find the item again. Until setListView has run there is no table, and the slide methods do
 * nothing. Items carry two holds: the list's own in held_, and the creator's, which onExit or else
 * the destructor drops.
 */
#include "game/framework/ListMediator.h"

#include <algorithm>

#include "game/framework/ListIconMediator.h"

using namespace engine;

RefPtr<ListMediator> ListMediator::create() { return makeRef<ListMediator>(); }

bool ListMediator::init() { return Layer::init(); }

bool ListMediator::isSliding(Node* node) {
    auto* list = dynamic_cast<ListMediator*>(node);
    TableView* table = list ? list->getTableView() : nullptr;
    return table && table->getContainer()->getNumberOfRunningActions() > 0;
}

ListMediator::~ListMediator() {
    // A list that never went on stage still owes the creator's hold.
    if (!released_)
        for (ListIconMediator* icon : iconVector)
            if (icon) icon->release();
}

// released_ makes sure the creator's hold is dropped once, since the destructor has the same loop.
// held_ still keeps the items alive afterwards, so the pointers in iconVector stay good as long as
// the list does.
void ListMediator::onExit() {
    if (!released_) {
        released_ = true;
        for (ListIconMediator* icon : iconVector)
            if (icon) icon->release();
    }
    Layer::onExit();
}

void ListMediator::setListView(const std::vector<ListIconMediator*>& icons, bool vertical, const Size& size,
                               bool dragOut) {
    iconVector = icons;
    held_.assign(icons.begin(), icons.end());
    isVertical = vertical;
    setContentSize(size);

    // The table gets its sizes and cells from this object, and those answers depend on iconVector,
    // isVertical and the content size, so all three are set first.
    RefPtr<TableView> table = TableView::create(this, size);
    table->setDirection(vertical ? ScrollView::Direction::Vertical : ScrollView::Direction::Horizontal);
    table->setPosition(0, 0);
    table->setDelegate(this);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    table->reloadData();
    addChild(table);
    // A plain pointer: being a child of this layer keeps the table alive once the local reference
    // goes.
    tableView = table;
    tableView->setDragOut(dragOut);
    tableView->setMoveEnabled(true);
}

// Jumps to the maximum offset without animation, then glides to the minimum in half a second.
// SidePanel::playListHint waits the same 0.5 s before it enables scrolling.
void ListMediator::runEndSlideStart() {
    if (!tableView) return;
    tableView->reloadData();
    tableView->setContentOffset(tableView->maxContainerOffset(), false);
    tableView->setContentOffsetInDuration(tableView->minContainerOffset(), 0.5f);
}

void ListMediator::runStartSlideEnd(float duration) {
    if (!tableView) return;
    tableView->reloadData();
    tableView->setContentOffset(tableView->minContainerOffset(), false);
    tableView->setContentOffsetInDuration(tableView->maxContainerOffset(), duration);
}

void ListMediator::runSlideEnd(const Vec2& offset) {
    if (!tableView) return;
    tableView->reloadData();
    if (isVertical) {
        tableView->setContentOffset(offset, false);
        tableView->setContentOffsetInDuration(tableView->maxContainerOffset(), 0);
    } else {
        tableView->setContentOffset(tableView->minContainerOffset(), false);
        tableView->setContentOffsetInDuration(tableView->minContainerOffset(), 0);
    }
}

Vec2 ListMediator::getListMinContentOffset() const { return tableView ? tableView->minContainerOffset() : Vec2(); }
Vec2 ListMediator::getListMaxContentOffset() const { return tableView ? tableView->maxContainerOffset() : Vec2(); }

// A cell spans the list across the scroll direction and takes the item's size along it, but at
// least 100. In a vertical list 200 wide, an 80x60 item gets a 200x100 cell and an 80x150 item a
// 200x150 one. A bad index or a null item gives a zero size.
Size ListMediator::getIconSize(int index) const {
    if (index < 0 || index >= static_cast<int>(iconVector.size()) || !iconVector[index]) return Size();
    const Size item = iconVector[index]->getContentSize();
    const Size& list = getContentSize();
    if (isVertical) return Size(list.width, std::max(100.0f, item.height));
    return Size(std::max(100.0f, item.width), list.height);
}

ListIconMediator* ListMediator::iconForCell(TableViewCell* cell) const {
    if (!cell) return nullptr;
    const int idx = cell->getIdx();
    if (idx < 0 || idx >= static_cast<int>(iconVector.size())) return nullptr;
    return iconVector[idx];
}

// --- data source ---

Size ListMediator::tableCellSizeForIndex(TableView*, int idx) { return getIconSize(idx); }

RefPtr<TableViewCell> ListMediator::tableCellAtIndex(TableView* table, int idx) {
    if (TableViewCell* cell = table->cellAtIndex(idx)) return cell;
    RefPtr<TableViewCell> cell = TableViewCell::create();
    const Size size = getIconSize(idx);
    cell->setContentSize(size);
    if (idx >= 0 && idx < static_cast<int>(iconVector.size()) && iconVector[idx]) {
        ListIconMediator* icon = iconVector[idx];
        // Keep its running actions: it only changes cells.
        if (icon->getParent()) icon->removeFromParent(false);
        // The item is one node reused by successive cells, so it has to leave its old parent
        // before it is added here.
        cell->addChild(icon);
        icon->setPosition(size.width / 2, size.height / 2);
    }
    return cell;
}

// Null entries count too and get an empty cell, which keeps cell indexes in step with iconVector.
int ListMediator::numberOfCellsInTableView(TableView*) { return static_cast<int>(iconVector.size()); }

// --- delegate ---

void ListMediator::tableCellTouched(TableView* table, TableViewCell* cell) {
    if (ListIconMediator* icon = iconForCell(cell)) icon->onClick(table->isDragOut());
}

void ListMediator::tableCellTouchBegan(TableView*, TableViewCell* cell, Touch* touch) {
    if (ListIconMediator* icon = iconForCell(cell)) icon->onPress(touch);
}

void ListMediator::scrollOnTouchBegin(TableView*, TableViewCell* cell, Touch* touch) {
    if (ListIconMediator* icon = iconForCell(cell)) icon->onBeginTouch(touch);
}

void ListMediator::scrollOnTouchMoved(TableView*, TableViewCell* cell, Touch* touch) {
    if (ListIconMediator* icon = iconForCell(cell)) icon->onMoveTouch(touch);
}

void ListMediator::scrollOnTouchEnd(TableView*, TableViewCell* cell, Touch* touch) {
    if (ListIconMediator* icon = iconForCell(cell)) icon->onEndTouch(touch);
}
