/*
 * Exercises the ways into JsonReader: parsing text into a caller's document under limits, parsing
 * text into a named reader, and viewing a value that is already parsed. Refusals come back as an
 * error text with a byte position, lenient reads return false and note a problem, and strict
 * getters throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/JsonReader.h"

namespace {

using engine::JsonReader;

// Wraps inner in depth arrays: nested(2, "1") gives [[1]]. With no inner text the innermost array
// is empty.
std::string nested(unsigned depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JsonReader, DocumentsDeeperThanTheCapOrWithInfiniteNumbersAreRefused) {
    struct Case {
        std::string text;
        bool accepted;
        const char* reason;
    };
    // An object counts as a level like an array, so one around 511 arrays just fits the cap of
    // 512. The million open brackets are never closed, yet the depth is the reported reason, so
    // the cap acts before the end of the text. A double ends near 1.8e308, which puts 1.7e308
    // inside and 2e308 outside. Bytes that are not UTF-8 are accepted.
    const std::vector<Case> cases = {
        {nested(JsonReader::kMaxNesting), true, ""},
        {nested(JsonReader::kMaxNesting + 1), false, "nested deeper than 512 levels"},
        {R"({"a":)" + nested(JsonReader::kMaxNesting - 1) + "}", true, ""},
        {R"({"a":)" + nested(JsonReader::kMaxNesting) + "}", false, "nested deeper than 512 levels"},
        {std::string(1'000'000, '['), false, "nested deeper than 512 levels"},
        {R"({"a": 1e308, "b": -1.7e308})", true, ""},
        {R"({"a": 2e308})", false, "a number too large"},
        {"[-1e400]", false, "Number too big"},
        {"{\"a\": \"\xff\xfe\"}", true, ""},
        {"{", false, "Missing a name for object member."},
    };
    for (const Case& each : cases) {
        // Cuts the trace short, since one text is a million characters long.
        SCOPED_TRACE(each.text.substr(0, 60));
        rapidjson::Document document;
        const engine::Result<> parsed = JsonReader::parseDocument(each.text, document);
        const std::string& error = parsed.error();
        EXPECT_EQ(parsed.ok(), each.accepted);
        if (each.accepted) {
            EXPECT_FALSE(document.IsNull());
        } else {
            EXPECT_EQ(error.rfind("not valid JSON at byte ", 0), 0u) << error;
            EXPECT_NE(error.find(each.reason), std::string::npos) << error;
        }
    }
}

TEST(JsonReader, LenientReadsKeepEverySoundMemberAndTheFirstFault) {
    const JsonReader document = JsonReader::parse(
        "store", R"({"level": 7, "hint": "3", "score": 1e12, "name": "ann", "date": 5, "gone": null})");
    // Each start value differs from what the document holds, so an untouched variable can be told
    // from one that was read.
    int level = -1, hint = -1, score = 0, absent = 4, gone = 9;
    std::string name, date = "kept", problem;
    EXPECT_TRUE(document.readInto("level", level, problem));
    EXPECT_FALSE(document.readInto("hint", hint, problem));
    EXPECT_FALSE(document.readInto("score", score, problem));
    // A missing member and a null one both count as success and leave the variable at its default.
    EXPECT_TRUE(document.readInto("absent", absent, problem));
    EXPECT_TRUE(document.readInto("gone", gone, problem));
    EXPECT_TRUE(document.readInto("name", name, problem));
    EXPECT_FALSE(document.readInto("date", date, problem));
    EXPECT_EQ(level, 7);
    EXPECT_EQ(hint, -1);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(absent, 4);
    EXPECT_EQ(gone, 9);
    EXPECT_EQ(name, "ann");
    EXPECT_EQ(date, "kept");
    // hint, score and date all fail, but the text still names hint, the first; later faults do not
    // replace it.
    EXPECT_EQ(problem, "store: hint: expected an integer");
}

TEST(JsonReader, AViewReadsAValueTheCallerKeeps) {
    rapidjson::Document document;
    document.Parse(R"({"entry": {"score": 40, "done": true}})");
    const JsonReader entry = JsonReader::view(document["entry"], "file.json");
    EXPECT_EQ(entry.getNumber("score", 0), 40);
    EXPECT_TRUE(entry.getBool("done", false));
    EXPECT_THROW(entry.getString("score"), engine::JsonFormatError);
}

}  // namespace
