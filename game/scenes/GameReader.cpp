/*
 * Passes a layout file name straight to the loader's load function.
 */
#include "game/scenes/GameReader.h"

#include "engine/layout/LayoutLoader.h"

engine::RefPtr<engine::Node> GameReader::getNodeFile(const std::string& fileName) {
    return engine::LayoutLoader::load(fileName);
}
