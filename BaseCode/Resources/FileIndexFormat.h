#pragma once
#include <string>
#include <unordered_map>

// How a file index (file name -> full path) is stored.
enum class FileIndexFormat {
    // Big-endian: a signed 32-bit count, then per entry a 16-bit length and the name, a 16-bit
    // length and the path.
    Binary = 0,
    // One entry per line, comma-separated: the name, then the path (the last field wins).
    Text = 1,
};

using FileIndex = std::unordered_map<std::string, std::string>;

// Both readers add every entry whose name is not in index yet, so the first entry for a name wins.
// Reading a binary index stops at the first entry cut short; the entries before it stay, and
// error says "packet error, data insufficiently!".
bool readBinaryFileIndex(const std::string& data, FileIndex& index, std::string& error);
void readTextFileIndex(const std::string& text, FileIndex& index);
