#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {

// The root node of a loaded layout file: a plain node that remembers the file it came from
// (the runner's dump shows it as the node's "image").
class LayoutRoot : public Node {
public:
    static RefPtr<LayoutRoot> create(const std::string& fileName);
    using Node::init;
    bool init(const std::string& fileName);

    const std::string& getFileName() const { return fileName_; }
    const char* typeName() const override { return "Layout"; }

private:
    std::string fileName_;
};

}  // namespace engine
