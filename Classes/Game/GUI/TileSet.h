#pragma once
#include <string>

// The pictures the pieces show: the animals (the default) or the high-contrast set, whose
// pictures differ by shape and by a letter or digit alone. The choice is kept in a file of its
// own in the data folder; a damaged one is moved aside and the animals come back.
class TileSet {
public:
    static constexpr const char* kFileName = "quorvel_tiles.json";
    static constexpr int kAnimals = 0;
    static constexpr int kHighContrast = 1;
    static constexpr int kCount = 2;

    TileSet() = delete;

    // Reads the stored choice; until then, and without one, the animals.
    static void load();
    static int current() { return chosen; }
    // False (with a log line) when the choice could not be kept; it holds for this run anyway.
    static bool choose(int set);
    static std::string pictureFile(int pieceId) { return pictureFile(chosen, pieceId); }
    static std::string pictureFile(int set, int pieceId);

private:
    static int chosen;
};
