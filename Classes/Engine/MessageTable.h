#pragma once
#include <iterator>
#include <type_traits>

#include "Engine/MessageIds.h"

struct Move;

// What travels with each message. The queue carries every payload as a shared, type-erased
// pointer; this table says which type each identifier's pointer holds, for the typed post and
// read helpers (MessagePost, MessagePayload, MessageHandlers) to hold every sender and every
// receiver to it. An identifier missing here can be neither posted nor handled.
enum class PayloadKind { None, Int, Move };

struct MessageEntry {
    int id;
    PayloadKind payload;
};

inline constexpr MessageEntry kMessageTable[] = {
    {ACTION_INIT_LOGIC, PayloadKind::Int},  // the mode: 0 classic, 1 level
    {ACTION_NEW_GAME, PayloadKind::None},
    {ACTION_CHOOSE_PIECE, PayloadKind::Int},  // the cell
    {ACTION_MOVE, PayloadKind::Move},         // the path
    {ACTION_CANCEL_CHOICE, PayloadKind::None},
    {ACTION_HINT, PayloadKind::None},
    {ACTION_REFRESH, PayloadKind::None},
    {ACTION_CHECK_BOARD, PayloadKind::None},
    {ACTION_TIME_OUT, PayloadKind::None},
    {ACTION_WIN, PayloadKind::None},
    {ACTION_SAVE_GAME, PayloadKind::None},
    {ACTION_PAUSE, PayloadKind::None},
    {ACTION_RESUME, PayloadKind::None},
    {ACTION_QUIT_GAME, PayloadKind::None},
    {ACTION_SHUFFLE, PayloadKind::None},
    {ACTION_UNDO, PayloadKind::None},
    {ACTION_SET_RELAXED, PayloadKind::Int},           // 1 on, 0 off
    {ACTION_SET_UNSOLVABLE_DEALS, PayloadKind::Int},  // 1 allows them, 0 asks for clearable deals
    {ACTION_RESTART_LEVEL, PayloadKind::None},
    {ACTION_NEW_BOARD, PayloadKind::None},
    {ACTION_SET_HINT_SHOWS_PAIR, PayloadKind::Int},  // 1 shows the pair, 0 plays it
    {ACTION_SET_BOARD_SIZE, PayloadKind::Int},       // the classic board's size setting

    {GUI_LOADING_DONE, PayloadKind::None},
    {GUI_GAME_SHOWN, PayloadKind::None},
    {GUI_SHOW_BANNER, PayloadKind::None},
    {GUI_SHOW_FULLSCREEN_AD, PayloadKind::None},
    {GUI_SHOW_VIDEO_AD, PayloadKind::None},
    {GUI_LOGIC_READY, PayloadKind::None},
    {GUI_NEW_GAME, PayloadKind::None},
    {GUI_PIECE_CHOSEN, PayloadKind::Int},   // the cell, the very payload of ACTION_CHOOSE_PIECE
    {GUI_PAIR_MATCHED, PayloadKind::Move},  // the path, the very payload of ACTION_MOVE
    {GUI_UNSELECT, PayloadKind::Move},      // the cells to unmark
    {GUI_AFTER_MATCH, PayloadKind::None},
    {GUI_SHOW_HINT, PayloadKind::Move},  // the path
    {GUI_BOARD_REFRESHED, PayloadKind::None},
    {GUI_TIME_OUT, PayloadKind::None},
    {GUI_LEVEL_CLEAR, PayloadKind::None},
    {GUI_GAME_SAVED, PayloadKind::None},
    {GUI_BACK_TO_MENU, PayloadKind::None},
    {GUI_SHOW_RESULT, PayloadKind::None},
    {GUI_SHOW_LEVEL_SCORE, PayloadKind::None},
    {GUI_HINT_COUNTDOWN, PayloadKind::None},
    {GUI_HINT_UNLOCKED, PayloadKind::None},
    {GUI_HIDE_SETTING, PayloadKind::None},
    {GUI_NO_SHUFFLE_LEFT, PayloadKind::None},
    {GUI_MOVE_UNDONE, PayloadKind::None},
    {GUI_BOARD_SHUFFLED, PayloadKind::None},
    {GUI_LANGUAGE_CHANGED, PayloadKind::None},
    {GUI_TILE_SET_CHANGED, PayloadKind::None},
};

// The place of an identifier in the table, or -1 when the table has none. The compile-time checks
// compare places, not pointers: a build with the undefined-behaviour sanitizer does not take a
// pointer comparison as a constant expression.
constexpr int findMessageIndex(int id) {
    for (int i = 0; i < static_cast<int>(std::size(kMessageTable)); ++i)
        if (kMessageTable[i].id == id) return i;
    return -1;
}

// The entry of an identifier, or null when the table has none.
constexpr const MessageEntry* findMessage(int id) {
    const int index = findMessageIndex(id);
    return index < 0 ? nullptr : &kMessageTable[index];
}

template <int Id>
constexpr PayloadKind payloadKindOf() {
    constexpr int index = findMessageIndex(Id);
    static_assert(index >= 0, "this message identifier is missing from kMessageTable");
    return kMessageTable[index].payload;
}

template <PayloadKind>
struct PayloadTypeOf;
template <>
struct PayloadTypeOf<PayloadKind::None> {
    using Type = void;
};
template <>
struct PayloadTypeOf<PayloadKind::Int> {
    using Type = int;
};
template <>
struct PayloadTypeOf<PayloadKind::Move> {
    using Type = Move;
};

// The type a message's payload holds (void for none).
template <int Id>
using PayloadOf = typename PayloadTypeOf<payloadKindOf<Id>()>::Type;

template <int Id>
concept CarriesNothing = std::is_void_v<PayloadOf<Id>>;

template <typename T>
constexpr PayloadKind payloadKindOfType() {
    if constexpr (std::is_same_v<T, int>)
        return PayloadKind::Int;
    else if constexpr (std::is_same_v<T, Move>)
        return PayloadKind::Move;
    else
        static_assert(sizeof(T) == 0, "no message carries this type");
}
