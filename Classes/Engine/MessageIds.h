#pragma once

// The identifiers of every message. Below 1000 the game logic acts on them; from 1000 up
// they go to the current main screen.

constexpr int ACTION_INIT_LOGIC = 1;
constexpr int ACTION_NEW_GAME = 2;
constexpr int ACTION_CHOOSE_PIECE = 3;
constexpr int ACTION_MOVE = 4;
constexpr int ACTION_CANCEL_CHOICE = 5;
constexpr int ACTION_HINT = 6;
constexpr int ACTION_REFRESH = 7;
constexpr int ACTION_CHECK_BOARD = 8;
constexpr int ACTION_TIME_OUT = 9;
constexpr int ACTION_WIN = 10;
constexpr int ACTION_SAVE_GAME = 12;
constexpr int ACTION_PAUSE = 13;
constexpr int ACTION_RESUME = 14;
constexpr int ACTION_QUIT_GAME = 15;

constexpr int GUI_LOADING_DONE = 1001;
constexpr int GUI_GAME_SHOWN = 1002;
constexpr int GUI_SHOW_BANNER = 1003;
constexpr int GUI_SHOW_FULLSCREEN_AD = 1004;
constexpr int GUI_SHOW_VIDEO_AD = 1005;
constexpr int GUI_LOGIC_READY = 1006;
constexpr int GUI_NEW_GAME = 1007;
constexpr int GUI_PIECE_CHOSEN = 1008;
constexpr int GUI_PAIR_MATCHED = 1009;
constexpr int GUI_UNSELECT = 1010;
constexpr int GUI_AFTER_MATCH = 1011;
constexpr int GUI_SHOW_HINT = 1012;
constexpr int GUI_BOARD_REFRESHED = 1013;
constexpr int GUI_TIME_OUT = 1014;
constexpr int GUI_LEVEL_CLEAR = 1015;
constexpr int GUI_GAME_SAVED = 1017;
constexpr int GUI_BACK_TO_MENU = 1018;
constexpr int GUI_SHOW_RESULT = 1019;
constexpr int GUI_SHOW_LEVEL_SCORE = 1020;
constexpr int GUI_HINT_COUNTDOWN = 1021;
constexpr int GUI_HINT_UNLOCKED = 1022;
constexpr int GUI_HIDE_SETTING = 1023;

constexpr int ACTION_SHUFFLE = 16;
constexpr int ACTION_UNDO = 17;
constexpr int ACTION_SET_RELAXED = 18;
// 1 allows deals that cannot be cleared, 0 asks for clearable ones again.
constexpr int ACTION_SET_UNSOLVABLE_DEALS = 19;

constexpr int GUI_NO_SHUFFLE_LEFT = 1024;
constexpr int GUI_MOVE_UNDONE = 1025;
// The player's own re-deal; GUI_BOARD_REFRESHED stays the automatic one of a stuck board.
constexpr int GUI_BOARD_SHUFFLED = 1026;

// Restarting a level, and the player's language. Numbered apart from the ids above, which
// other additions continue.
// The level's board again as it was dealt, with the values the level started with.
constexpr int ACTION_RESTART_LEVEL = 40;
// A new deal for the level, with the values the level started with.
constexpr int ACTION_NEW_BOARD = 41;
// 1: the hint shows the pair and its path and the player plays it; 0: the hint plays the pair.
constexpr int ACTION_SET_HINT_SHOWS_PAIR = 42;
// The classic board's size for the games to come: 0 small, 1 medium (the configured), 2 large.
constexpr int ACTION_SET_BOARD_SIZE = 43;
// The player chose another language; every screen shown writes its texts again.
constexpr int GUI_LANGUAGE_CHANGED = 1040;
// The player chose another tile set; the board shows its pictures at once.
constexpr int GUI_TILE_SET_CHANGED = 1041;
