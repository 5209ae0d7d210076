#pragma once
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

// Proves that a deal can be cleared completely: a depth-first search over the pairs that can be
// matched, each followed by the level's shift, with the positions already found to be dead ends
// remembered. Pairs that finish a picture are tried first. A search that runs long starts again
// with the other pairs tried in another order (its dead ends kept), with a larger allowance each
// time, up to a total budget; a deal it cannot prove within that counts as not proven (the caller
// deals again), so a proof never holds up the game for long.
class DealSolver {
public:
    // Shifts the cells as the level says after the pair (a, b) has been emptied.
    using Shift = std::function<void(std::vector<int>& cells, int a, int b)>;
    using Pair = std::pair<int, int>;

    static constexpr int kDefaultBudget = 20000;

    DealSolver(int rows, int cols, Shift shift, int budget = kDefaultBudget);

    // True when the cells can be cleared; solution() then lists the pairs in playing order.
    bool provesClearable(const std::vector<int>& cells);
    const std::vector<Pair>& solution() const { return m_solution; }
    // True when playing the pairs in order clears the cells: each pair shows one picture and has
    // a path when its turn comes.
    bool confirms(std::vector<int> cells, const std::vector<Pair>& pairs) const;
    // Positions looked at by the last proof (for benchmarks and tests).
    int positionsSearched() const { return m_searched; }

private:
    struct Choice {
        int a;
        int b;
        uint64_t rank;
    };

    bool searchFrom(const std::vector<int>& cells, int allowance);
    bool clears(const std::vector<int>& cells);
    bool clearsAfter(const std::vector<int>& cells, int a, int b);
    std::vector<Choice> choicesIn(const std::vector<int>& cells) const;
    uint64_t rankOf(int a, int b, bool finishesPicture) const;
    static bool isEmptyOfPieces(const std::vector<int>& cells);
    static uint64_t hashOf(const std::vector<int>& cells);

    int m_rows;
    int m_cols;
    Shift m_shift;
    int m_budget;
    int m_searched = 0;
    int m_allowanceEnd = 0;
    int m_attempt = 0;
    bool m_gaveUp = false;
    std::unordered_set<uint64_t> m_deadEnds;
    std::vector<Pair> m_solution;
};
