// Easing curves against their formulas, and eased actions (including eased composites) driven by frames.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "actions/ActionTestSupport.h"

using namespace engine;
using actiontest::ActionTest;

namespace {
const double kPi = 3.14159265358979323846;
const double kS = 1.70158;

// One easing under test: make wraps it around an action, formula is the expected curve computed in
// double, and reverseName is the class that reverse() must return.
struct EaseCase {
    std::string name;
    std::function<ActionEase*(ActionInterval*)> make;
    std::function<double(double)> formula;
    std::string reverseName;
};

std::vector<EaseCase> easeCases()
{
    // An in curve and its out curve are a pair for reverse(). EaseOut raises t to 1 / rate, while
    // EaseInOut joins two halves at 0.5: with rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t =
    // 0.75 gives 1 - 0.125 = 0.875.
    return {
        {"EaseIn2.5", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); },
         [](double t) { return std::pow(t, 2.5); }, "EaseOut"},
        {"EaseOut3", [](ActionInterval* a) { return EaseOut::create(a, 3); },
         [](double t) { return std::pow(t, 1.0 / 3); }, "EaseIn"},
        {"EaseInOut2", [](ActionInterval* a) { return EaseInOut::create(a, 2); },
         [](double t) { return t < 0.5 ? 0.5 * std::pow(2 * t, 2) : 1 - 0.5 * std::pow(2 - 2 * t, 2); }, "EaseInOut"},
        {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); },
         [](double t) { return 1 - std::cos(t * kPi / 2); }, "EaseSineOut"},
        {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); },
         [](double t) { return std::sin(t * kPi / 2); }, "EaseSineIn"},
        {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); },
         [](double t) { return -0.5 * (std::cos(kPi * t) - 1); }, "EaseSineInOut"},
        {"ExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); },
         [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }, "EaseExponentialOut"},
        {"ExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }, "EaseExponentialIn"},
        {"ExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
         [](double t) {
             // The powers do not quite reach the ends: at t = 0 the first half would give 0.5 *
             // 2^-10, about 0.0005, so both ends are set apart.
             if (t == 0 || t == 1) return t;
             return t < 0.5 ? 0.5 * std::pow(2, 10 * (2 * t - 1)) : 0.5 * (2 - std::pow(2, -10 * (2 * t - 1)));
         },
         "EaseExponentialInOut"},
        {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); },
         [](double t) { return t * t * ((kS + 1) * t - kS); }, "EaseBackOut"},
        {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); },
         [](double t) {
             // With u = t - 1 this is BackIn turned around, 1 - BackIn(1 - t), so it overshoots to
             // about 1.1 before settling on 1.
             double u = t - 1;
             return u * u * ((kS + 1) * u + kS) + 1;
         },
         "EaseBackIn"},
    };
}

// GoogleTest finds this by its name and signature and prints the case with it instead of its raw
// bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
class EaseCurves : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

std::string caseName(const ::testing::TestParamInfo<EaseCase>& info)
{
    std::string n = info.param.name;
    for (char& c : n)
        if (c == '.') c = '_';
    return n;
}

// The easing class's name without the namespace and length prefix of typeid: compare by dynamic_cast instead.
bool isA(const ActionEase* e, const std::string& name)
{
    if (name == "EaseIn") return dynamic_cast<const EaseIn*>(e);
    if (name == "EaseOut") return dynamic_cast<const EaseOut*>(e);
    if (name == "EaseInOut") return dynamic_cast<const EaseInOut*>(e);
    if (name == "EaseSineIn") return dynamic_cast<const EaseSineIn*>(e);
    if (name == "EaseSineOut") return dynamic_cast<const EaseSineOut*>(e);
    if (name == "EaseSineInOut") return dynamic_cast<const EaseSineInOut*>(e);
    if (name == "EaseExponentialIn") return dynamic_cast<const EaseExponentialIn*>(e);
    if (name == "EaseExponentialOut") return dynamic_cast<const EaseExponentialOut*>(e);
    if (name == "EaseExponentialInOut") return dynamic_cast<const EaseExponentialInOut*>(e);
    if (name == "EaseBackIn") return dynamic_cast<const EaseBackIn*>(e);
    if (name == "EaseBackOut") return dynamic_cast<const EaseBackOut*>(e);
    // An unknown name matches nothing, so a misspelt reverseName fails its test instead of passing
    // unnoticed.
    return false;
}
} // namespace

TEST_P(EaseCurves, MatchTheFormulaAndHitBothEndsExactly)
{
    ActionEase* ease = GetParam().make(DelayTime::create(1));
    ASSERT_NE(ease, nullptr);
    // Checks 41 points, 0.025 apart. The tolerance allows for ease working in float against a
    // double formula; the two ends are compared exactly below, since an action must land on its
    // target.
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0;
        EXPECT_NEAR(ease->ease(static_cast<float>(t)), GetParam().formula(t), 2e-6) << "t = " << t;
    }
    EXPECT_EQ(ease->ease(0), 0.0f);
    EXPECT_EQ(ease->ease(1), 1.0f);
}

TEST_P(EaseCurves, DriveTheirActionFrameByFrame)
{
    // The node moves from x = 0 to x = 1, so its position is the eased time itself and can be
    // compared with the formula directly.
    node->runAction(GetParam().make(MoveTo::create(1, Vec2(1, 0))));
    for (int frame = 1; frame <= 24; ++frame) {
        frames(1);
        double t = frame / 24.0;
        EXPECT_NEAR(node->getPositionX(), GetParam().formula(t), 1e-5) << "frame " << frame;
    }
    EXPECT_EQ(node->getPositionX(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_P(EaseCurves, ReverseMirrorsTheCurveAndCloneKeepsIt)
{
    ActionEase* ease = GetParam().make(MoveBy::create(2, Vec2(5, 0)));
    ActionEase* reversed = ease->reverse();
    ASSERT_NE(reversed, nullptr);
    EXPECT_TRUE(isA(reversed, GetParam().reverseName));
    EXPECT_FLOAT_EQ(reversed->getDuration(), 2);
    ActionEase* copy = ease->clone();
    // Compares the exact class, which a cast to a base would not do.
    EXPECT_EQ(typeid(*copy), typeid(*ease));
    EXPECT_FLOAT_EQ(copy->ease(0.3f), ease->ease(0.3f));
    // An easing needs an action to drive, and it can be reversed only if that action can: MoveTo
    // has no reverse, so neither has its eased form.
    EXPECT_EQ(GetParam().make(nullptr), nullptr);
    EXPECT_EQ(GetParam().make(MoveTo::create(1, Vec2()))->reverse(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseCurves, ::testing::ValuesIn(easeCases()), caseName);

TEST(EaseRates, NonPositiveRatesGiveNone)
{
    EXPECT_EQ(EaseIn::create(DelayTime::create(1), 0), nullptr);
    EXPECT_EQ(EaseOut::create(DelayTime::create(1), -2), nullptr);
    // NaN compares false with everything, so a check for rate <= 0 alone would let it through.
    EXPECT_EQ(EaseInOut::create(DelayTime::create(1), std::nanf("")), nullptr);
    // No frame runs in this test, so the pool is emptied by hand to free the delays.
    engine::AutoreleasePool::current().drain();
}

class EasedComposites : public ActionTest {};

TEST_F(EasedComposites, EasedSequenceFiresItsCallBackOnceAndEndsOnTarget)
{
    // Back out overshoots past 1 and returns: the call back between the moves must fire once.
    int calls = 0;
    node->runAction(EaseBackOut::create(Sequence::create(MoveTo::create(0.5f, Vec2(10, 0)),
                                                         CallFunc::create([&] { ++calls; }),
                                                         MoveTo::create(0.5f, Vec2(10, 10)))));
    frames(24);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST_F(EasedComposites, EasedSequenceFollowsTheCurveAcrossItsChildren)
{
    node->runAction(EaseSineIn::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(50, 0)), MoveBy::create(0.5f, Vec2(50, 0)))));
    // At t = 0.75 the curve gives 1 - cos(67.5 degrees), about 0.617, so the node is near 61.7.
    // That lies in the second move, and the join at 50 must not show.
    frames(18);
    EXPECT_NEAR(node->getPositionX(), 100 * (1 - std::cos(0.75 * kPi / 2)), 1e-3);
    frames(6);
    EXPECT_EQ(node->getPositionX(), 100);
}

TEST_F(EasedComposites, EasedRepeatCountsItsRounds)
{
    int calls = 0;
    // The 4 is the number of rounds and the 3 the rate of the easing. Half way the eased time is
    // 0.5, which is 0.5 s of the 1 s that four rounds of 0.25 s take.
    node->runAction(EaseInOut::create(
        Repeat::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })), 4), 3));
    frames(12);
    EXPECT_EQ(calls, 2); // in-out is symmetric: half the time, half the rounds
    frames(12);
    EXPECT_EQ(calls, 4);
}

TEST_F(EasedComposites, EasedSpawnFinishesItsShortChildOnce)
{
    int calls = 0;
    // The curve starts fast: the first frame already gives 1 - 2^(-10/24), about 0.25, which is
    // past the 0.2 s delay. The call back fires there and must stay quiet for the other 23 frames.
    node->runAction(EaseExponentialOut::create(Spawn::create(
        MoveTo::create(1, Vec2(100, 0)), Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++calls; })))));
    frames(24);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}
