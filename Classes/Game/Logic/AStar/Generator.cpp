#include "Game/Logic/AStar/Generator.h"

#include <algorithm>
#include <string>

#include "Game/Logic/AStar/Heuristic.h"
#include "Utils/Log.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// Set-up and collisions, Finding a path, The straight-step search, The general search,
// Chains and lookups, Printing, Pruning, Preparing a search, Estimates and the open list

namespace AStar {

// ---- [SECTION] Set-up and collisions ----
std::unique_ptr<Generator> Generator::create() { return std::make_unique<Generator>(); }

Generator::Generator()
    : m_heuristic(&Heuristic::manhattan), m_stepTable{{0, 1},   {1, 0}, {0, -1}, {-1, 0},
                                                      {-1, -1}, {1, 1}, {-1, 1}, {1, -1}} {}

void Generator::setWorldSize(Vec2i size) {
    m_worldSize = size;
    m_blockedStale = true;
    const int cellCount = std::max(size.x, 0) * std::max(size.y, 0);
    m_cellPositions.resize(static_cast<size_t>(cellCount));
    for (int id = 0; id < cellCount; ++id) m_cellPositions[id] = {id % size.x, id / size.x};
    buildHeuristicTable();
}

void Generator::setDiagonalMovement(bool enable) { m_directionCount = enable ? 8 : 4; }

void Generator::setHeuristic(HeuristicFunction function) {
    m_heuristic = function ? std::move(function) : HeuristicFunction(&Heuristic::manhattan);
    buildHeuristicTable();
}

void Generator::setBoard(std::vector<int>* cells) { m_board = cells; }

void Generator::addCollision(Vec2i position) {
    m_collisions.push_back(position);
    m_blockedStale = true;
}

void Generator::addCollision(int row, int col) { addCollision(Vec2i{col, row}); }

void Generator::addCollision(int cellId) {
    if (m_worldSize.x <= 0) return;
    addCollision(Vec2i{cellId % m_worldSize.x, cellId / m_worldSize.x});
}

void Generator::removeCollision(Vec2i position) {
    auto it = std::find(m_collisions.begin(), m_collisions.end(), position);
    if (it == m_collisions.end()) return;
    m_collisions.erase(it);
    m_blockedStale = true;
}

void Generator::removeCollision(int row, int col) { removeCollision(Vec2i{col, row}); }

void Generator::removeCollision(int cellId) {
    if (m_worldSize.x <= 0) return;
    removeCollision(Vec2i{cellId % m_worldSize.x, cellId / m_worldSize.x});
}

void Generator::clearCollisions() {
    m_collisions.clear();
    m_blockedStale = true;
}

// ---- [SECTION] Finding a path ----
std::vector<int> Generator::findPath(int sourceId, int targetId) {
    if (m_worldSize.x <= 0 || m_worldSize.y <= 0) return {};
    const int cellCount = m_worldSize.x * m_worldSize.y;
    if (sourceId < 0 || targetId < 0 || sourceId >= cellCount || targetId >= cellCount) return {};
    const Vec2i source = m_cellPositions[sourceId];
    const Vec2i target = m_cellPositions[targetId];
    // Neighbours need no search: the one step between them is the whole path.
    if (m_directionCount == 4 && std::abs(source.x - target.x) + std::abs(source.y - target.y) == 1 && m_board &&
        m_board->size() >= static_cast<size_t>(cellCount)) {
        if (m_blockedStale) rebuildBlocked();
        return m_blocked[targetId] ? std::vector<int>{} : std::vector<int>{sourceId, targetId};
    }
    const Node* last = search(source, target);
    std::vector<int> ids;
    if (!last) return ids;
    // With straight steps only, the cost counts the steps: the length is known without a walk.
    size_t length = m_directionCount == 4 ? last->G / 10 + 1 : 0;
    if (length == 0) walkChain(last, [&length](Vec2i) { ++length; });
    ids.resize(length);
    // Filled from the end; the cells of a straight link are one identifier stride apart.
    int* out = ids.data() + length;
    for (const Node* link = last; link; link = link->parent) {
        int id = getId(link->position);
        *--out = id;
        if (!link->parent || link->direction < 0) continue;
        const Vec2i back = m_stepTable[link->direction];
        const int stride = back.x + back.y * m_worldSize.x;
        const int parentId = getId(link->parent->position);
        for (id -= stride; id != parentId; id -= stride) *--out = id;
    }
    return ids;
}

CoordinateList Generator::findPath(Vec2i source, Vec2i target) {
    CoordinateList path;
    const Node* last = search(source, target);
    if (!last) return path;
    walkChain(last, [&path](Vec2i position) { path.push_back(position); });
    std::reverse(path.begin(), path.end());
    return path;
}

// Every cell of the chain from its last node back to the start, the straight stretches between
// linked nodes included.
template <typename Visit>
void Generator::walkChain(const Node* last, Visit visit) const {
    for (const Node* link = last; link; link = link->parent) {
        Vec2i at = link->position;
        visit(at);
        if (!link->parent || link->direction < 0) continue;
        const Vec2i back = m_stepTable[link->direction];
        for (at = at - back; !(at == link->parent->position); at = at - back) visit(at);
    }
}

const Node* Generator::search(Vec2i source, Vec2i target) {
    if (!insideWorld(source) || !insideWorld(target)) return nullptr;
    if (m_board && m_board->size() < static_cast<size_t>(m_worldSize.x) * m_worldSize.y) return nullptr;
    if (m_blockedStale) rebuildBlocked();
    if (m_directionCount == 4) return searchStraight(source, target);
    prepareSearch();
    m_target = target;
    const uint32_t start = newNode(source, nullptr, -1, 0, 0);
    if (source == target) return &m_nodes[start];
    uint32_t expanding = start;
    while (true) {
        Node* current = &m_nodes[expanding];
        m_closed[expanding] = 1;
        for (unsigned i = 0; i < m_directionCount; ++i) {
            const int direction = static_cast<int>(i);
            const Vec2i next = current->position + m_stepTable[i];
            if (!stepAllowed(current, next, direction, target)) continue;
            const int turns = turnsAfterStep(current, direction);
            const uint32_t G = current->G + (isDiagonal(direction) ? 14 : 10);
            uint32_t index = 0;
            if (reachState(next, current, direction, turns, G, index)) pushOpen(index);
        }
        if (!popBest(expanding)) return nullptr;
        if (m_nodes[expanding].position == target) return &m_nodes[expanding];
    }
}

// ---- [SECTION] The straight-step search ----
// With straight steps a chain of at most two turns is three stretches: one out of the source, a
// turn that runs to the target's line (after it the chain may only turn on that line), and the
// last one along that line into the target. So the states worth visiting are the cells of the
// source's stretches, each with its turn, and whether the target sees the turn's end is a look-up.
// The cost of each such chain is known before its cells are looked at; chains no cheaper than
// the best found are not looked at, and a chain as short as the distance allows ends the search.
const Node* Generator::searchStraight(Vec2i source, Vec2i target) {
    prepareNodes();
    m_target = target;
    const uint32_t start = newNode(source, nullptr, -1, 0, 0);
    if (source == target) return &m_nodes[start];
    const int targetCell = target.x + target.y * m_worldSize.x;
    // Most pairs of a crowded board are shut in; a target without an open neighbour costs
    // four looks, not a search.
    if (distance(source, target) > 1 && !hasWayOut(target, source)) return nullptr;
    m_targetReach.fill(-1);
    const uint32_t shortest = 10 * distance(source, target);
    Chain best;
    for (int direction : directionsTowards(source, target)) {
        uint32_t steps = 0;
        for (Vec2i at = source + m_stepTable[direction]; isOpen(at, targetCell); at = at + m_stepTable[direction]) {
            ++steps;
            const uint32_t G = 10 * steps;
            // Along a stretch the cost so far plus the distance left never falls: once it is
            // no better than the best chain, nothing further on can be.
            if (G + 10 * distance(at, target) >= best.cost) break;
            if (at == target) {
                // Straight there: nothing is shorter.
                return &m_nodes[newNode(at, &m_nodes[start], direction, 0, G)];
            }
            for (int side : {direction ^ 1, direction ^ 3}) {
                const Vec2i step = m_stepTable[side];
                // The turn must close in on the target's line and runs up to it.
                const bool alongRow = step.x != 0;
                const int length = alongRow ? (target.x - at.x) * step.x : (target.y - at.y) * step.y;
                if (length <= 0) continue;
                Chain chain{at,   direction,
                            G,    alongRow ? Vec2i{target.x, at.y} : Vec2i{at.x, target.y},
                            side, G + 10 * static_cast<uint32_t>(length),
                            side, 0};
                chain.cost = chain.turnG + 10 * distance(chain.end, target);
                if (chain.cost >= best.cost || !openRun(at, side, length, targetCell)) continue;
                if (!(chain.end == target) && !onTargetStretch(chain.end, chain.last)) continue;
                if (chain.cost == shortest) return &m_nodes[makeChain(start, chain)];
                best = chain;
            }
        }
    }
    return best.cost == UINT32_MAX ? nullptr : &m_nodes[makeChain(start, best)];
}

// The nodes of a chain: the cell it turns at, the end of the turn and, unless that is the target,
// the target.
uint32_t Generator::makeChain(uint32_t start, const Chain& chain) {
    const uint32_t turn = newNode(chain.turnAt, &m_nodes[start], chain.first, 0, chain.turnAtG);
    uint32_t last = newNode(chain.end, &m_nodes[turn], chain.side, 1, chain.turnG);
    if (!(chain.end == m_target)) last = newNode(m_target, &m_nodes[last], chain.last, 2, chain.cost);
    return last;
}

bool Generator::isOpen(Vec2i cell, int targetCell) const {
    if (!insideWorld(cell)) return false;
    const int id = cell.x + cell.y * m_worldSize.x;
    return !m_blocked[id] && (!m_board || (*m_board)[id] == 0 || id == targetCell);
}

bool Generator::openRun(Vec2i from, int direction, int count, int targetCell) const {
    const Vec2i step = m_stepTable[direction];
    const int stride = step.x + step.y * m_worldSize.x;
    const int* cells = m_board ? m_board->data() : nullptr;
    int id = from.x + from.y * m_worldSize.x;
    for (int k = 0; k < count; ++k) {
        id += stride;
        if (m_blocked[id] || (cells && cells[id] != 0 && id != targetCell)) return false;
    }
    return true;
}

// The first steps of the stretches: those that close in on the target before the others.
std::array<int, 4> Generator::directionsTowards(Vec2i from, Vec2i to) const {
    const int vertical = to.y >= from.y ? 0 : 2;
    const int horizontal = to.x >= from.x ? 1 : 3;
    // Along the longer distance first: more of the box lies ahead that way.
    if (std::abs(to.x - from.x) > std::abs(to.y - from.y)) return {horizontal, vertical, vertical ^ 2, horizontal ^ 2};
    return {vertical, horizontal, horizontal ^ 2, vertical ^ 2};
}

uint32_t Generator::distance(Vec2i a, Vec2i b) {
    return static_cast<uint32_t>(std::abs(a.x - b.x) + std::abs(a.y - b.y));
}

// How far the target sees along each direction is walked the first time a chain needs it.
bool Generator::onTargetStretch(Vec2i cell, int& direction) {
    const Vec2i offset = cell - m_target;
    if (offset.x != 0 && offset.y != 0) return false;
    const int outward = offset.x == 0 ? (offset.y > 0 ? 0 : 2) : (offset.x > 0 ? 1 : 3);
    if (m_targetReach[outward] < 0) m_targetReach[outward] = static_cast<int>(emptyStepsFrom(m_target, outward));
    if (distance(cell, m_target) > static_cast<uint32_t>(m_targetReach[outward])) return false;
    direction = outward ^ 2;
    return true;
}

uint32_t Generator::emptyStepsFrom(Vec2i from, int direction) const {
    const int* cells = m_board ? m_board->data() : nullptr;
    const Vec2i step = m_stepTable[direction];
    uint32_t steps = 0;
    for (Vec2i at = from + step; insideWorld(at); at = at + step) {
        const int cell = at.x + at.y * m_worldSize.x;
        if (m_blocked[cell] || (cells && cells[cell] != 0)) break;
        ++steps;
    }
    return steps;
}

// ---- [SECTION] The general search ----
bool Generator::popBest(uint32_t& index) {
    while (!m_open.empty()) {
        std::pop_heap(m_open.begin(), m_open.end(), expandsLater);
        const OpenEntry entry = m_open.back();
        m_open.pop_back();
        // Entries of nodes expanded since, or whose chain got cheaper, are left behind.
        if (m_closed[entry.node] || entry.score != m_nodes[entry.node].getScore()) continue;
        index = entry.node;
        return true;
    }
    return false;
}

bool Generator::reachState(Vec2i position, Node* parent, int direction, int turns, uint32_t G, uint32_t& index) {
    const uint32_t state = stateIndex(position, direction, turns);
    if (m_stateStamp[state] == m_stamp) {
        index = m_stateNode[state];
        Node& node = m_nodes[index];
        if (m_closed[index] || G >= node.G) return false;
        node.G = G;
        node.parent = parent;
        return true;
    }
    m_stateStamp[state] = m_stamp;
    index = newNode(position, parent, direction, turns, G);
    m_stateNode[state] = index;
    return true;
}

// detectCollision and checkCondition together, the cheapest tests first.
bool Generator::stepAllowed(Node* current, Vec2i next, int directionIndex, Vec2i target) const {
    if (!insideWorld(next)) return false;
    const int cell = next.x + next.y * m_worldSize.x;
    if (m_board && (*m_board)[cell] != 0 && !(next == target)) return false;
    if (m_blocked[cell]) return false;
    const int turns = turnsAfterStep(current, directionIndex);
    if (turns > kMaxTurns) return false;
    // With straight steps the only way back onto the chain is reversing the last step.
    if (m_directionCount == 4 ? current->direction == (directionIndex ^ 2) : isVisited(current, next)) return false;
    if (turns == kMaxTurns && next.x != target.x && next.y != target.y) return false;
    return canStillReach(next, directionIndex, turns, target);
}

// The step rules on a chain of adjacent nodes, as a caller builds it; the search itself keeps the
// turns and the last direction in its nodes and tests them in stepAllowed.
bool Generator::checkCondition(Node* current, Vec2i next, int directionIndex, Vec2i target) const {
    const int turns =
        getTotalDir(current) + (getDir(current ? current->parent : nullptr, current) != directionIndex ? 1 : 0);
    if (turns > kMaxTurns) return true;
    if (isVisited(current, next)) return true;
    if (turns == kMaxTurns && next.x != target.x && next.y != target.y) return true;
    if (m_board && !(next == target)) {
        const long index = next.x + static_cast<long>(next.y) * m_worldSize.x;
        if (!insideWorld(next) || index >= static_cast<long>(m_board->size()) || (*m_board)[index] != 0) return true;
    }
    return false;
}

// ---- [SECTION] Chains and lookups ----
bool Generator::detectCollision(Vec2i position) const {
    if (!insideWorld(position)) return true;
    if (m_blockedStale) rebuildBlocked();
    return m_blocked[position.x + position.y * m_worldSize.x] != 0;
}

int Generator::getDir(Node* from, Node* to) const {
    if (!from || !to) return -1;
    for (unsigned i = 0; i < m_directionCount; ++i)
        if (from->position + m_stepTable[i] == to->position) return static_cast<int>(i);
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

int Generator::getId(Vec2i position) const { return position.x + position.y * m_worldSize.x; }

bool Generator::isVisited(Node* node, Vec2i position) const {
    for (Node* link = node; link; link = link->parent)
        if (link->position == position) return true;
    return false;
}

// ---- [SECTION] Printing ----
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

// ---- [SECTION] Pruning ----
bool Generator::hasWayOut(Vec2i cell, Vec2i other) const {
    const int* cells = m_board ? m_board->data() : nullptr;
    for (unsigned i = 0; i < 4; ++i) {
        const Vec2i next = cell + m_stepTable[i];
        if (next == other) return true;
        if (!insideWorld(next)) continue;
        const int id = next.x + next.y * m_worldSize.x;
        if (!m_blocked[id] && (!cells || cells[id] == 0)) return true;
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
    if (m_directionCount != 4 || next == target) return true;
    const Vec2i step = m_stepTable[directionIndex];
    const Vec2i toTarget = target - next;
    const int along = step.x != 0 ? toTarget.x * step.x : toTarget.y * step.y;
    if (turns == kMaxTurns) {
        const bool onLine = step.x != 0 ? toTarget.y == 0 : toTarget.x == 0;
        return onLine && along > 0;
    }
    if (turns == kMaxTurns - 1) return along >= 0;
    return true;
}

// ---- [SECTION] Preparing a search ----
void Generator::prepareSearch() {
    const size_t states = static_cast<size_t>(m_worldSize.x) * m_worldSize.y * m_directionCount * (kMaxTurns + 1);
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

// A straight-step search makes at most the start and the three nodes of one chain.
void Generator::prepareNodes() {
    m_nodes.clear();
    m_closed.clear();
    m_open.clear();
    if (m_nodes.capacity() < 4) m_nodes.reserve(4);
}

void Generator::rebuildBlocked() const {
    m_blocked.assign(static_cast<size_t>(std::max(m_worldSize.x, 0)) * std::max(m_worldSize.y, 0), 0);
    for (const Vec2i& wall : m_collisions)
        if (insideWorld(wall)) m_blocked[wall.x + wall.y * m_worldSize.x] = 1;
    m_blockedStale = false;
}

uint32_t Generator::stateIndex(Vec2i position, int directionIndex, int turns) const {
    const uint32_t cell = static_cast<uint32_t>(position.x + position.y * m_worldSize.x);
    return (cell * m_directionCount + static_cast<uint32_t>(directionIndex)) * (kMaxTurns + 1) +
           static_cast<uint32_t>(turns);
}

// ---- [SECTION] Estimates and the open list ----
// The built-in estimates depend on the distance alone, so they are looked up, not computed.
void Generator::buildHeuristicTable() {
    m_heuristicTable.clear();
    using Plain = unsigned (*)(Vec2i, Vec2i);
    const Plain* plain = m_heuristic.target<Plain>();
    m_tableHeuristic = plain && (*plain == &Heuristic::manhattan || *plain == &Heuristic::euclidean ||
                                 *plain == &Heuristic::octagonal);
    if (!m_tableHeuristic || m_worldSize.x <= 0 || m_worldSize.y <= 0) return;
    m_heuristicTable.resize(static_cast<size_t>(m_worldSize.x) * m_worldSize.y);
    for (int dy = 0; dy < m_worldSize.y; ++dy)
        for (int dx = 0; dx < m_worldSize.x; ++dx)
            m_heuristicTable[dx + dy * m_worldSize.x] = (*plain)({0, 0}, {dx, dy});
}

uint32_t Generator::estimate(Vec2i position, Vec2i target) const {
    if (!m_tableHeuristic) return m_heuristic(position, target);
    const Vec2i delta = Heuristic::getDelta(position, target);
    return m_heuristicTable[delta.x + delta.y * m_worldSize.x];
}

// Among equal scores the newest node is expanded first, which follows a promising line.
bool Generator::expandsLater(const OpenEntry& a, const OpenEntry& b) {
    return a.score != b.score ? a.score > b.score : a.order < b.order;
}

void Generator::pushOpen(uint32_t nodeIndex) {
    Node& node = m_nodes[nodeIndex];
    if (node.H == kNoEstimate) node.H = estimate(node.position, m_target);
    m_open.push_back({node.getScore(), m_order++, nodeIndex});
    std::push_heap(m_open.begin(), m_open.end(), expandsLater);
}

}  // namespace AStar
