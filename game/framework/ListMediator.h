#pragma once
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/widget/TableView.h"

class ListIconMediator;

// A scrolling strip of items (a table view of ListIconMediator cells) with slide-in animations.
// Clicks come back to the room through the items (ButtonMediator::onListClick).
class ListMediator : public engine::Layer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static engine::RefPtr<ListMediator> create();
    bool init() override;
    ~ListMediator() override;
    void onExit() override;

    // The items come from GameListIconMediator::initSprite (retained once each); the list lets
    // them go when it leaves the stage.
    void setListView(const std::vector<ListIconMediator*>& icons, bool isVertical, const engine::Size& size,
                     bool dragOut);
    void runEndSlideStart();
    void runStartSlideEnd(float duration);
    void runSlideEnd(const engine::Vec2& offset);
    engine::Vec2 getListMinContentOffset() const;
    engine::Vec2 getListMaxContentOffset() const;
    // The size of cell i.
    engine::Size getIconSize(int index) const;
    void changeSeleteStyle() {}

    // --- table view delegate and data source ---
    void scrollOnTouchBegin(engine::TableView* table, engine::TableViewCell* cell, engine::Touch* touch) override;
    void scrollOnTouchMoved(engine::TableView* table, engine::TableViewCell* cell, engine::Touch* touch) override;
    void scrollOnTouchEnd(engine::TableView* table, engine::TableViewCell* cell, engine::Touch* touch) override;
    void scrollViewDidScroll(engine::ScrollView* view) override { (void)view; }
    void scrollViewDidZoom(engine::ScrollView* view) override { (void)view; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, int idx) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellTouchBegan(engine::TableView* table, engine::TableViewCell* cell, engine::Touch* touch) override;
    virtual engine::Node* getCallBackNode() const { return callBackNode; }
    virtual void setCallBackNode(engine::Node* node) { callBackNode = node; }

    engine::TableView* getTableView() const { return tableView; }
    // True when `node` is a list whose items still slide (its scroll container runs actions); a
    // room takes no list tap meanwhile. Null or any other node: false.
    static bool isSliding(engine::Node* node);
    const std::vector<ListIconMediator*>& getIconVector() const { return iconVector; }

protected:
    bool isVertical = false;
    engine::TableView* tableView = nullptr;
    std::vector<ListIconMediator*> iconVector;
    engine::Node* callBackNode = nullptr;

private:
    ListIconMediator* iconForCell(engine::TableViewCell* cell) const;
    // Our own hold on the items, so they outlive the creator's release while the list lives.
    std::vector<engine::RefPtr<ListIconMediator>> held_;
    bool released_ = false;
};
