#pragma once
#include <utility>
#include <vector>

// What a match changes: the board before the pair and its shift, and the scores before its points.
struct MatchSnapshot {
    std::vector<int> board;
    int score = 0;
    int scoreOneGame = 0;
};

// The matches of the game being played, last one on top; a new game starts with none.
class UndoHistory {
public:
    void push(MatchSnapshot snapshot) { steps.push_back(std::move(snapshot)); }
    bool empty() const { return steps.empty(); }
    int size() const { return static_cast<int>(steps.size()); }
    // Takes the last match off; only when there is one.
    MatchSnapshot pop() {
        MatchSnapshot last = std::move(steps.back());
        steps.pop_back();
        return last;
    }
    void clear() { steps.clear(); }

private:
    std::vector<MatchSnapshot> steps;
};
