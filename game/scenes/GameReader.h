#pragma once
#include <string>

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}

// A layout file loaded as it stands: no scaling, no placement.
class GameReader {
public:
    static engine::RefPtr<engine::Node> getNodeFile(const std::string& fileName);
};
