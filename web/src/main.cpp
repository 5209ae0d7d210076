#include <emscripten.h>

#include <cstdlib>

#include "WebApp.h"

namespace {
void runFrame(void* app) { static_cast<WebApp*>(app)->runFrame(); }
}  // namespace

int main() {
    // The browser's runtime names every visitor "web_user"; a page has no account of its own, so
    // the name question offers the game's own default instead.
    unsetenv("USER");
    unsetenv("LOGNAME");
    // Lives as long as the page: the browser calls the frames after main has returned.
    static WebApp app;
    if (const std::string error = app.configure(); !error.empty()) {
        EM_ASM({ Module.quorvelFailed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    app.launch();
    EM_ASM({ Module.quorvelStarted(); });
    emscripten_set_main_loop_arg(&runFrame, &app, 0, false);
    return 0;
}
