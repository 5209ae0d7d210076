/*
 * Checks how a failed save is classified from its path and errno, and how failures reach
 * listeners. The reporting state is shared by the whole process, so the listener test resets it
 * before and after itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/io/SaveFailures.h"

namespace {

using engine::SaveFailures;

TEST(SaveFailures, TheReasonIsTheDiskTheLinkOrThePermission) {
    TempDir folder;
    const std::string file = folder.file("UserDefault.json");
    std::ofstream(folder.file("real.json")) << "{}";
    std::filesystem::create_symlink("real.json", file);
    // EEXIST means a link only when the path really is one; the same number for the plain file
    // below gives Other.
    EXPECT_EQ(SaveFailures::reasonOf(file, EEXIST), SaveFailures::Reason::IsLink);
    const std::string plain = folder.file("plain.json");
    const std::vector<std::pair<int, SaveFailures::Reason>> cases = {
        {ENOSPC, SaveFailures::Reason::DiskFull},    {EDQUOT, SaveFailures::Reason::DiskFull},
        {EFBIG, SaveFailures::Reason::DiskFull},     {EACCES, SaveFailures::Reason::NoPermission},
        {EPERM, SaveFailures::Reason::NoPermission}, {EROFS, SaveFailures::Reason::NoPermission},
        {EIO, SaveFailures::Reason::Other},          {EEXIST, SaveFailures::Reason::Other},
    };
    for (const auto& [error, reason] : cases) EXPECT_EQ(SaveFailures::reasonOf(plain, error), reason) << error;
}

TEST(SaveFailures, OnlyTheFirstFailureOfARunIsToldAndALateListenerHearsItToo) {
    SaveFailures::reset();
    std::vector<std::string> early, late;
    const int id = SaveFailures::addListener([&](const SaveFailures::Failure& f) { early.push_back(f.path); });
    EXPECT_FALSE(SaveFailures::anyReported());
    SaveFailures::report("/data/a.json", ENOSPC);
    SaveFailures::report("/data/b.json", EACCES);
    // Registered after both reports, this listener must still get the first failure, a.json with
    // ENOSPC, and not the later b.json.
    SaveFailures::addListener([&](const SaveFailures::Failure& f) {
        late.push_back(f.path);
        EXPECT_EQ(f.reason, SaveFailures::Reason::DiskFull);
        EXPECT_EQ(f.errorNumber, ENOSPC);
    });
    SaveFailures::removeListener(id);
    // The late listener is still registered here, so its list would grow if a further failure in
    // the same run were told.
    SaveFailures::report("/data/c.json", ENOSPC);
    EXPECT_EQ(early, std::vector<std::string>{"/data/a.json"});
    EXPECT_EQ(late, std::vector<std::string>{"/data/a.json"});
    EXPECT_TRUE(SaveFailures::anyReported());
    SaveFailures::reset();
}

}  // namespace
