#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/widget/TableView.h"
#include "engine/EngineTestSupport.h"
#include "engine/widget/RecordingRenderer.h"

using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

namespace {

// A list of `count` cells of `cellSize`, recording every report as text.
class Recorder : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    int count = 10;
    Size cellSize{100, 100};
    int cellsMade = 0;
    std::vector<std::string> events;

    engine::RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int idx) override {
        if (TableViewCell* c = table->cellAtIndex(idx)) return c;
        engine::RefPtr<TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++cellsMade;
        }
        cell->setContentSize(cellSize);
        return cell;
    }
    int numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, int) override { return cellSize; }

    void add(const char* what, TableViewCell* cell) { events.push_back(std::string(what) + " " + std::to_string(cell ? cell->getIdx() : -9)); }
    void tableCellTouched(TableView*, TableViewCell* c) override { add("click", c); }
    void tableCellHighlight(TableView*, TableViewCell* c) override { add("highlight", c); }
    void tableCellUnhighlight(TableView*, TableViewCell* c) override { add("unhighlight", c); }
    void tableCellTouchBegan(TableView*, TableViewCell* c, engine::Touch*) override { add("press", c); }
    void scrollOnTouchBegin(TableView*, TableViewCell* c, engine::Touch*) override { add("outBegin", c); }
    void scrollOnTouchMoved(TableView*, TableViewCell* c, engine::Touch*) override { add("outMove", c); }
    void scrollOnTouchEnd(TableView*, TableViewCell* c, engine::Touch*) override { add("outEnd", c); }
};

using Events = std::vector<std::string>;

class TableViewTest : public enginetest::StageTest {
protected:
    // A table at (100, 100) in the scene.
    engine::RefPtr<TableView> makeTable(TableView::Direction dir, Size view) {
        engine::RefPtr<TableView> t = TableView::create(&rec, view);
        t->setDirection(dir);
        t->setDelegate(&rec);
        t->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        t->setPosition(100, 100);
        scene->addChild(t);
        t->reloadData();
        return t;
    }
    engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }
    // down, moves in steps of at most 10 points with a tick between, up.
    void drag(Vec2 from, Vec2 to, bool release = true) {
        input()->touchBegan(0, from);
        ticks(1);
        const float dist = from.distance(to);
        const int steps = std::max(1, static_cast<int>(std::ceil(dist / 10)));
        for (int i = 1; i <= steps; ++i) {
            input()->touchMoved(0, from + (to - from) * (static_cast<float>(i) / steps));
            ticks(1);
        }
        if (release) input()->touchEnded(0, to);
    }
    void tap(Vec2 at) {
        input()->touchBegan(0, at);
        ticks(1);
        input()->touchEnded(0, at);
    }
    std::vector<int> usedCells(TableView* t) {
        std::vector<int> idx;
        for (int i = 0; i < rec.count; ++i)
            if (t->cellAtIndex(i)) idx.push_back(i);
        return idx;
    }

    Recorder rec;
};

TEST_F(TableViewTest, OffsetsFollowTheContainerConventions) {
    // Vertical, top-down: 10 cells of 100 in a 300 x 400 view.
    auto v = makeTable(TableView::Direction::Vertical, {300, 400});
    EXPECT_EQ(v->getContainerSize(), Size(300, 1000));
    EXPECT_EQ(v->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(v->minContainerOffset(), Vec2(0, -600));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -600));  // the top of the list shows first
    EXPECT_EQ(v->offsetFromIndex(0), Vec2(0, 900));
    EXPECT_EQ(v->offsetFromIndex(9), Vec2(0, 0));
    EXPECT_EQ(v->getContentOffset(), v->getContainer()->getPosition());

    // Horizontal: 10 cells of 100 in a 250 x 100 view.
    auto h = makeTable(TableView::Direction::Horizontal, {250, 100});
    EXPECT_EQ(h->minContainerOffset(), Vec2(-750, 0));
    EXPECT_EQ(h->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(h->offsetFromIndex(3), Vec2(300, 0));

    // A list shorter than its view: the minimum lies above the maximum and the list rests there.
    rec.count = 2;
    auto s = makeTable(TableView::Direction::Vertical, {300, 400});
    EXPECT_EQ(s->minContainerOffset(), Vec2(0, 200));
    EXPECT_EQ(s->getContentOffset(), Vec2(0, 200));
    drag({150, 300}, {150, 250});
    ticks(60);
    EXPECT_EQ(s->getContentOffset(), Vec2(0, 200));
}

TEST_F(TableViewTest, ChangingDirectionOrOrderAfterCreationLaysTheListOutAfresh) {
    // Made vertical and bottom-up (the defaults), then turned into a row.
    engine::RefPtr<TableView> t = TableView::create(&rec, {250, 100});
    EXPECT_EQ(t->getContainerSize(), Size(250, 1000));
    t->setDirection(TableView::Direction::Horizontal);
    EXPECT_EQ(t->getContainerSize(), Size(1000, 100));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(usedCells(t), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(t->cellAtIndex(2)->getPosition(), Vec2(200, 0));

    t->setDirection(TableView::Direction::Vertical);
    t->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -900));
    EXPECT_EQ(usedCells(t), (std::vector<int>{0}));
}

TEST_F(TableViewTest, OnlyCellsInViewAreOnTheContainerAndCellsAreReused) {
    auto t = makeTable(TableView::Direction::Vertical, {300, 400});
    EXPECT_EQ(usedCells(t), (std::vector<int>{0, 1, 2, 3}));  // 4 only touches the bottom edge
    const int made = rec.cellsMade;
    t->setContentOffset(Vec2(0, 0));  // the bottom of the list
    EXPECT_EQ(usedCells(t), (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(rec.cellsMade, made);  // the cells that scrolled away came back
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 4u);
    EXPECT_EQ(t->cellAtIndex(9)->getPosition(), Vec2(0, 0));

    rec.count = 3;
    t->reloadData();
    EXPECT_EQ(t->getContainerSize(), Size(300, 300));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));  // a reload keeps the offset
    EXPECT_EQ(usedCells(t), (std::vector<int>{0, 1, 2}));
}

TEST_F(TableViewTest, AnimatedOffsetsRunAMoveOnTheContainer) {
    auto t = makeTable(TableView::Direction::Vertical, {300, 400});
    t->setContentOffset(t->maxContainerOffset());
    EXPECT_EQ(t->getContainer()->getNumberOfRunningActions(), 0u);

    t->setContentOffsetInDuration(t->minContainerOffset(), 0.5f);
    EXPECT_EQ(t->getContainer()->getNumberOfRunningActions(), 1u);
    ticks(15);
    EXPECT_EQ(t->getContainer()->getNumberOfRunningActions(), 1u);
    EXPECT_LT(t->getContentOffset().y, 0);
    EXPECT_GT(t->getContentOffset().y, -600);
    ticks(16);
    EXPECT_EQ(t->getContainer()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -600));
    EXPECT_EQ(usedCells(t).front(), 0);  // cells followed the slide

    // 0 seconds: still an action, done on the next tick.
    t->setContentOffsetInDuration(Vec2(0, -100), 0);
    EXPECT_EQ(t->getContainer()->getNumberOfRunningActions(), 1u);
    ticks(1);
    EXPECT_EQ(t->getContainer()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -100));

    t->setContentOffset(Vec2(0, -300), true);
    EXPECT_EQ(t->getContainer()->getNumberOfRunningActions(), 1u);
    ticks(10);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -300));
}

// Moves compose with other moves, so a jump or a finger must end a slide rather than be
// carried along by it.
TEST_F(TableViewTest, AJumpOrADragDuringASlideTakesTheListOver) {
    auto t = makeTable(TableView::Direction::Vertical, {300, 400});
    t->setContentOffset(t->maxContainerOffset());
    t->setContentOffsetInDuration(t->minContainerOffset(), 0.5f);
    ticks(10);
    t->setContentOffset(Vec2(0, -50));
    EXPECT_EQ(t->getContainer()->getNumberOfRunningActions(), 0u);
    ticks(30);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -50));

    t->setContentOffsetInDuration(t->minContainerOffset(), 0.5f);
    ticks(10);
    input()->touchBegan(0, {250, 300});
    ticks(1);
    const float before = t->getContentOffset().y;  // the slide goes on until the finger drags
    for (float y : {310.0f, 320.0f, 330.0f, 340.0f}) {
        input()->touchMoved(0, {250, y});
        ticks(1);
    }
    EXPECT_EQ(t->getContainer()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(t->getContentOffset().y, before + 40);  // the finger's 40 points, no more
    input()->touchEnded(0, {250, 340});
}

TEST_F(TableViewTest, ATapIsAClickAndADragIsAScroll) {
    auto t = makeTable(TableView::Direction::Vertical, {300, 400});
    // The view spans (100..400, 100..500) in the window; cell 0 is the top 100 points.
    tap({150, 450});
    EXPECT_EQ(rec.events, (Events{"highlight 0", "unhighlight 0", "click 0"}));
    EXPECT_EQ(t->getContainer()->getNumberOfRunningActions(), 0u);  // a tap starts no slide

    rec.events.clear();
    drag({150, 450}, {150, 454});  // inside the drag threshold: still a click
    EXPECT_EQ(rec.events, (Events{"highlight 0", "unhighlight 0", "click 0"}));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -600));

    rec.events.clear();
    drag({150, 250}, {150, 350}, false);
    EXPECT_EQ(rec.events, (Events{"highlight 2", "unhighlight 2"}));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -500));  // the list follows the finger
    input()->touchEnded(0, {150, 350});
    EXPECT_EQ(rec.events, (Events{"highlight 2", "unhighlight 2"}));  // no click after a scroll
    ticks(2);
    EXPECT_GT(t->getContentOffset().y, -500);  // it glides on after the release
    ticks(300);
    EXPECT_LE(t->getContentOffset().y, 0);
    EXPECT_GE(t->getContentOffset().y, -600);

    rec.events.clear();
    tap({50, 450});  // outside the view
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(TableViewTest, DraggingPastAnEdgeBouncesBack) {
    auto t = makeTable(TableView::Direction::Vertical, {300, 400});
    drag({150, 450}, {150, 250}, false);  // pull the top of the list downwards
    EXPECT_LT(t->getContentOffset().y, -600);
    EXPECT_GT(t->getContentOffset().y, -800);  // past the edge it follows at half speed
    input()->touchEnded(0, {150, 250});
    ticks(120);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -600));
    EXPECT_EQ(t->getContainer()->getNumberOfRunningActions(), 0u);
}

TEST_F(TableViewTest, WithMovesDisabledADragNeitherScrollsNorLosesTheClick) {
    auto t = makeTable(TableView::Direction::Vertical, {300, 400});
    t->setMoveEnabled(false);
    drag({150, 250}, {150, 400});
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -600));
    EXPECT_EQ(rec.events, (Events{"highlight 2", "unhighlight 2", "click 2"}));
}

struct DragOutCase {
    TableView::Direction dir;
    Vec2 move;  // from the begin point
    bool startsDragOut;
};

class TableViewDragOutTest : public TableViewTest, public ::testing::WithParamInterface<DragOutCase> {};

TEST_P(TableViewDragOutTest, FollowsTheThresholds) {
    const DragOutCase& c = GetParam();
    const bool horizontal = c.dir == TableView::Direction::Horizontal;
    auto t = makeTable(c.dir, horizontal ? Size(400, 100) : Size(100, 400));
    t->setDragOut(true);
    const Vec2 begin = horizontal ? Vec2(250.5f, 150) : Vec2(150.5f, 450);  // cell 1 / cell 0
    const std::string cell = horizontal ? "1" : "0";
    const Vec2 offset = t->getContentOffset();

    input()->touchBegan(0, begin);
    ticks(1);
    input()->touchMoved(0, begin + c.move);
    ticks(1);
    input()->touchMoved(0, begin + c.move);
    ticks(1);
    input()->touchEnded(0, begin + c.move);

    if (c.startsDragOut) {
        EXPECT_EQ(rec.events, (Events{"press " + cell, "highlight " + cell, "outBegin " + cell, "outMove " + cell,
                                      "outMove " + cell, "outEnd " + cell, "unhighlight " + cell, "click " + cell}));
        EXPECT_EQ(t->getContentOffset(), offset);  // the list stayed
    } else {
        // No drag-out: the list scrolls (where it can) and the touched cell still clicks.
        ASSERT_GE(rec.events.size(), 3u);
        EXPECT_EQ(rec.events.front(), "press " + cell);
        EXPECT_EQ(rec.events.back(), "click " + cell);
        for (const auto& e : rec.events) EXPECT_EQ(e.rfind("out", 0), std::string::npos) << e;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, TableViewDragOutTest,
    ::testing::Values(
        // Horizontal list: |trunc(dx)| < 50 and a pull upwards of more than 10.
        DragOutCase{TableView::Direction::Horizontal, {0, 11}, true},
        DragOutCase{TableView::Direction::Horizontal, {49.9f, 30}, true},   // trunc gives 49
        DragOutCase{TableView::Direction::Horizontal, {-49.9f, 30}, true},
        DragOutCase{TableView::Direction::Horizontal, {50, 30}, false},
        DragOutCase{TableView::Direction::Horizontal, {0, 10}, false},      // not more than 10
        DragOutCase{TableView::Direction::Horizontal, {0, -30}, false},     // a pull downwards
        // Vertical list: |trunc(dx)| > 50 and |trunc(dy)| < 50.
        DragOutCase{TableView::Direction::Vertical, {51, 0}, true},
        DragOutCase{TableView::Direction::Vertical, {-60, 49.9f}, true},
        DragOutCase{TableView::Direction::Vertical, {50.9f, 0}, false},     // trunc gives 50
        DragOutCase{TableView::Direction::Vertical, {60, -50}, false},
        DragOutCase{TableView::Direction::Vertical, {5, -30}, false},
        DragOutCase{TableView::Direction::Vertical, {-3e38f, 0}, true}));  // far beyond int's range

TEST_F(TableViewTest, WithoutTheDragOutFlagNoDragOutReportsCome) {
    auto t = makeTable(TableView::Direction::Horizontal, {400, 100});
    input()->touchBegan(0, {250, 150});
    ticks(1);
    input()->touchMoved(0, {250, 180});
    ticks(1);
    input()->touchEnded(0, {250, 180});
    // A 30-point move across a horizontal list is a drag of nothing: the highlight goes, no click.
    EXPECT_EQ(rec.events, (Events{"highlight 1", "unhighlight 1"}));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
}

TEST_F(TableViewTest, ADragOutStartsOnlyOnceAndOnlyFromACell) {
    rec.count = 2;  // cells cover x 100..300 of a 400-wide view
    auto t = makeTable(TableView::Direction::Horizontal, {400, 100});
    t->setDragOut(true);
    input()->touchBegan(0, {450, 150});  // in the view, past the last cell
    ticks(1);
    input()->touchMoved(0, {450, 200});
    ticks(1);
    input()->touchEnded(0, {450, 200});
    EXPECT_TRUE(rec.events.empty());

    drag({150, 150}, {150, 250});  // ten moves upwards: one begin, then moves
    int begins = 0;
    for (const auto& e : rec.events) begins += e == "outBegin 0";
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(rec.events.back(), "click 0");
}

TEST_F(TableViewTest, DrawingIsClippedToTheView) {
    auto t = makeTable(TableView::Direction::Vertical, {300, 400});
    t->setScale(2);  // about its anchor (0, 0)
    enginetest::RecordingRenderer r;
    scene->visit(r, engine::AffineTransform::identity(), 255);
    ASSERT_EQ(r.clips.size(), 1u);
    EXPECT_EQ(r.clips[0], engine::Rect(100, 100, 600, 800));
    EXPECT_EQ(r.clipDepth, 0);
}

}  // namespace
