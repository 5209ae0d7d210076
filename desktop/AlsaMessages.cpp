#include "AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"

namespace {
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void logAlsaMessage(const char* file, int line, const char* function, int, const char* format, ...) {
    if (!engine::Log::isEnabled()) return;
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    ENGINE_LOG("ALSA %s:%d:(%s) %s", file ? file : "", line, function ? function : "", message);
}
}  // namespace

void AlsaMessages::sendToLog() {
    // Loaded the way the audio library loads it, so both share the one handler. The handle is
    // kept open for the run: the handler must outlive every later probe.
    void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return;
    if (auto setHandler = reinterpret_cast<SetErrorHandler>(::dlsym(library, "snd_lib_error_set_handler")))
        setHandler(&logAlsaMessage);
}
