#include "Engine/GameEngine.h"

#include "BaseMessage/HandlerMessage.h"
#include "BaseMessage/ProcessHandler.h"
#include "BaseMessage/Subject.h"

std::unique_ptr<Subject> g_observers;
std::unique_ptr<HandlerMessage> g_handlerMsg;
std::unique_ptr<ProcessHandler> g_processHandler;
