#pragma once
#include <memory>

class Subject;
class HandlerMessage;

// The framework globals created by GameEngine::init; each owns the single instance of its class.
extern std::unique_ptr<Subject> g_observers;
extern std::unique_ptr<HandlerMessage> g_handlerMsg;
