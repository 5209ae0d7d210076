#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "Game/Logic/AStar/Node.h"
#include "Game/Logic/AStar/Vec2i.h"

namespace AStar {

using HeuristicFunction = std::function<unsigned(Vec2i, Vec2i)>;
using CoordinateList = std::vector<Vec2i>;
using NodeSet = std::set<Node*>;

// Finds a path of straight steps through empty cells with at most two turns between two
// cells of the board, the shortest (fewest cells) such path when several exist.
//
// The search runs over states (cell, direction of the last step, turns so far) rather than
// over cells: a cell reached cheaply by a chain that has used up its turns must not hide the
// same cell reached by a longer chain that can still turn. With diagonal steps it is a best-first
// search with one node per state. With straight steps only (the game's setting) a chain is at
// most three stretches and the search walks them directly (see searchStraight); the nodes of the
// chain found are made at the end. Nodes live in a pool kept by the generator, so a search
// allocates only the path it returns.
class Generator {
public:
    static constexpr int kMaxTurns = 2;

    static std::unique_ptr<Generator> create();
    Generator();

    void setWorldSize(Vec2i size);
    Vec2i getWorldSize() const { return m_worldSize; }
    void setDiagonalMovement(bool enable);
    void setHeuristic(HeuristicFunction function);
    // The board is read, never written; null means every cell is empty.
    void setBoard(std::vector<int>* cells);

    void addCollision(Vec2i position);
    void addCollision(int row, int col);
    void addCollision(int cellId);
    void removeCollision(Vec2i position);
    void removeCollision(int row, int col);
    void removeCollision(int cellId);
    void clearCollisions();

    // Cell identifiers from source to target, both included; empty when there is no path.
    std::vector<int> findPath(int sourceId, int targetId);
    CoordinateList findPath(Vec2i source, Vec2i target);

    // True when the step from current to next (direction index directionIndex) is forbidden.
    bool checkCondition(Node* current, Vec2i next, int directionIndex, Vec2i target) const;
    // True outside the world or on a registered wall.
    bool detectCollision(Vec2i position) const;
    int getDir(Node* from, Node* to) const;
    // Direction changes along the chain from node back to the start.
    int getTotalDir(Node* node) const;

    static Node* findNodeOnList(NodeSet& nodes, Vec2i position);
    // Deletes every node of the set (nodes made with new) and empties it.
    static void releaseNodes(NodeSet& nodes);

    int getId(Node* node) const;
    int getId(Vec2i position) const;
    bool isVisited(Node* node, Vec2i position) const;
    void printPath(Node* node) const;
    void printSet(const NodeSet& nodes) const;

private:
    struct OpenEntry {
        uint32_t score;
        uint32_t order;
        uint32_t node;
    };

    static bool expandsLater(const OpenEntry& a, const OpenEntry& b);
    bool insideWorld(Vec2i position) const {
        return position.x >= 0 && position.y >= 0 && position.x < m_worldSize.x && position.y < m_worldSize.y;
    }
    bool isDiagonal(int directionIndex) const { return directionIndex >= 4; }
    // True when a path could leave cell at all: a neighbour is empty or is the other end.
    bool hasWayOut(Vec2i cell, Vec2i other) const;
    int turnsAfterStep(const Node* current, int directionIndex) const;
    bool canStillReach(Vec2i next, int directionIndex, int turns, Vec2i target) const;
    void prepareSearch();
    void prepareNodes();
    void rebuildBlocked() const;
    uint32_t stateIndex(Vec2i position, int directionIndex, int turns) const;
    uint32_t newNode(Vec2i position, Node* parent, int directionIndex, int turns, uint32_t G) {
        Node& node = m_nodes.emplace_back(position, parent);
        node.G = G;
        // Only nodes that join the open list need their estimate.
        node.H = parent ? kNoEstimate : 0;
        node.direction = static_cast<int8_t>(directionIndex);
        node.turns = static_cast<int8_t>(turns);
        m_closed.push_back(0);
        return static_cast<uint32_t>(m_nodes.size() - 1);
    }
    void pushOpen(uint32_t nodeIndex);
    // The last node of the path found, or null; its chain leads back to the source.
    const Node* search(Vec2i source, Vec2i target);
    // The open node with the lowest score; false when none is left.
    bool popBest(uint32_t& index);
    // A chain of straight steps: out of the source to turnAt (direction first), along side to
    // end on the target's line, then (unless end is the target) along last into the target.
    struct Chain {
        Vec2i turnAt;
        int first = 0;
        uint32_t turnAtG = 0;
        Vec2i end;
        int side = 0;
        uint32_t turnG = 0;
        int last = 0;
        uint32_t cost = UINT32_MAX;
    };
    const Node* searchStraight(Vec2i source, Vec2i target);
    uint32_t makeChain(uint32_t start, const Chain& chain);
    std::array<int, 4> directionsTowards(Vec2i from, Vec2i to) const;
    // Straight steps between two cells.
    static uint32_t distance(Vec2i a, Vec2i b);
    // True when the target is seen straight from cell over empty cells; direction is then the
    // step towards the target.
    bool onTargetStretch(Vec2i cell, int& direction);
    // Inside the world, no wall, and empty or the target.
    bool isOpen(Vec2i cell, int targetCell) const;
    // The count cells after from along direction (all inside the world) are open.
    bool openRun(Vec2i from, int direction, int count, int targetCell) const;
    // The empty cells in a row from (not including) from in direction.
    uint32_t emptyStepsFrom(Vec2i from, int direction) const;
    template <typename Visit>
    void walkChain(const Node* last, Visit visit) const;
    // Finds or makes the node of a state for a chain of cost G; false when the state already
    // has a chain at least as cheap (or was expanded).
    bool reachState(Vec2i position, Node* parent, int direction, int turns, uint32_t G, uint32_t& index);
    bool stepAllowed(Node* current, Vec2i next, int directionIndex, Vec2i target) const;
    void buildHeuristicTable();
    uint32_t estimate(Vec2i position, Vec2i target) const;

    HeuristicFunction m_heuristic;
    std::vector<Vec2i> m_stepTable;
    std::vector<Vec2i> m_collisions;
    Vec2i m_worldSize;
    unsigned m_directionCount = 4;
    std::vector<int>* m_board = nullptr;

    // Walls as a grid, rebuilt when the walls or the world change.
    mutable std::vector<uint8_t> m_blocked;
    mutable bool m_blockedStale = true;

    static constexpr uint32_t kNoEstimate = UINT32_MAX;

    // The cell of each identifier, so identifiers are not divided on every search.
    std::vector<Vec2i> m_cellPositions;
    // The estimate by distance, for the built-in heuristics.
    std::vector<uint32_t> m_heuristicTable;
    bool m_tableHeuristic = false;

    // Search scratch, reused by every search.
    std::vector<Node> m_nodes;
    std::vector<uint8_t> m_closed;
    std::vector<uint32_t> m_stateStamp;
    std::vector<uint32_t> m_stateNode;
    std::vector<OpenEntry> m_open;
    // Empty cells seen from the target in each direction in this search; -1 until needed.
    std::array<int, 4> m_targetReach{};
    uint32_t m_stamp = 0;
    Vec2i m_target;
    uint32_t m_order = 0;
};

}  // namespace AStar
