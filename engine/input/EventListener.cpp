/*
 * Builds touch and key listeners through makeRef and returns them held by a RefPtr.
 */
#include "engine/input/EventListener.h"

namespace engine {

RefPtr<TouchListener> TouchListener::create() { return makeRef<TouchListener>(); }
RefPtr<KeyListener> KeyListener::create() { return makeRef<KeyListener>(); }

}  // namespace engine
