#pragma once

// The question after a result made the score table for the first time: it was entered under the
// account's name, and the player may give another, which the table keeps as the player's own.
class NameQuestion {
public:
    static void ask();
};
