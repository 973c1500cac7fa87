/*
 * Checks the save file's cipher and the document encoding built on it. A longhand table builder is
 * the yardstick: the game's table for a key must equal it, and enciphering zero bytes must then
 * expose the game's table, repeated every 256 bytes. One call both enciphers and deciphers, so the
 * round trips apply it twice, and the document tests use it to open or spoil encoded text by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "state/JsonConfigMan.h"
#include "state/SaveFileCipher.h"

namespace {

// The table written out longhand from its definition, to hold the game's version to it bit for bit.
std::vector<int> referenceTable(const std::string& key)
{
    const unsigned char start[] = {LUMIFRAX_SAVE_TABLE_BYTES};
    std::vector<int> t(start, start + 256);
    for (unsigned char k : key) {
        for (int p = 0; p <= 255; ++p) {
            // The product uses t[p] as earlier swaps left it, so the order of positions and key
            // bytes matters. Modulo 255 keeps a within 0 to 254: with key byte 65 and t[p] at 10,
            // 650 % 255 gives 140, and t[p] trades places with t[140].
            int a = (t[p] * k) % 255;
            if (a != p) std::swap(t[p], t[a]);
        }
    }
    return t;
}

std::vector<int> gameTable(const std::string& key)
{
    unsigned char t[256];
    GetCypher(key.data(), key.size(), t);
    return std::vector<int>(t, t + 256);
}

std::vector<unsigned char> randomBytes(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<unsigned char> bytes(n);
    for (auto& b : bytes) b = static_cast<unsigned char>(random());
    return bytes;
}

TEST(SaveFileCipher, Swap2ByteExchanges)
{
    unsigned char a = 3, b = 250;
    Swap2Byte(a, b);
    EXPECT_EQ(a, 250);
    EXPECT_EQ(b, 3);
}

TEST(SaveFileCipher, KeyIsTwelvePrintableCharacters)
{
    ASSERT_EQ(saveFileKey().size(), 12u);
    for (char c : saveFileKey()) EXPECT_TRUE(c >= 0x20 && c <= 0x7e) << int(c);
}

TEST(SaveFileCipher, StartingTableRepeatsValues)
{
    const unsigned char start[] = {LUMIFRAX_SAVE_TABLE_BYTES};
    EXPECT_EQ(gameTable(""), std::vector<int>(start, start + 256)) << "no key byte, no exchange";
    // One flag per byte value. Mixing in a key just swaps entries, so a value repeated here is
    // still repeated in the finished table.
    std::vector<bool> seen(256);
    bool repeats = false;
    for (unsigned char v : start) {
        repeats = repeats || seen[v];
        seen[v] = true;
    }
    EXPECT_TRUE(repeats);
}

TEST(SaveFileCipher, TableFollowsItsDefinition)
{
    for (const std::string& key : {saveFileKey(), std::string("A"), std::string("~~~~"), std::string("0123456789ab")})
        EXPECT_EQ(gameTable(key), referenceTable(key)) << key;
    EXPECT_NE(gameTable(saveFileKey()), gameTable("0123456789ab"));
}

TEST(SaveFileCipher, IsItsOwnInverseAtEveryLength)
{
    for (size_t n : {0u, 1u, 255u, 256u, 257u, 1000u, 4096u}) {
        std::vector<unsigned char> plain = randomBytes(n, static_cast<unsigned>(n));
        std::vector<unsigned char> data = plain;
        FuckCode(data.data(), data.size(), saveFileKey().data(), saveFileKey().size());
        // Empty data cannot change and a very short run might match by chance, so a difference is
        // demanded from 16 bytes up.
        if (n >= 16) {
            EXPECT_NE(data, plain) << n;
        }
        FuckCode(data.data(), data.size(), saveFileKey().data(), saveFileKey().size());
        EXPECT_EQ(data, plain) << n;
    }
}

TEST(SaveFileCipher, UsesTheTableCyclicallyPast256Bytes)
{
    // 700 bytes run through the table twice (512) and 188 entries further: byte 600 must equal
    // entry 88.
    std::vector<unsigned char> zeros(700, 0);
    FuckCode(zeros.data(), zeros.size(), saveFileKey().data(), saveFileKey().size());
    std::vector<int> table = gameTable(saveFileKey());
    for (size_t i = 0; i < zeros.size(); ++i) ASSERT_EQ(zeros[i], table[i % 256]) << i;
}

TEST(SaveFileCipher, DocumentIsOneCompactLineOnDisk)
{
    Json::Value document(Json::objectValue);
    document["KEY1001"] = 12;
    document["KEY5000"] = "1.0.0";
    std::string bytes = JsonConfigMan::encodeDocument(document);
    EXPECT_EQ(bytes.find("KEY1001"), std::string::npos) << "enciphered";
    // Deciphering by hand shows the exact text, with the closing newline inside the enciphered
    // part.
    FuckCode(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), saveFileKey().data(), saveFileKey().size());
    EXPECT_EQ(bytes, "{\"KEY1001\":12,\"KEY5000\":\"1.0.0\"}\n");
}

TEST(SaveFileCipher, AnotherKeyYieldsNoDocument)
{
    Json::Value document(Json::objectValue);
    document["KEY1001"] = 12;
    std::string text = "{\"KEY1001\":12}\n";
    FuckCode(reinterpret_cast<unsigned char*>(text.data()), text.size(), "0123456789ab", 12);
    Json::Value read;
    EXPECT_FALSE(JsonConfigMan::decodeDocument(text, read));
    // The same document under the right key reads back, so the refusal above is due to the key.
    EXPECT_TRUE(JsonConfigMan::decodeDocument(JsonConfigMan::encodeDocument(document), read));
    EXPECT_EQ(read, document);
}

} // namespace
