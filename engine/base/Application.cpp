/*
 * Keeps one shared pointer to the application constructed last, cleared only by that object's own
 * destructor.
 */
#include "engine/base/Application.h"

namespace engine {

Application* Application::instance_ = nullptr;

Application::Application() { instance_ = this; }

Application::~Application() {
    if (instance_ == this) instance_ = nullptr;
}

Application* Application::getInstance() { return instance_; }

}  // namespace engine
