#pragma once

class WebWindow;

// What a browser test needs to see of the game, only when the page was opened with "?test":
// the page then offers window.quorvelTest.state(), a JSON document with the screen, the
// Classic button, the how-to-play page's close button, the pieces on the board (where each lies on the page), a joinable pair, the
// mode, and the level and score stored for each mode.
class WebTestHook {
public:
    static void install(const WebWindow* window);
};
