/*
 * Compares a kept game with the one about to start and returns the first difference as a text for
 * the log. The plain fields are compared first, then fitsLayout() goes through both boards cell by
 * cell.
 */
#include "Game/Logic/ResumeCheck.h"

#include <algorithm>
#include <cstddef>

const char* ResumeCheck::staleness(const ResumeRecord& kept) const {
    if (kept.mode != mode || kept.relaxed != relaxed) return "another mode";
    if (kept.level != level || kept.start.score != score) return "another level";
    if (kept.rows != rows || kept.cols != cols) return "another board size";
    // With a limit of 90, a start of 90 and 40 left now pass; a start of 80 does not. A limit of 0
    // skips the test.
    if (timeLimit > 0.0f && (kept.now.gameTime > timeLimit || kept.start.gameTime != timeLimit))
        return "another time limit";
    if (!fitsLayout(kept.now.board) || !fitsLayout(kept.start.board)) return "pieces that do not pair";
    return nullptr;
}

// The walls and the corridor where the layout has them, only its pictures inside, each an even
// number of times, and a piece at least.
bool ResumeCheck::fitsLayout(const std::vector<int>& cells) const {
    if (layout.empty() || cells.size() != layout.size()) return false;
    const int pictures = *std::max_element(layout.begin(), layout.end());
    std::vector<int> count;
    bool anyPiece = false;
    for (size_t id = 0; id < cells.size(); ++id) {
        const int expected = layout[id];
        const int value = cells[id];
        // Inside, 0 is a cleared cell. If the layout's highest picture is 3, a 3 passes and a 4
        // fails.
        if (expected < 1 ? value != expected : value < 0 || value > pictures) return false;
        if (value < 1) continue;
        if (static_cast<size_t>(value) >= count.size()) count.resize(static_cast<size_t>(value) + 1, 0);
        ++count[static_cast<size_t>(value)];
        anyPiece = true;
    }
    return anyPiece && std::all_of(count.begin(), count.end(), [](int n) { return n % 2 == 0; });
}
