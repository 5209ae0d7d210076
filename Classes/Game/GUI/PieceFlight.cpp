/*
 * Animates a shuffle: origins pairs the cells holding equal pictures before and after, and fly
 * takes that list to start each view at its old place and ease it home.
 */
#include "Game/GUI/PieceFlight.h"

#include <map>

#include "Game/GUI/Piece.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveTo.h"

std::vector<int> PieceFlight::origins(const std::vector<int>& before, const std::vector<int>& after) {
    std::map<int, std::vector<int>> cellsOfPicture;
    // Walking backwards puts the lowest cell at the end of each list, so pop_back hands cells out
    // in board order: {5, 7, 5} becoming {7, 5, 5} gives {1, 0, 2}.
    for (int cell = static_cast<int>(before.size()) - 1; cell >= 0; --cell)
        if (before[static_cast<size_t>(cell)] >= 1) cellsOfPicture[before[static_cast<size_t>(cell)]].push_back(cell);
    std::vector<int> from(after.size());
    for (size_t cell = 0; cell < after.size(); ++cell) {
        from[cell] = static_cast<int>(cell);
        auto it = cellsOfPicture.find(after[cell]);
        if (after[cell] < 1 || it == cellsOfPicture.end() || it->second.empty()) continue;
        from[cell] = it->second.back();
        it->second.pop_back();
    }
    return from;
}

void PieceFlight::fly(const std::vector<Piece*>& pieces, const std::vector<int>& origins,
                      const std::function<engine::Vec2(int cellId)>& placeOf) {
    for (size_t cell = 0; cell < pieces.size() && cell < origins.size(); ++cell) {
        Piece* piece = pieces[cell];
        const int origin = origins[cell];
        if (!piece || origin == static_cast<int>(cell)) continue;
        const engine::Vec2 home = placeOf(static_cast<int>(cell));
        // An earlier flight still running would pull at the same position. Home comes from
        // placeOf, because the view may be in mid-air.
        piece->stopActionByTag(kActionTag);
        piece->setPosition(placeOf(origin));
        engine::Action* move = engine::EaseInOut::create(engine::MoveTo::create(kSeconds, home), 2.0f);
        move->setTag(kActionTag);
        piece->runAction(move);
    }
}
