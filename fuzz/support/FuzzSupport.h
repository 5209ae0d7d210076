#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Helpers shared by the fuzz targets.
namespace fuzz {

// Logs off: a target that logs every rejected input spends its time writing.
void quietLogs();

// A file of the source tree (the shipped assets), read once.
std::string sourceFile(const std::string& relativePath);
std::string sourcePath(const std::string& relativePath);

// A folder of this process only, under /dev/shm when there is one, removed at exit.
const std::string& scratchDir();
// Empties the scratch folder.
void clearScratchDir();

std::string asText(const uint8_t* data, size_t size);
// A cheap sum of the bytes, for targets that take their few choices from the input as a whole.
unsigned checksum(const uint8_t* data, size_t size);

// Stops the run with a message when an invariant of the code under test does not hold:
// libFuzzer then keeps the input that broke it.
[[noreturn]] void fail(const char* file, int line, const char* what);

}  // namespace fuzz

#define FUZZ_CHECK(condition)                                           \
    do {                                                                \
        if (!(condition)) ::fuzz::fail(__FILE__, __LINE__, #condition); \
    } while (0)
