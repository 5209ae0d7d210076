/*
 * Searches for an order of pairs that empties the board. provesClearable() runs attempts through
 * searchFrom(), where clears() and clearsAfter() call each other: one lists the choices of a
 * position, the other plays one and goes deeper. Attempts share the dead ends and the count of
 * searched positions, while m_gaveUp separates an attempt cut short from one that tried
 * everything. confirms() uses none of this search state and simply replays a given list.
 */
#include "Game/Logic/DealSolver.h"

#include <algorithm>
#include <cstdlib>

#include "Game/Logic/LinkFinder.h"

namespace {

// Each step can be undone, so different inputs give different results; the shifts and
// multiplications spread a small change over the whole value.
uint64_t mix(uint64_t value) {
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

constexpr int kFirstAllowance = 150;

}  // namespace

DealSolver::DealSolver(int rows, int cols, Shift shift, int budget)
    : m_rows(rows), m_cols(cols), m_shift(std::move(shift)), m_budget(budget) {}

bool DealSolver::provesClearable(const std::vector<int>& cells) {
    m_searched = 0;
    m_deadEnds.clear();
    m_solution.clear();
    if (m_rows <= 0 || m_cols <= 0 || cells.size() != static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols))
        return false;
    // The allowance grows by half each time: 150, 225, 337 positions, so the first three attempts
    // end at 150, 375 and 712 searched in total.
    int allowance = kFirstAllowance;
    // The attempt number is a member because rankOf() takes its order from it.
    for (m_attempt = 0; m_searched < m_budget; ++m_attempt) {
        if (searchFrom(cells, allowance)) return true;
        if (!m_gaveUp) return false;  // every way was tried: the deal cannot be cleared
        allowance += allowance / 2;
    }
    return false;
}

// Takes the cells by value, since the replay empties and shifts them. A list that is valid but
// stops early fails the final check for remaining pieces.
bool DealSolver::confirms(std::vector<int> cells, const std::vector<Pair>& pairs) const {
    if (cells.size() != static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols)) return false;
    const int count = static_cast<int>(cells.size());
    for (const auto& [a, b] : pairs) {
        if (a < 0 || b < 0 || a >= count || b >= count || cells[a] < 1 || cells[a] != cells[b]) return false;
        if (!LinkFinder(m_rows, m_cols, cells).links(a, b)) return false;
        cells[a] = 0;
        cells[b] = 0;
        m_shift(cells, a, b);
    }
    return isEmptyOfPieces(cells);
}

bool DealSolver::searchFrom(const std::vector<int>& cells, int allowance) {
    m_gaveUp = false;
    // Capped at the budget, so the last attempt may get less than its full allowance.
    m_allowanceEnd = std::min(m_searched + allowance, m_budget);
    m_solution.clear();
    if (!clears(cells)) return false;
    // Pairs are added as the recursion returns, the last one played first, so the list is turned
    // round.
    std::reverse(m_solution.begin(), m_solution.end());
    return true;
}

bool DealSolver::clears(const std::vector<int>& cells) {
    if (isEmptyOfPieces(cells)) return true;
    if (m_searched >= m_allowanceEnd) {
        m_gaveUp = true;
        return false;
    }
    ++m_searched;
    for (const Choice& choice : choicesIn(cells)) {
        if (clearsAfter(cells, choice.a, choice.b)) return true;
        // This must come before the insert below: a position whose search was cut short is not a
        // dead end, and recording it would hide its solutions from later attempts.
        if (m_gaveUp) return false;
    }
    m_deadEnds.insert(hashOf(cells));
    return false;
}

// Plays the pair on a copy, so the caller can go on with its next choice from unchanged cells. A
// known dead end is turned down without using up any allowance.
bool DealSolver::clearsAfter(const std::vector<int>& cells, int a, int b) {
    std::vector<int> next = cells;
    next[a] = 0;
    next[b] = 0;
    m_shift(next, a, b);
    if (m_deadEnds.count(hashOf(next)) != 0 || !clears(next)) return false;
    m_solution.emplace_back(a, b);
    return true;
}

std::vector<DealSolver::Choice> DealSolver::choicesIn(const std::vector<int>& cells) const {
    const LinkFinder finder(m_rows, m_cols, cells);
    std::vector<std::vector<int>> byPicture;
    for (int id = 0; id < static_cast<int>(cells.size()); ++id) {
        if (cells[id] < 1) continue;
        if (static_cast<size_t>(cells[id]) >= byPicture.size()) byPicture.resize(cells[id] + 1);
        byPicture[cells[id]].push_back(id);
    }
    // Cells were grouped in rising order and j starts after i, so each pair appears once with a
    // below b. A group of two means the pair finishes its picture.
    std::vector<Choice> choices;
    for (const std::vector<int>& group : byPicture)
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size(); ++j)
                if (finder.links(group[i], group[j]))
                    choices.push_back({group[i], group[j], rankOf(group[i], group[j], group.size() == 2)});
    if (getenv("MOB"))
        for (Choice& c : choices) {
            std::vector<int> next = cells;
            next[c.a] = 0;
            next[c.b] = 0;
            m_shift(next, c.a, c.b);
            const LinkFinder f2(m_rows, m_cols, next);
            uint64_t n = 0;
            std::vector<std::vector<int>> bp;
            for (int id = 0; id < (int)next.size(); ++id) {
                if (next[id] < 1) continue;
                if ((size_t)next[id] >= bp.size()) bp.resize(next[id] + 1);
                bp[next[id]].push_back(id);
            }
            for (auto& g : bp)
                for (size_t i = 0; i < g.size(); ++i)
                    for (size_t j = i + 1; j < g.size(); ++j)
                        if (f2.links(g[i], g[j])) ++n;
            c.rank = ((1000 - n) << 40) | (c.rank & ((1ull << 40) - 1));
        }
    std::sort(choices.begin(), choices.end(), [](const Choice& x, const Choice& y) { return x.rank < y.rank; });
    return choices;
}

// Lower ranks are tried first. The first attempt takes the pairs in board order; later attempts
// shuffle them, each in its own repeatable way.
uint64_t DealSolver::rankOf(int a, int b, bool finishesPicture) const {
    // On the first attempt cells 45 and 46 give 45 * 4096 + 46 = 184366, which sorts by a and then
    // by b while b stays under 4096. Later values lose two bits to stay below bit 62.
    const uint64_t order =
        m_attempt == 0
            ? static_cast<uint64_t>(a) * 4096 + static_cast<uint64_t>(b)
            : mix(static_cast<uint64_t>(m_attempt) << 40 ^ static_cast<uint64_t>(a) << 20 ^ static_cast<uint64_t>(b)) >>
                  2;
    // Bit 62 outweighs any order value, so a pair that finishes its picture ranks ahead of all
    // that do not.
    return (finishesPicture ? 0 : 1ull << 62) | order;
}

bool DealSolver::isEmptyOfPieces(const std::vector<int>& cells) {
    return std::none_of(cells.begin(), cells.end(), [](int value) { return value >= 1; });
}

// Chains the cells in order, so the place of a value counts as well as the value. Two positions
// with equal hashes are taken for the same dead end, which can hide a solution but not invent one.
uint64_t DealSolver::hashOf(const std::vector<int>& cells) {
    uint64_t hash = 0x9e3779b97f4a7c15ull;
    for (int value : cells) hash = mix(hash ^ static_cast<uint64_t>(static_cast<uint32_t>(value)));
    return hash;
}
