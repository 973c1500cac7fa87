// The launch sequence: design resolution from the frame, its log lines, and the first scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DesignResolution.h"
#include "app/LoadingLayer.h"
#include "engine/scene/scene.h"

using namespace engine;

// The tests follow the launch from the frame size to the first scene. The first checks the size
// calculation by itself, and the second runs the whole launch on a reset Director and looks at the
// state and the log lines it leaves.
TEST(DesignResolution, HeightStaysBetweenTheBounds)
{
    // The width is fixed at 640 and the height is 640 x fh / fw, held between 960 and 1138:
    // 768x1024 gives 853.3, raised to 960, and 1080x2340 gives 1386.7, cut to 1138.
    struct Case {
        float fw, fh, height;
    } cases[] = {
        {768, 1024, 960},         // 3:4, below the lower bound
        {720, 1280, 1137.7778f},  // 9:16 lies strictly between: used unrounded
        {1080, 2340, 1138},       // taller than the upper bound
        {640, 960, 960},          // exactly the lower bound
        {1280, 1920, 960},
        {640, 1000, 1000},
    };
    for (const Case& c : cases) {
        Size s = DesignResolution::forFrame(Size(c.fw, c.fh));
        EXPECT_EQ(s.width, 640) << c.fw << "x" << c.fh;
        EXPECT_NEAR(s.height, c.height, 0.001) << c.fw << "x" << c.fh;
    }
    EXPECT_EQ(DesignResolution::contentScale(), 1.0f);
}

namespace {
// Where capture() puts its lines; null drops them. It points to a local of the test, so it is
// cleared once the launch is over.
std::vector<std::string>* captured = nullptr;
void capture(const std::string& line)
{
    if (captured) captured->push_back(line);
}
} // namespace

TEST(Launch, SetsUpTheEngineAndShowsTheLoadingScreen)
{
    std::vector<std::string> lines;
    captured = &lines;
    Log::setObserver(capture);
    Director* director = Director::getInstance();
    // The Director is shared by the whole process, so the launch starts from a reset one.
    director->reset();
    AppDelegate app(Size(720, 1280), 42);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    Log::setObserver(nullptr);
    captured = nullptr;

    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getName(), "Lumifrax");
    EXPECT_NEAR(director->getWinSize().height, 1137.78, 0.01);
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{"images"});
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 24);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Design resolution size : (640.00, 1137.78)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Using normal resource"), lines.end());

    Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LoadingLayer*>(scene->getChildren()[0]), nullptr);
    director->reset();
}
