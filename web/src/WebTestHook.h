#pragma once

class WebWindow;

// What a browser test needs to see of the game, only when the page was opened with "?test":
// the page then offers window.quorvelTest.state(), a JSON document with the screen, the
// Classic button, the pieces on the board (where each lies on the page), a joinable pair, and
// the mode, level and score.
class WebTestHook {
public:
    static void install(const WebWindow* window);
};
