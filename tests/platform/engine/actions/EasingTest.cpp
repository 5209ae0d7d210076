/*
 * Checks the easing curves both as plain functions of time and as actions wrapped around another
 * action. A table of curves, each with its rate and its opposite, feeds one parameterised test of
 * end points, cloning and reversal. The remaining tests cover the cases that give null and the
 * curve and rate chosen by the named ease classes.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/StageFixture.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Easing.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// opposite is the curve expected after reverse(): in and out change places, and an in-out curve is
// its own opposite.
struct CurveCase {
    const char* name;
    EaseCurve curve;
    float rate;
    EaseCurve opposite;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the
// struct's raw bytes, so it has to stay beside CurveCase.
void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

const CurveCase kCurves[] = {
    {"BackIn", EaseCurve::BackIn, 1.0f, EaseCurve::BackOut},
    {"BackOut", EaseCurve::BackOut, 1.0f, EaseCurve::BackIn},
    {"BackInOut", EaseCurve::BackInOut, 1.0f, EaseCurve::BackInOut},
    {"CircleIn", EaseCurve::CircleIn, 1.0f, EaseCurve::CircleOut},
    {"CircleOut", EaseCurve::CircleOut, 1.0f, EaseCurve::CircleIn},
    {"InRate3", EaseCurve::In, 3.0f, EaseCurve::Out},
    {"OutRate3", EaseCurve::Out, 3.0f, EaseCurve::In},
    {"InOutRate3", EaseCurve::InOut, 3.0f, EaseCurve::InOut},
};

class EaseCurves : public quorvel::test::StageFixture, public testing::WithParamInterface<CurveCase> {};
class EasingTest : public quorvel::test::StageFixture {};

TEST_P(EaseCurves, StartAtZeroEndAtOneAndReverseIntoTheOppositeCurve) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(easing::apply(c.curve, 0.0f, c.rate), 0.0f, 1e-6f);
    EXPECT_NEAR(easing::apply(c.curve, 1.0f, c.rate), 1.0f, 1e-6f);
    EXPECT_EQ(easing::opposite(c.curve), c.opposite);

    ActionEase* ease = ActionEase::create(MoveBy::create(1.0f, {100, 0}), c.curve, c.rate);
    ASSERT_NE(ease, nullptr);
    ActionEase* copy = ease->clone();
    EXPECT_EQ(copy->getCurve(), c.curve);
    EXPECT_EQ(copy->getRate(), c.rate);
    // The clone needs an inner action of its own, or two eases would drive the same one.
    EXPECT_NE(copy->getInnerAction(), ease->getInnerAction());
    ActionEase* back = ease->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getCurve(), c.opposite);
    EXPECT_EQ(back->getRate(), c.rate);

    // The reversed ease moves the other way, through the opposite curve, and ends exactly.
    Node* node = Node::create();
    runNewScene()->addChild(node);
    node->runAction(back);
    frames(30);
    // Half way, the reversed ease follows the opposite curve. For InRate3 that is Out at rate 3:
    // 0.5^(1/3) is about 0.794, so the node is near -79.4.
    EXPECT_NEAR(node->getPositionX(), -100.0f * easing::apply(c.opposite, 0.5f, c.rate), 0.5f);
    frames(30);
    EXPECT_EQ(node->getPositionX(), -100.0f);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and needs each to be unique.
INSTANTIATE_TEST_SUITE_P(Easing, EaseCurves, testing::ValuesIn(kCurves),
                         [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST_F(EasingTest, WithoutAnInnerActionThereIsNoEase) {
    EXPECT_EQ(ActionEase::create(nullptr, EaseCurve::BackOut), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.0f), nullptr);
}

TEST_F(EasingTest, AnInnerActionWithoutReverseGivesNoReverse) {
    // A MoveTo knows its target but not where it will start, so it has no reverse to wrap, and the
    // ease passes the null on.
    EXPECT_EQ(EaseCircleOut::create(MoveTo::create(1.0f, {5, 5}))->reverse(), nullptr);
}

TEST_F(EasingTest, TheCallersNamesPickTheirCurveAndRate) {
    EXPECT_EQ(EaseBackInOut::create(MoveTo::create(1.0f, {}))->getCurve(), EaseCurve::BackInOut);
    ActionEase* out = EaseOut::create(MoveTo::create(1.0f, {}), 0.2f);
    EXPECT_EQ(out->getCurve(), EaseCurve::Out);
    EXPECT_EQ(out->getRate(), 0.2f);
    // Rate 0 would divide by zero; the out curve is then at its end from the start.
    EXPECT_EQ(easing::out(0.3f, 0.0f), 1.0f);
}

}  // namespace
