// Labels: a bitmap font made on the spot (exact glyph places), the bundled TrueType font under a system name,
// alignment, wrapping, line breaks and the shadow.
#include "RenderTestSupport.h"

using namespace engine;
using rendertest::near;

namespace {
const Color4B RED(255, 0, 0, 255);

// Two glyphs: "A" a white 4 x 6 block, "B" a red one; both one pixel right of the pen and two below the top.
std::string writeFont()
{
    std::string dir = rendertest::scratchFolder("font");
    rendertest::writePng(dir + "t.png", 16, 8, [](int x, int y) {
        if (y < 6 && x < 4) return Color4B::WHITE;
        if (y < 6 && x >= 8 && x < 12) return RED;
        return Color4B::TRANSPARENT;
    });
    const char* fnt = "info face=\"t\" size=8 bold=0 italic=0 charset=\"\" unicode=1\n"
                      "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1 packed=0\n"
                      "page id=0 file=\"t.png\"\n"
                      "chars count=3\n"
                      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
                      "char id=65 x=0 y=0 width=4 height=6 xoffset=1 yoffset=2 xadvance=6 page=0 chnl=15\n"
                      "char id=66 x=8 y=0 width=4 height=6 xoffset=1 yoffset=2 xadvance=6 page=0 chnl=15\n";
    FileUtils::getInstance()->writeStringToFile(fnt, dir + "t.fnt");
    return dir + "t.fnt";
}

class LabelDraw : public rendertest::OffscreenTest {};
} // namespace

TEST_F(LabelDraw, BitmapGlyphsSitWhereTheFontSays)
{
    Label* label = Label::createWithBMFont(writeFont(), "AB\nA");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(12, 20));
    EXPECT_EQ(label->getStringNumLines(), 2);
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(10, 10);
    render(label);
    // first line's top at y = 30: glyphs from 28 down to 22
    EXPECT_TRUE(near(at(13, 25), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(19, 25), RED, 0));
    EXPECT_TRUE(near(at(16, 25), Color4B::BLACK, 0));
    EXPECT_TRUE(near(at(13, 29), Color4B::BLACK, 0));
    // second line ten lower
    EXPECT_TRUE(near(at(13, 15), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(19, 15), Color4B::BLACK, 0));
}

TEST_F(LabelDraw, BitmapLinesAlignAndWrap)
{
    std::string font = writeFont();
    Label* centred = Label::createWithBMFont(font, "A\nAB", TextHAlignment::CENTER);
    centred->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    centred->setPosition(0, 0);
    render(centred);
    // the short line moves right by half the difference (3): its glyph covers x 4 to 8
    EXPECT_TRUE(near(at(5, 15), Color4B::WHITE, 0));
    EXPECT_TRUE(near(at(2, 15), Color4B::BLACK, 0));

    Label* wrapped = Label::createWithBMFont(font, "AB AB AB", TextHAlignment::LEFT, 14);
    EXPECT_EQ(wrapped->getStringNumLines(), 3);
    EXPECT_EQ(wrapped->getContentSize(), Size(14, 30));
    Label* counter = Label::createWithBMFont(font, "A");
    counter->setString("ABBA");
    EXPECT_EQ(counter->getContentSize(), Size(24, 10));
    counter->setString("");
    EXPECT_EQ(counter->getContentSize(), Size(0, 10));
}

TEST_F(LabelDraw, MissingBitmapFontGivesAnEmptyLabel)
{
    Label* label = Label::createWithBMFont("fonts/no_such_font.fnt", "12");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    render(label);
}

TEST_F(LabelDraw, SystemFontNamesUseTheBundledFont)
{
    Label* arial = Label::createWithSystemFont("Lumifrax 点击", "Arial", 24);
    Label* bundled = Label::createWithTTF("Lumifrax 点击", "fonts/LumifraxSans.ttf", 24);
    ASSERT_NE(arial, nullptr);
    EXPECT_GT(arial->getContentSize().width, 60);
    EXPECT_GT(arial->getContentSize().height, 24);
    EXPECT_EQ(arial->getContentSize(), bundled->getContentSize());

    arial->setTextColor(RED);
    arial->setPosition(100, 32);
    render(arial, 200, 64);
    // somewhere in its box the text is red, and nothing outside it is lit
    Rect box = arial->getBoundingBox();
    int lit = 0, stray = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 200; ++x) {
            Color4B c = renderer.readPixel(x, y);
            bool inside = box.containsPoint(Vec2(x + 0.5f, 63.5f - y));
            if (c.r > 200 && c.g < 40 && inside) ++lit;
            if (c.r + c.g + c.b > 0 && !inside) ++stray;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(stray, 0);
}

TEST_F(LabelDraw, SystemFontWrapsInItsBoxWithAShadow)
{
    Label* label = Label::createWithSystemFont("点击屏幕任意处继续 and then some more words", "Arial", 20, Size(120, 100),
                                               TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), Size(120, 100));
    EXPECT_GE(label->getStringNumLines(), 3);
    Label* broken = Label::createWithSystemFont("one\ntwo\nthree", "Arial", 20);
    EXPECT_EQ(broken->getStringNumLines(), 3);
    EXPECT_FLOAT_EQ(broken->getContentSize().height, 3 * broken->getLineHeight());

    // white text with a black shadow on grey: both show
    LayerColor* grey = LayerColor::create(Color4B(128, 128, 128, 255), 200, 120);
    label->enableShadow(Color4B::BLACK, Size(2, -2));
    label->setPosition(100, 60);
    grey->addChild(label);
    render(grey, 200, 120);
    int white = 0, black = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            Color4B c = renderer.readPixel(x, y);
            white += c.r > 240;
            black += c.r < 15;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(black, 50);
}
