// Picture loading: PNG, KTX containers of ETC1 data (also zipped), and the checker shown for a bad picture.
#include <ETC1/etc1.h>
#include <minizip/zip.h>

#include <cstring>
#include <fstream>

#include "RenderTestSupport.h"

using namespace engine;

namespace {
// A KTX 1 container of one ETC1 picture.
std::vector<uint8_t> makeKtx(int w, int h, const std::vector<uint8_t>& rgb)
{
    // The ETC1 library gives the size: 8 bytes for a block of 4 x 4 pixels, so an 8 x 8 picture
    // takes 32 bytes.
    std::vector<uint8_t> etc(etc1_get_encoded_data_size(w, h));
    // The source is tightly packed RGB, 3 bytes a pixel and w * 3 bytes a row. The encoder returns
    // 0 on success.
    EXPECT_EQ(etc1_encode_image(rgb.data(), w, h, 3, w * 3, etc.data()), 0);
    const uint8_t id[12] = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> out(id, id + 12);
    // Writes the lowest byte first whatever the host's byte order, which matches the endianness
    // word that opens the header.
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // endianness, glType, glTypeSize, glFormat, glInternalFormat, glBaseInternalFormat, size, depth, array
    // elements, faces, mipmap levels, key/value bytes
    for (uint32_t v : {0x04030201u, 0u, 1u, 0u, 0x8D64u, 0x1907u, uint32_t(w), uint32_t(h), 0u, 0u, 1u, 1u, 0u}) word(v);
    // The header takes 12 + 13 * 4 = 64 bytes and no key/value data follows, so the picture's byte
    // count stands at 64 and its data starts at 68. An 8 x 8 container is 100 bytes long.
    word(static_cast<uint32_t>(etc.size()));
    out.insert(out.end(), etc.begin(), etc.end());
    return out;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Binary mode keeps bytes that look like line ends unchanged. The temporary stream closes at
    // the end of the statement, so the file is complete before a test reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Left half red, right half blue, 8 x 8.
std::vector<uint8_t> halvesRgb()
{
    // The vector starts at zero, so green needs no assignment.
    std::vector<uint8_t> rgb(8 * 8 * 3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &rgb[(y * 8 + x) * 3];
            // The colour changes at x = 4, which is also an ETC1 block edge. A block then holds
            // one flat colour, and the lossy encoding stays close to the source.
            p[0] = x < 4 ? 220 : 10;
            p[2] = x < 4 ? 10 : 220;
        }
    return rgb;
}

// The KTX setting is static and outlives a test, so it is switched on before each one and off
// afterwards, even if the test has changed it.
class TextureLoading : public ::testing::Test {
protected:
    void SetUp() override { Image::setKtxEnabled(true); }
    void TearDown() override { Image::setKtxEnabled(false); }
};
} // namespace

TEST_F(TextureLoading, PngDecodesToItsPixels)
{
    std::string path = rendertest::scratchFolder("pictures") + "p.png";
    ASSERT_TRUE(rendertest::writePng(path, 3, 2, [](int x, int y) { return Color4B(uint8_t(x * 100), uint8_t(y * 100), 7, 128); }));
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    // Row 1, column 2 of a picture 3 wide starts at byte 20. The image keeps straight alpha, while
    // the texture checked below holds 200 x 128/255 = 100, 100 x 128/255 = 50 and 7 x 128/255,
    // rounded up to 4.
    const uint8_t* p = &image.getData()[(1 * 3 + 2) * 4];
    EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{200, 100, 7, 128}));
    // The fallback check matters because addImage returns a texture for a bad picture too.
    Texture* texture = TextureCache::getInstance()->addImage(path);
    EXPECT_FALSE(TextureCache::getInstance()->isFallback(texture));
    EXPECT_EQ(TextureCache::getInstance()->addImage(path), texture);  // loaded once
    // premultiplied in the texture
    EXPECT_EQ(texture->getPixels()[5], packPixel(100, 50, 4, 128));
}

TEST_F(TextureLoading, KtxOfEtc1DecodesPlainAndZipped)
{
    std::string dir = rendertest::scratchFolder("ktx");
    std::vector<uint8_t> ktx = makeKtx(8, 8, halvesRgb());
    writeBytes(dir + "halves.ktx", ktx);
    // a zip holding the container, under a picture's name
    zipFile zip = zipOpen((dir + "halves.png").c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip(zip, "halves.ktx", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, ktx.data(), static_cast<unsigned>(ktx.size())), ZIP_OK);
    zipCloseFileInZip(zip);
    // Closing writes the archive's directory, so it has to happen before the file is loaded.
    zipClose(zip, nullptr);

    // Both files hold the same container and must decode alike. The second has a .png name but zip
    // content, so the loader has to go by the bytes.
    for (const char* name : {"halves.ktx", "halves.png"}) {
        Image image;
        ASSERT_TRUE(image.initWithImageFile(dir + name)) << name;
        ASSERT_EQ(image.getWidth(), 8);
        // Columns 1 and 6 of row 3 lie well inside the two colour halves.
        const uint8_t* left = &image.getData()[(3 * 8 + 1) * 4];
        const uint8_t* right = &image.getData()[(3 * 8 + 6) * 4];
        // ETC1 is lossy, hence the tolerance of 12. It stores no alpha, so alpha must come out as
        // exactly 255.
        EXPECT_NEAR(left[0], 220, 12) << name;
        EXPECT_NEAR(left[2], 10, 12) << name;
        EXPECT_NEAR(right[2], 220, 12) << name;
        EXPECT_EQ(left[3], 255) << name;
    }

    // switched off, a container is not a picture
    Image::setKtxEnabled(false);
    Image image;
    // This very file decoded in the loop above, so the setting alone causes the refusal.
    EXPECT_FALSE(image.initWithImageFile(dir + "halves.ktx"));
}

TEST_F(TextureLoading, DamagedContainersAreRefused)
{
    std::vector<uint8_t> ktx = makeKtx(8, 8, halvesRgb());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // 70 bytes keep the header and the byte count but only 2 of the 32 data bytes.
    std::vector<uint8_t> truncated(ktx.begin(), ktx.begin() + 70);
    std::vector<uint8_t> wrongFormat = ktx;
    // Byte 28 is the low byte of the fifth header word: 12 for the identifier plus 4 words of 4
    // bytes.
    wrongFormat[28] = 0x01;  // glInternalFormat
    std::vector<uint8_t> hugeKeys = ktx;
    // Bytes 60 to 62 belong to the last header word, the key/value length. It becomes 16,777,215,
    // far past the end of a 100-byte container.
    hugeKeys[60] = 0xFF, hugeKeys[61] = 0xFF, hugeKeys[62] = 0xFF;
    // Starts like a zip entry, but no usable entry or directory follows.
    std::vector<uint8_t> badZip = {'P', 'K', 3, 4, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<uint8_t> noise(100, 0x5A);
    for (const Case& c : {Case{"truncated", truncated}, Case{"wrong format", wrongFormat}, Case{"huge keys", hugeKeys},
                          Case{"bad zip", badZip}, Case{"noise", noise}}) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size())) << c.what;
    }
}

TEST_F(TextureLoading, PicturesDeclaringMoreThanTheLimitAreRefusedBeforeDecoding)
{
    std::string good = rendertest::scratchFolder("huge") + "small.png";
    ASSERT_TRUE(rendertest::writePng(good, 8, 8, [](int, int) { return Color4B::WHITE; }));
    // A real PNG is read back as bytes so that just its declared size needs changing.
    std::string text = FileUtils::getInstance()->getStringFromFile(good);
    std::vector<uint8_t> png(text.begin(), text.end());
    // 16000 x 16000 in the header: 1 GB of pixels if it were decoded.
    for (int at : {16, 20}) png[at] = 0, png[at + 1] = 0, png[at + 2] = 0x3E, png[at + 3] = 0x80;
    // These 24 bytes hold no picture data, so the refusal has to come from the declared size.
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11,
                                 0x08, 0x3E, 0x80, 0x3E, 0x80, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01};
    rendertest::LogLines log;
    for (const std::vector<uint8_t>* bytes : {&png, &jpeg}) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes->data(), bytes->size()));
        // No pixel memory may be left behind by a refused picture.
        EXPECT_TRUE(image.getData().empty());
    }
    // The patched PNG also has a header checksum that no longer fits, so the logged text is what
    // shows that size was the reason, for both formats.
    EXPECT_EQ(log.count("picture of 16000x16000 refused: more than 8192 pixels a side"), 2u);
}

TEST_F(TextureLoading, BadPicturesShowTheCheckerAndLogOnce)
{
    std::string path = rendertest::scratchFolder("bad") + "broken.png";
    std::string png;
    {
        std::string good = rendertest::scratchFolder("bad") + "good.png";
        rendertest::writePng(good, 8, 8, [](int, int) { return Color4B::WHITE; });
        png = FileUtils::getInstance()->getStringFromFile(good);
    }
    // The first half keeps the PNG signature, so the file is recognised as a picture and fails
    // while being decoded.
    FileUtils::getInstance()->writeStringToFile(png.substr(0, png.size() / 2), path);  // cut short

    // Created before the first load so that the messages counted below are captured.
    rendertest::LogLines log;
    Texture* texture = TextureCache::getInstance()->addImage(path);
    // The second request must be answered from the cache, without another decode or log line.
    TextureCache::getInstance()->addImage(path);
    Texture* missing = TextureCache::getInstance()->addImage("no/such/picture.png");
    EXPECT_TRUE(TextureCache::getInstance()->isFallback(texture));
    EXPECT_TRUE(TextureCache::getInstance()->isFallback(missing));
    EXPECT_EQ(log.count("damaged picture " + path), 1u);
    EXPECT_EQ(log.count("missing picture no/such/picture.png"), 1u);

    // a sprite of it still exists and shows magenta
    Sprite* sprite = Sprite::create(path);
    ASSERT_NE(sprite, nullptr);
    // Puts the picture's bottom left corner on the frame's origin, where the sprite is by default.
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    SoftwareRenderer renderer(1);
    renderer.setProjection(Projection::identity(Size(16, 16)));
    renderer.beginFrame();
    // The sprite is visited directly with an identity transform, so no scene or director is
    // needed.
    sprite->visit(&renderer, AffineTransform::IDENTITY);
    renderer.endFrame();
    // Row 1 is near the top of the 16-row frame, so magenta here shows that the fallback reaches
    // more than 14 pixels up from the sprite's corner.
    EXPECT_TRUE(rendertest::near(renderer.readPixel(1, 1), Color4B(255, 0, 255, 255), 0));
    EXPECT_TRUE(rendertest::near(renderer.readPixel(5, 1), Color4B::BLACK, 0));
    // An unknown frame name also gives a usable sprite with the fallback texture, not null.
    Sprite* frameless = Sprite::createWithSpriteFrameName("no_such_frame.png");
    ASSERT_NE(frameless, nullptr);
    EXPECT_TRUE(TextureCache::getInstance()->isFallback(frameless->getTexture()));
    EXPECT_EQ(log.count("missing sprite frame no_such_frame.png"), 1u);
    // Drops the fallback kept under this path so that it does not stay in the shared cache.
    TextureCache::getInstance()->removeTextureForKey(path);
}
