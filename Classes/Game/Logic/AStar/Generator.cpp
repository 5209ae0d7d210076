#include "Game/Logic/AStar/Generator.h"

#include <algorithm>
#include <string>

#include "Game/Logic/AStar/Heuristic.h"
#include "Utils/Log.h"

namespace AStar {
std::unique_ptr<Generator> Generator::create() { return std::make_unique<Generator>(); }

Generator::Generator()
    : heuristic(&Heuristic::manhattan),
      stepTable{{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}} {}

void Generator::setWorldSize(Vec2i size) {
    worldSize = size;
    m_blockedStale = true;
}

void Generator::setDiagonalMovement(bool enable) { directionCount = enable ? 8 : 4; }

void Generator::setHeuristic(HeuristicFunction function) {
    heuristic = function ? std::move(function) : HeuristicFunction(&Heuristic::manhattan);
}

void Generator::setBoard(std::vector<int>* cells) { board = cells; }

void Generator::addCollision(Vec2i position) {
    collisions.push_back(position);
    m_blockedStale = true;
}

void Generator::addCollision(int row, int col) { addCollision(Vec2i{col, row}); }

void Generator::addCollision(int cellId) {
    if (worldSize.x <= 0) return;
    addCollision(Vec2i{cellId % worldSize.x, cellId / worldSize.x});
}

void Generator::removeCollision(Vec2i position) {
    auto it = std::find(collisions.begin(), collisions.end(), position);
    if (it == collisions.end()) return;
    collisions.erase(it);
    m_blockedStale = true;
}

void Generator::removeCollision(int row, int col) { removeCollision(Vec2i{col, row}); }

void Generator::removeCollision(int cellId) {
    if (worldSize.x <= 0) return;
    removeCollision(Vec2i{cellId % worldSize.x, cellId / worldSize.x});
}

void Generator::clearCollisions() {
    collisions.clear();
    m_blockedStale = true;
}

std::vector<int> Generator::findPath(int sourceId, int targetId) {
    std::vector<int> ids;
    if (worldSize.x <= 0 || worldSize.y <= 0) return ids;
    const int cellCount = worldSize.x * worldSize.y;
    if (sourceId < 0 || targetId < 0 || sourceId >= cellCount || targetId >= cellCount) return ids;
    const Vec2i source{sourceId % worldSize.x, sourceId / worldSize.x};
    const Vec2i target{targetId % worldSize.x, targetId / worldSize.x};
    const CoordinateList path = findPath(source, target);
    ids.reserve(path.size());
    for (const Vec2i& position : path) ids.push_back(getId(position));
    return ids;
}

CoordinateList Generator::findPath(Vec2i source, Vec2i target) {
    if (!insideWorld(source) || !insideWorld(target)) return {};
    if (board && board->size() < static_cast<size_t>(worldSize.x) * worldSize.y) return {};
    // Most pairs of a crowded board are shut in; that costs four looks, not a search.
    if (directionCount == 4 && !(source == target) && (!hasWayOut(source, target) || !hasWayOut(target, source)))
        return {};
    prepareSearch();
    pushOpen(newNode(source, nullptr, -1, 0, 0, target));
    while (!m_open.empty()) {
        std::pop_heap(m_open.begin(), m_open.end(), expandsLater);
        const OpenEntry entry = m_open.back();
        m_open.pop_back();
        Node* current = &m_nodes[entry.node];
        if (m_closed[entry.node] || entry.score != current->getScore()) continue;
        if (current->position == target) return buildPath(current);
        m_closed[entry.node] = 1;
        for (unsigned i = 0; i < directionCount; ++i) {
            const int direction = static_cast<int>(i);
            const Vec2i next = current->position + stepTable[i];
            // Bounds before the board is read: a board without its wall ring must not be
            // read outside.
            if (detectCollision(next)) continue;
            if (checkCondition(current, next, direction, target)) continue;
            const int turns = turnsAfterStep(current, direction);
            const uint32_t G = current->G + (isDiagonal(direction) ? 14 : 10);
            const uint32_t state = stateIndex(next, direction, turns);
            if (m_stateStamp[state] == m_stamp) {
                const uint32_t known = m_stateNode[state];
                Node& node = m_nodes[known];
                if (m_closed[known] || G >= node.G) continue;
                node.G = G;
                node.parent = current;
                pushOpen(known);
                continue;
            }
            m_stateStamp[state] = m_stamp;
            m_stateNode[state] = newNode(next, current, direction, turns, G, target);
            pushOpen(m_stateNode[state]);
        }
    }
    return {};
}

bool Generator::checkCondition(Node* current, Vec2i next, int directionIndex, Vec2i target) const {
    const int turns = turnsAfterStep(current, directionIndex);
    if (turns > kMaxTurns) return true;
    if (isVisited(current, next)) return true;
    if (turns == kMaxTurns && next.x != target.x && next.y != target.y) return true;
    if (board && !(next == target)) {
        const long index = next.x + static_cast<long>(next.y) * worldSize.x;
        if (index < 0 || index >= static_cast<long>(board->size()) || (*board)[index] != 0) return true;
    }
    return !canStillReach(next, directionIndex, turns, target);
}

bool Generator::detectCollision(Vec2i position) const {
    if (!insideWorld(position)) return true;
    if (m_blockedStale) rebuildBlocked();
    return m_blocked[position.x + position.y * worldSize.x] != 0;
}

int Generator::getDir(Node* from, Node* to) const {
    if (!from || !to) return -1;
    for (unsigned i = 0; i < directionCount; ++i)
        if (from->position + stepTable[i] == to->position) return static_cast<int>(i);
    return -1;
}

int Generator::getTotalDir(Node* node) const {
    if (!node) return 0;
    int count = 0;
    int last = getDir(node->parent, node);
    for (Node* link = node->parent; link; link = link->parent) {
        const int direction = getDir(link->parent, link);
        if (direction < 0) continue;
        if (last >= 0 && direction != last) ++count;
        last = direction;
    }
    return count;
}

Node* Generator::findNodeOnList(NodeSet& nodes, Vec2i position) {
    for (Node* node : nodes)
        if (node->position == position) return node;
    return nullptr;
}

void Generator::releaseNodes(NodeSet& nodes) {
    for (Node* node : nodes) delete node;
    nodes.clear();
}

int Generator::getId(Node* node) const { return node ? getId(node->position) : -1; }

int Generator::getId(Vec2i position) const { return position.x + position.y * worldSize.x; }

bool Generator::isVisited(Node* node, Vec2i position) const {
    // With straight steps and at most two turns a chain can only come back to its own cells
    // by reversing its last step, so the parent is the one cell to compare.
    if (directionCount == 4) {
        if (!node) return false;
        return node->position == position || (node->parent && node->parent->position == position);
    }
    for (Node* link = node; link; link = link->parent)
        if (link->position == position) return true;
    return false;
}

void Generator::printPath(Node* node) const {
    std::vector<int> ids;
    for (Node* link = node; link; link = link->parent) ids.push_back(getId(link));
    std::string text;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        if (!text.empty()) text += ' ';
        text += std::to_string(*it);
    }
    QLOG("%s", text.c_str());
}

void Generator::printSet(const NodeSet& nodes) const {
    std::string text;
    for (Node* node : nodes) {
        if (!text.empty()) text += ' ';
        text += std::to_string(getId(node));
    }
    QLOG("%s", text.c_str());
}

bool Generator::hasWayOut(Vec2i cell, Vec2i other) const {
    for (unsigned i = 0; i < 4; ++i) {
        const Vec2i next = cell + stepTable[i];
        if (next == other) return true;
        if (detectCollision(next)) continue;
        if (!board || (*board)[next.x + next.y * worldSize.x] == 0) return true;
    }
    return false;
}

int Generator::turnsAfterStep(const Node* current, int directionIndex) const {
    if (!current || current->direction < 0) return 0;
    return current->turns + (current->direction != directionIndex ? 1 : 0);
}

// A state is worth opening only if the turns left can still bring the path to the target:
// with none left the target must lie straight ahead, with one left it must not lie behind.
bool Generator::canStillReach(Vec2i next, int directionIndex, int turns, Vec2i target) const {
    if (directionCount != 4 || next == target) return true;
    const Vec2i step = stepTable[directionIndex];
    const Vec2i toTarget = target - next;
    const int along = step.x != 0 ? toTarget.x * step.x : toTarget.y * step.y;
    if (turns == kMaxTurns) {
        const bool onLine = step.x != 0 ? toTarget.y == 0 : toTarget.x == 0;
        return onLine && along > 0;
    }
    if (turns == kMaxTurns - 1) return along >= 0;
    return true;
}

void Generator::prepareSearch() {
    const size_t states = static_cast<size_t>(worldSize.x) * worldSize.y * directionCount * (kMaxTurns + 1);
    if (m_stateStamp.size() != states) {
        m_stateStamp.assign(states, 0);
        m_stateNode.assign(states, 0);
        m_stamp = 0;
    }
    if (++m_stamp == 0) {
        std::fill(m_stateStamp.begin(), m_stateStamp.end(), 0);
        m_stamp = 1;
    }
    m_nodes.clear();
    m_closed.clear();
    // One node per state plus the start; reserving keeps the parent pointers valid.
    if (m_nodes.capacity() < states + 1) m_nodes.reserve(states + 1);
    m_open.clear();
    m_order = 0;
}

void Generator::rebuildBlocked() const {
    m_blocked.assign(static_cast<size_t>(std::max(worldSize.x, 0)) * std::max(worldSize.y, 0), 0);
    for (const Vec2i& wall : collisions)
        if (insideWorld(wall)) m_blocked[wall.x + wall.y * worldSize.x] = 1;
    m_blockedStale = false;
}

uint32_t Generator::stateIndex(Vec2i position, int directionIndex, int turns) const {
    const uint32_t cell = static_cast<uint32_t>(position.x + position.y * worldSize.x);
    return (cell * directionCount + static_cast<uint32_t>(directionIndex)) * (kMaxTurns + 1) +
           static_cast<uint32_t>(turns);
}

uint32_t Generator::newNode(Vec2i position, Node* parent, int directionIndex, int turns, uint32_t G,
                            Vec2i target) {
    Node& node = m_nodes.emplace_back(position, parent);
    node.G = G;
    node.H = parent ? heuristic(position, target) : 0;
    node.direction = static_cast<int8_t>(directionIndex);
    node.turns = static_cast<int8_t>(turns);
    m_closed.push_back(0);
    return static_cast<uint32_t>(m_nodes.size() - 1);
}

// Among equal scores the newest node is expanded first, which follows a promising line.
bool Generator::expandsLater(const OpenEntry& a, const OpenEntry& b) {
    return a.score != b.score ? a.score > b.score : a.order < b.order;
}

void Generator::pushOpen(uint32_t nodeIndex) {
    m_open.push_back({m_nodes[nodeIndex].getScore(), m_order++, nodeIndex});
    std::push_heap(m_open.begin(), m_open.end(), expandsLater);
}

CoordinateList Generator::buildPath(const Node* last) const {
    CoordinateList path;
    for (const Node* link = last; link; link = link->parent) path.push_back(link->position);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace AStar
