#pragma once
#include <memory>

class Subject;
class HandlerMessage;
class ProcessHandler;

// The framework globals created by GameEngine::init; each owns the single instance of its class.
extern std::unique_ptr<Subject> g_observers;
extern std::unique_ptr<HandlerMessage> g_handlerMsg;
extern std::unique_ptr<ProcessHandler> g_processHandler;
