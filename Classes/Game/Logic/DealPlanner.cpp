/*
 * Builds a deal backwards from a finished game. plan() makes up to kTries tries: picturePairs()
 * lists one picture per pair, playOut() empties the occupied cells through joinRandomPair(), and
 * the pictures are then written onto the cells where the joined pieces were dealt. Two sets of
 * cell numbers run side by side: origins tell where a pair was dealt, the solution tells where it
 * stood when it was joined, after the earlier shifts.
 */
#include "Game/Logic/DealPlanner.h"

#include <map>

#include "Game/Logic/LinkFinder.h"
#include "Game/Logic/RandomSource.h"

DealPlanner::DealPlanner(int rows, int cols, DealSolver::Shift shift)
    : m_rows(rows), m_cols(cols), m_shift(std::move(shift)) {}

std::optional<DealPlanner::Plan> DealPlanner::plan(const std::vector<int>& cells, RandomSource& random) const {
    if (m_rows <= 0 || m_cols <= 0 || cells.size() != static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols))
        return std::nullopt;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        std::optional<std::vector<int>> pictures = picturePairs(cells, random);
        // An odd count stays odd on every try, so this ends the planning, while a game that gets
        // stuck is only tried again.
        if (!pictures) return std::nullopt;
        std::vector<std::pair<int, int>> origins;
        Plan plan{cells, {}};
        if (!playOut(cells, random, origins, plan.solution)) continue;
        // With all counts even, there is exactly one picture for each origin pair. Walls and empty
        // cells keep the values copied from cells.
        for (size_t k = 0; k < origins.size(); ++k) {
            plan.cells[origins[k].first] = (*pictures)[k];
            plan.cells[origins[k].second] = (*pictures)[k];
        }
        return plan;
    }
    return std::nullopt;
}

// Every piece carries the number of the cell it was dealt on (plus one), so where it stands after
// any number of shifts tells which cell of the deal it is.
bool DealPlanner::playOut(const std::vector<int>& cells, RandomSource& random,
                          std::vector<std::pair<int, int>>& origins, std::vector<DealSolver::Pair>& played) const {
    std::vector<int> pieces(cells.size());
    int left = 0;
    for (size_t id = 0; id < cells.size(); ++id) {
        pieces[id] = cells[id] >= 1 ? static_cast<int>(id) + 1 : cells[id];
        left += cells[id] >= 1;
    }
    for (; left > 0; left -= 2) {
        std::pair<int, int> origin;
        DealSolver::Pair at;
        if (!joinRandomPair(pieces, random, origin, at)) return false;
        origins.push_back(origin);
        played.push_back(at);
    }
    return true;
}

// Takes the pieces in shuffled order and joins the first one that has a partner; false means that
// no two pieces can be joined and the game is stuck.
bool DealPlanner::joinRandomPair(std::vector<int>& pieces, RandomSource& random, std::pair<int, int>& origin,
                                 DealSolver::Pair& at) const {
    std::vector<int> occupied;
    for (int id = 0; id < static_cast<int>(pieces.size()); ++id)
        if (pieces[id] >= 1) occupied.push_back(id);
    random.shuffle(occupied);
    const LinkFinder finder(m_rows, m_cols, pieces);
    for (size_t i = 0; i < occupied.size(); ++i) {
        std::vector<int> partners;
        for (size_t j = 0; j < occupied.size(); ++j)
            if (j != i && finder.links(occupied[i], occupied[j])) partners.push_back(occupied[j]);
        if (partners.empty()) continue;
        const int a = occupied[i];
        const int b = partners[random.below(partners.size())];
        // Read before the cells are emptied. A piece dealt on cell 45 carries 46; if shifts have
        // brought it to cell 65, origin holds 45 and at holds 65.
        origin = {pieces[a] - 1, pieces[b] - 1};
        at = {a, b};
        pieces[a] = 0;
        pieces[b] = 0;
        m_shift(pieces, a, b);
        return true;
    }
    return false;
}

// The pictures on the board as pairs, in random order: one entry for each pair to be played.
std::optional<std::vector<int>> DealPlanner::picturePairs(const std::vector<int>& cells, RandomSource& random) {
    std::map<int, int> counts;
    for (int value : cells)
        if (value >= 1) ++counts[value];
    std::vector<int> pairs;
    for (const auto& [picture, count] : counts) {
        if (count % 2 != 0) return std::nullopt;
        // Four pieces of a picture give two entries.
        pairs.insert(pairs.end(), static_cast<size_t>(count / 2), picture);
    }
    random.shuffle(pairs);
    return pairs;
}
