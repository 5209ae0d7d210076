// The binary file index: a read that succeeds gives entries that write back to an index that
// reads the same; a cut one keeps the entries before the cut and says so.
#include <string>

#include "FuzzSupport.h"
#include "Resources/FileIndexFormat.h"

namespace {

void putNumber(std::string& out, uint32_t value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

std::string written(const FileIndex& index) {
    std::string out;
    putNumber(out, static_cast<uint32_t>(index.size()), 4);
    for (const auto& [name, path] : index) {
        putNumber(out, static_cast<uint32_t>(name.size()), 2);
        out += name;
        putNumber(out, static_cast<uint32_t>(path.size()), 2);
        out += path;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FileIndex index;
    std::string error;
    const bool ok = readBinaryFileIndex(fuzz::asText(data, size), index, error);
    FUZZ_CHECK(ok == error.empty());
    if (!ok) FUZZ_CHECK(error == "packet error, data insufficiently!");
    FileIndex again;
    std::string againError;
    FUZZ_CHECK(readBinaryFileIndex(written(index), again, againError));
    FUZZ_CHECK(again == index);
    return 0;
}
