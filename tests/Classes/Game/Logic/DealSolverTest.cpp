#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Game/Logic/AStar/Generator.h"
#include "Game/Logic/AStar/Heuristic.h"
#include "Game/Logic/DealSolver.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/LinkFinder.h"
#include "TestResources.h"

namespace {

std::vector<int> boardWithRings(int rows, int cols, int fillPercent, int pictures, std::mt19937& random) {
    std::vector<int> cells(rows * cols, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int& cell = cells[r * cols + c];
            if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1)
                cell = -1;
            else if (r >= 2 && c >= 2 && r < rows - 2 && c < cols - 2 && static_cast<int>(random() % 100) < fillPercent)
                cell = 1 + static_cast<int>(random() % pictures);
        }
    return cells;
}

TEST(LinkFinder, AgreesWithThePathFinderOnEveryPairOfRandomBoards) {
    TestResources resources;
    std::mt19937 random(7);
    for (auto [rows, cols, fill] : {std::tuple{9, 12, 50}, {9, 12, 90}, {13, 20, 30}, {6, 6, 70}, {13, 20, 80}}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<int> cells = boardWithRings(rows, cols, fill, 3, random);
            auto generator = AStar::Generator::create();
            generator->setHeuristic(&AStar::Heuristic::euclidean);
            generator->setDiagonalMovement(false);
            generator->setWorldSize({cols, rows});
            for (int id = 0; id < rows * cols; ++id)
                if (cells[id] == -1) generator->addCollision(id);
            generator->setBoard(&cells);
            const LinkFinder finder(rows, cols, cells);
            for (int a = 0; a < rows * cols; ++a)
                for (int b = a + 1; b < rows * cols; ++b) {
                    if (cells[a] < 1 || cells[b] < 1) continue;
                    ASSERT_EQ(finder.links(a, b), !generator->findPath(a, b).empty())
                        << rows << "x" << cols << " cells " << a << " and " << b;
                }
        }
    }
}

}  // namespace
