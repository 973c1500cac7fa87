// Particle systems: the file in both forms, emission and life, start/stop/reset, colours changed while running,
// runs that repeat themselves, and where free particles stay when the emitter moves.
#include "RenderTestSupport.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {
// Ten births a second with lives of exactly two seconds settle at 20 particles, below the limit of
// 30, so the rate decides the count and not the limit. The zero variances make counts and paths
// predictable.
const char* JSON_FILE = R"({
  "texture": "white_pixel.png", "blend": "additive", "positionType": "free",
  "maxParticles": 30, "duration": -1, "emissionRate": 10,
  "life": 2, "lifeVariance": 0, "angle": 90, "angleVariance": 0, "speed": 40, "speedVariance": 0,
  "gravity": [0, 0], "positionVariance": [0, 0], "startSize": 8, "endSize": 4,
  "startColor": [1, 0.5, 0, 1], "endColor": [1, 0.5, 0, 0]
})";

// Gives no emission rate, so the reader has to derive one from maxParticles and life. The wide
// variances make the picture depend on the random numbers, which the seed test needs.
const char* PLIST_FILE = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>texture</key><string>white_pixel.png</string>
  <key>maxParticles</key><integer>12</integer>
  <key>life</key><real>0.5</real><key>lifeVariance</key><real>0.25</real>
  <key>angleVariance</key><real>180</real><key>speedVariance</key><real>30</real>
  <key>positionVariance</key><array><real>5</real><real>5</real></array>
  <key>startColorVariance</key><array><real>0.3</real><real>0.3</real><real>0.3</real><real>0</real></array>
  <key>positionType</key><string>grouped</string>
</dict></plist>)";

class ParticleSystemTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        dir = rendertest::scratchFolder("particles");
        // JSON text goes into a file named .plist, so the reader has to tell the two forms apart
        // by content and not by extension.
        FileUtils::getInstance()->writeStringToFile(JSON_FILE, dir + "sparks.plist");
        FileUtils::getInstance()->writeStringToFile(PLIST_FILE, dir + "dust.plist");
    }
    std::string dir;
};
} // namespace

TEST_F(ParticleSystemTest, ReadsBothFileForms)
{
    ParticleSystem* sparks = ParticleSystem::create(dir + "sparks.plist");
    ParticleSystem* dust = ParticleSystem::create(dir + "dust.plist");
    // Stops the test here on a failed load, since the lines below use both pointers.
    ASSERT_TRUE(sparks && dust);
    EXPECT_EQ(sparks->getTotalParticles(), 30u);
    EXPECT_TRUE(sparks->getDescription().blend.isAdditive());
    EXPECT_EQ(sparks->getStartColor(), Color4F(1, 0.5f, 0, 1));
    EXPECT_EQ(dust->getTotalParticles(), 12u);
    EXPECT_EQ(dust->getPositionType(), ParticleSystem::PositionType::GROUPED);
    EXPECT_FLOAT_EQ(dust->getEmissionRate(), 24);  // 12 over a life of 0.5 s
    EXPECT_EQ(dust->getDescription().positionVariance, Vec2(5, 5));

    // Must exist before the failing loads, because it collects lines only while it lives.
    rendertest::LogLines log;
    EXPECT_EQ(ParticleSystem::create(dir + "none.plist"), nullptr);
    FileUtils::getInstance()->writeStringToFile("{ not json", dir + "bad.plist");
    EXPECT_EQ(ParticleSystem::create(dir + "bad.plist"), nullptr);
    // The count compares whole lines, so both the wording and a single report per failure are
    // pinned.
    EXPECT_EQ(log.count("missing particle file " + dir + "none.plist"), 1u);
    EXPECT_EQ(log.count("damaged particle file " + dir + "bad.plist"), 1u);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesLiveTheirLife)
{
    ParticleSystem* sparks = ParticleSystem::create(dir + "sparks.plist");
    scene->addChild(sparks);
    frames(24);  // one second at ten a second
    // One particle of slack allows for a birth falling just before or after a frame's end.
    EXPECT_NEAR(sparks->getParticleCount(), 10u, 1u);
    // Three seconds have passed by now: 30 births, of which the first ten or so have outlived
    // their two seconds.
    frames(48);  // lives of two seconds: births and deaths balance at twenty
    EXPECT_NEAR(sparks->getParticleCount(), 20u, 1u);
    // Stopping ends the births but leaves the living particles to finish their lives.
    sparks->stopSystem();
    EXPECT_FALSE(sparks->isActive());
    // Half a second without births takes about 5 of the 20 away.
    frames(12);
    EXPECT_GT(sparks->getParticleCount(), 0u);
    EXPECT_LT(sparks->getParticleCount(), 20u);
    // That makes 2.5 s since the stop, longer than any life of two seconds.
    frames(48);
    EXPECT_EQ(sparks->getParticleCount(), 0u);
    sparks->resetSystem();
    EXPECT_TRUE(sparks->isActive());
    frames(12);
    EXPECT_NEAR(sparks->getParticleCount(), 5u, 1u);
    sparks->setAutoRemoveOnFinish(true);
    sparks->setDuration(0.1f);
    // Emission ends within 0.1 s and the last particle dies two seconds later, so 72 frames (3 s)
    // leave time for the removal. The sparks pointer must not be used afterwards.
    frames(72);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, SameSeedSameSparksAndTheGamesGeneratorUntouched)
{
    auto run = [&](unsigned seed) {
        ParticleSystem* dust = ParticleSystem::create(dir + "dust.plist");
        // Seeded before the first frame, so that no particle is born from another random sequence.
        dust->setSeed(seed);
        dust->setPosition(16, 16);
        scene->addChild(dust);
        frames(10);
        SoftwareRenderer r(1);
        r.setProjection(Projection::identity(Size(32, 32)));
        r.beginFrame();
        scene->visit(&r, AffineTransform::IDENTITY);
        r.endFrame();
        // Without this the next run would draw the earlier dust along with its own.
        dust->removeFromParent();
        // Copies the pixels out, because the buffer belongs to the renderer, which ends with this
        // call.
        return std::vector<uint32_t>(r.getPixels(), r.getPixels() + 32 * 32);
    };
    // Notes the first number after seeding with 7, then seeds again. If the particles drew from
    // this generator during the runs, the next number would no longer be the expected one.
    srand48(7);
    long expected = lrand48();
    srand48(7);
    std::vector<uint32_t> first = run(5), again = run(5), other = run(6);
    EXPECT_EQ(lrand48(), expected);
    // Guards the comparison below: two empty black pictures would also be equal.
    EXPECT_NE(first, std::vector<uint32_t>(32 * 32, packPixel(0, 0, 0, 255)));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(ParticleSystemTest, ColoursChangeWhileRunningAndFreeParticlesStayBehind)
{
    ParticleSystem* sparks = ParticleSystem::create(dir + "sparks.plist");
    sparks->setPosition(16, 4);
    scene->addChild(sparks);
    frames(12);
    sparks->setStartColor(Color4F(0, 1, 0, 1));
    sparks->setEndColor(Color4F(0, 1, 0, 1));
    sparks->stopSystem();
    sparks->resetSystem();
    frames(6);
    // move the emitter away: its free particles stay where they flew
    sparks->setPosition(60, 4);
    // No frame is stepped after the move, so a spark seen near x 60 can only be an old one dragged
    // along with the emitter.
    SoftwareRenderer r(1);
    r.setProjection(Projection::identity(Size(64, 32)));
    r.beginFrame();
    scene->visit(&r, AffineTransform::IDENTITY);
    r.endFrame();
    int greenNearOldPlace = 0, anyNearNewPlace = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            Color4B c = r.readPixel(x, y);
            // The file's orange has strong green too, but full red; the limit on red keeps it from
            // passing for the new colour.
            if (x < 24 && c.g > 100 && c.r < 60) ++greenNearOldPlace;
            // Both the orange and the new green have a green part, so a spark of either colour
            // would be counted here.
            if (x > 50 && c.g > 0) ++anyNearNewPlace;
        }
    EXPECT_GT(greenNearOldPlace, 0);
    EXPECT_EQ(anyNearNewPlace, 0);
}
