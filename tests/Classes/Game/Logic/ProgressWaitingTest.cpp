/*
 * Checks which waiting records outlast a start, given the progress stored for each mode, and that
 * a UserData turned into JSON comes back unchanged. The first test hands keptAtStart lists of
 * marks with a lookup of stored progress and expects one flag per mark. The second writes a value,
 * reads it back, then spoils that same JSON value twice.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/Logic/ProgressWaiting.h"

namespace {

// Of each mode and kind, the records up to the last one whose progress is stored are kept: an
// earlier one was followed by a save of its mode, a later one's save never happened.
TEST(ProgressWaiting, AStartKeepsEachModesRecordsUpToTheLastWhoseProgressIsStored) {
    const UserData one{2, 0, 0, 100};
    const UserData two{3, 0, 0, 250};
    const UserData none{};
    using Marks = std::vector<ProgressWaiting::Mark>;
    const struct {
        const char* what;
        Marks marks;
        UserData storedTimedLevel;
        std::vector<bool> kept;
    } cases[] = {
        {"nothing stored", {{1, false, one}}, none, {false}},
        {"its progress stored", {{1, false, one}}, one, {true}},
        {"a later save stored", {{1, false, one}, {1, false, two}}, two, {true, true}},
        {"the second save lost", {{1, false, one}, {1, false, two}}, one, {true, false}},
        {"another mode is its own", {{0, false, one}, {1, false, one}}, one, {false, true}},
        {"relaxed is its own", {{1, true, one}, {1, false, one}}, one, {false, true}},
    };
    for (const auto& c : cases) {
        // Mode 1 without relaxed alone has stored progress, so equal numbers in a mark of mode 0
        // or a relaxed one must not keep it.
        const auto stored = [&c, &none](int mode, bool relaxed) {
            return mode == 1 && !relaxed ? c.storedTimedLevel : none;
        };
        EXPECT_EQ(ProgressWaiting::keptAtStart(c.marks, stored), c.kept) << c.what;
    }
    EXPECT_EQ(ProgressWaiting::keptAtStart({{1, false, one}}, {}), std::vector<bool>{false}) << "no stored progress";
}

TEST(ProgressWaiting, ProgressIsReadBackAsWrittenAndRefusedWhenAMemberIsWrong) {
    rapidjson::Document document;
    document.SetObject();
    const UserData progress{7, -1, 2, 1234};
    // The value is built with the document's allocator, so the document has to outlive it.
    rapidjson::Value written = ProgressWaiting::write(progress, document.GetAllocator());
    UserData read;
    ASSERT_TRUE(ProgressWaiting::read(written, read));
    EXPECT_EQ(read.level, 7);
    EXPECT_EQ(read.hint, -1);
    EXPECT_EQ(read.refresh, 2);
    EXPECT_EQ(read.score, 1234);
    // First a member of the wrong type, then the same member gone: both must be refused.
    written["hint"].SetString("many");
    EXPECT_FALSE(ProgressWaiting::read(written, read));
    written.RemoveMember("hint");
    EXPECT_FALSE(ProgressWaiting::read(written, read));
}

}  // namespace
