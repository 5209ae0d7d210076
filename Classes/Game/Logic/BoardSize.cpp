/*
 * Keeps the player's choice of board size in a small JSON file and turns it into the rows, columns
 * and time of a classic game. load and set move the choice between the file and memory, while
 * apply depends only on its arguments.
 */
#include "Game/Logic/BoardSize.h"

#include <cmath>

namespace {
constexpr const char* kSizeKey = "size";
// Pieces across and down (without the rings) of the small and the large board.
constexpr int kSmallPieces[2] = {8, 12};
constexpr int kLargePieces[2] = {10, 16};
constexpr int kRings = 4;

const char* sizeFault(const rapidjson::Value& object) {
    auto it = object.FindMember(kSizeKey);
    if (it == object.MemberEnd()) return nullptr;
    // The type is tested first because GetInt may be called only on an integer. A missing member
    // is no fault and leads to medium.
    const bool known = it->value.IsInt() && it->value.GetInt() >= 0 && it->value.GetInt() < BoardSize::kCount;
    return known ? nullptr : "\"size\" is not a known board size";
}
}  // namespace

void BoardSize::load() {
    const rapidjson::Document document = store.load(sizeFault);
    auto it = document.FindMember(kSizeKey);
    size = it != document.MemberEnd() ? it->value.GetInt() : kMedium;
}

void BoardSize::set(int value) {
    // An unknown size changes neither the choice nor the file.
    if (value < 0 || value >= kCount) return;
    size = value;
    rapidjson::Document document;
    document.SetObject();
    // StringRef does not copy the key, which is fine for a constant that outlives the document.
    document.AddMember(rapidjson::StringRef(kSizeKey), size, document.GetAllocator());
    store.save(document);
}

GameInfo BoardSize::apply(int size, const GameInfo& configured) {
    if (size != kSmall && size != kLarge) return configured;
    const int* pieces = size == kSmall ? kSmallPieces : kLargePieces;
    GameInfo info = configured;
    info.row = pieces[0] + kRings;
    info.col = pieces[1] + kRings;
    const long long configuredPieces =
        static_cast<long long>(configured.row - kRings) * static_cast<long long>(configured.col - kRings);
    if (configuredPieces > 0 && configured.time > 0) {
        // With 9 x 16 = 144 configured pieces and time 300, small gets 300 * 96 / 144 = 200 and
        // large 333. The cap is applied before rounding, so the result fits an int.
        const double scaled = static_cast<double>(configured.time) * pieces[0] * pieces[1] / configuredPieces;
        info.time = static_cast<int>(std::lround(std::min(scaled, static_cast<double>(GameInfo::kMaxTime))));
    }
    return info;
}
