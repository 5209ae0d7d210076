/*
 * Tracks the newest Application in a plain pointer; destroying an older one leaves that pointer
 * alone.
 */
#include "engine/base/Application.h"

namespace engine {
namespace {
Application* g_current = nullptr;
}

Application* Application::getInstance() { return g_current; }

Application::Application() { g_current = this; }

Application::~Application() {
    if (g_current == this) g_current = nullptr;
}

}  // namespace engine
