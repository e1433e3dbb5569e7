#pragma once
#include "engine/scene/Node.h"

namespace engine {

// One row (or column) of a table view: a plain node whose children are the cell's content,
// placed by the table with anchor (0, 0). Its index is −1 while it is not in use.
class TableViewCell : public Node {
public:
    static constexpr int kInvalidIndex = -1;

    static RefPtr<TableViewCell> create();
    bool init() override;

    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    // Back to unused (index −1).
    void reset() { idx_ = kInvalidIndex; }

    const char* typeName() const override { return "TableViewCell"; }

private:
    int idx_ = kInvalidIndex;
};

}  // namespace engine
