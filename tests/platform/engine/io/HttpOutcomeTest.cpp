/*
 * Checks that the fields of an HttpOutcome agree with each other, whichever of its factories built
 * it: one for an answer with a status, one for a body over a limit, one for a transfer that
 * failed.
 */
#include "engine/io/HttpOutcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::HttpOutcome;

// Both back-ends read an answer the same way: only a 2xx status succeeds, and the body stays
// with a failed status (an error page) as with a success.
TEST(HttpOutcomeTest, OnlyA2xxAnswerSucceedsAndTheBodyStaysWithTheAnswer) {
    struct Case {
        long code;
        bool succeeded;
        std::string error;
    };
    // 199 and 299 sit on the edges of the accepted range. A redirect such as 301 counts as a
    // failure too, and a success must leave the error empty.
    for (const Case& c : std::vector<Case>{{200, true, ""},
                                           {204, true, ""},
                                           {299, true, ""},
                                           {199, false, "HTTP status 199"},
                                           {301, false, "HTTP status 301"},
                                           {404, false, "HTTP status 404"},
                                           {500, false, "HTTP status 500"}}) {
        const HttpOutcome outcome = HttpOutcome::answered(c.code, {'o', 'k'});
        EXPECT_EQ(outcome.succeeded, c.succeeded) << c.code;
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.error, c.error) << c.code;
        EXPECT_EQ(outcome.body, (std::vector<char>{'o', 'k'})) << c.code;
    }
}

TEST(HttpOutcomeTest, ATooLargeBodyOrAFailedTransferIsAFailureThatSaysWhy) {
    // The status stays 200 although the outcome failed, so a caller must test succeeded, not the
    // code.
    const HttpOutcome large = HttpOutcome::tooLarge(1024, 200);
    EXPECT_FALSE(large.succeeded);
    EXPECT_EQ(large.code, 200);
    EXPECT_EQ(large.error, "response body larger than 1024 bytes");
    EXPECT_TRUE(large.body.empty());

    // Without an answer there is no status, so the code is 0 and the given text becomes the error.
    const HttpOutcome refused = HttpOutcome::failed("Could not connect to server");
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.code, 0);
    EXPECT_EQ(refused.error, "Could not connect to server");
}

}  // namespace
