/*
 * Checks how Utils turns bracketed, separated text into pieces, points, sizes, rectangles and
 * arrays, and how it writes an array back as text. componentsOfString and arrayFromString return
 * references to static storage in Utils, so a result must be used or copied before the next call
 * to the same function.
 */
#include <gtest/gtest.h>

#include "Utils/Utils.h"
#include "engine/base/RefValue.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(UtilsParse, ComponentsStripOuterBracketsAndLeadingBlanks) {
    // All brackets at both ends go, whatever their depth, but inner ones stay, which is why the
    // nested text yields "2}" and "{3". Blanks are dropped before a piece and kept after it.
    const std::pair<const char*, Pieces> cases[] = {
        {"{1,2}", {"1", "2"}}, {"[( 1 ,\t\r\n2)]", {"1 ", "2"}},          {"{}", {}}, {"", {}},
        {"{1,}", {"1", ""}},   {"{{1,2},{3,4}}", {"1", "2}", "{3", "4"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Utils::componentsOfString(text, ','), expected) << text;

    auto& list = Utils::componentsOfString("a;b", ';');
    EXPECT_EQ(&list, &Utils::s_tmpStringList);
    EXPECT_EQ(list, (Pieces{"a", "b"}));
}

TEST(UtilsParse, PointsSizesAndRectangles) {
    EXPECT_EQ(Utils::ccpFromString("{12.5, 3}"), engine::Vec2(12.5f, 3.0f));
    // A missing or unreadable number counts as 0.
    EXPECT_EQ(Utils::ccpFromString("{7}"), engine::Vec2(7.0f, 0.0f));
    EXPECT_EQ(Utils::ccpFromString("junk"), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(Utils::ccsFromString("{-1.5,2e1}"), engine::Size(-1.5f, 20.0f));

    struct Case {
        const char* text;
        float x, y, w, h;
    };
    // The nested form splits into 1, 2}, {3 and 4. Reading stops at the brace, so 2} gives 2 and
    // {3 gives 0.
    const Case cases[] = {
        {"{1,2,3,4}", 1, 2, 3, 4},
        {"{{1,2},{3,4}}", 1, 2, 0, 4},
        {"{1,2}", 1, 2, 0, 0},
        {"{}", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const engine::Rect r = Utils::ccrFromString(c.text);
        EXPECT_EQ(r.origin, engine::Vec2(c.x, c.y)) << c.text;
        EXPECT_EQ(r.size, engine::Size(c.w, c.h)) << c.text;
    }
}

TEST(UtilsParse, ArrayFromStringGivesNumbersAndTexts) {
    using Kind = engine::RefValue::Kind;
    // An empty piece becomes the number 0, and a leading quote alone is enough to make a piece a
    // text.
    auto& array = Utils::arrayFromString("[1.5, 'ab', \"cd\", , 'open, 7]");
    EXPECT_EQ(&array, &Utils::s_tmpArray);
    ASSERT_EQ(array.count(), 6u);
    auto at = [&array](size_t i) { return static_cast<engine::RefValue*>(array.getObjectAtIndex(i)); };
    EXPECT_EQ(at(0)->getKind(), Kind::Double);
    EXPECT_DOUBLE_EQ(at(0)->getDouble(), 1.5);
    EXPECT_EQ(at(1)->getText(), "ab");
    EXPECT_EQ(at(2)->getText(), "cd");
    EXPECT_EQ(at(3)->getKind(), Kind::Double);
    EXPECT_DOUBLE_EQ(at(3)->getDouble(), 0.0);
    EXPECT_EQ(at(4)->getKind(), Kind::Text);
    EXPECT_EQ(at(4)->getText(), "open");
    EXPECT_DOUBLE_EQ(at(5)->getDouble(), 7.0);

    EXPECT_EQ(Utils::arrayFromString("[]").count(), 0u);
}

TEST(UtilsParse, ArrayToStringWritesEachKindAndSkipsOthers) {
    class Other : public engine::Ref {};
    engine::RefArray array;
    array.addObject(engine::RefValue::createText("hi").get());
    array.addObject(engine::RefValue::createInteger(-3).get());
    Other* other = new Other;
    array.addObject(other);
    // The array holds its own reference, so the test gives up the one from new.
    other->release();
    array.addObject(engine::RefValue::createFloat(1.5f).get());
    array.addObject(engine::RefValue::createDouble(2.25).get());
    // The object of another class leaves neither a text nor an extra comma; floats and doubles get
    // six decimals.
    EXPECT_EQ(Utils::arrayToString(array), "[\"hi\",-3,1.500000,2.250000]");
    EXPECT_EQ(Utils::arrayToString(engine::RefArray()), "[]");
}

}  // namespace
