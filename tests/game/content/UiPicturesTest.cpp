#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ui/UiAtlas.h"
#include "game/content/UiPictures.h"
#include "game/content/UiSprites.h"

namespace {

using engine::UiAtlas;
using fidgo::UiSprites;

// Every name of UiSprites, and whether the colour is the picture (painted in its own colours).
struct Name {
    const char* name;
    bool coloured;
};
const Name NAMES[] = {
    {UiSprites::CIRCLE, false},        {UiSprites::RING, false},           {UiSprites::PILL, false},
    {UiSprites::PILL_PRESSED, false},  {UiSprites::TOGGLE_TRACK, false},   {UiSprites::TOGGLE_KNOB, false},
    {UiSprites::BUBBLE, false},        {UiSprites::GLOW, false},           {UiSprites::RAYS, false},
    {UiSprites::GRADIENT, false},      {UiSprites::JOYSTICK_RING, false},  {UiSprites::JOYSTICK_KNOB, false},
    {UiSprites::CONFETTI, false},      {UiSprites::ICON_COIN, true},       {UiSprites::ICON_GEAR, false},
    {UiSprites::ICON_NOTE, false},     {UiSprites::ICON_SPEAKER, false},   {UiSprites::ICON_VIBRATION, false},
    {UiSprites::ICON_VIDEO, false},    {UiSprites::ICON_LOCK, false},      {UiSprites::ICON_TROPHY, false},
    {UiSprites::ICON_CLOSE, false},    {UiSprites::ICON_PLAY, false},      {UiSprites::ICON_SHOP, false},
    {UiSprites::ICON_CLOCK, false},    {UiSprites::ICON_HEART, false},     {UiSprites::ICON_CHECK, false},
    {UiSprites::ICON_PENCIL, false},   {UiSprites::ICON_EXIT, false},      {UiSprites::CHEER_1, true},
    {UiSprites::CHEER_2, true},        {UiSprites::CHEER_3, true},         {UiSprites::SKIN_LOCKED, true},
    {UiSprites::ICON_PATTERNS, false},
    // The skins' pictures, under the names the skin catalogue gives them.
    {"skin_1", true}, {"skin_2", true}, {"skin_3", true}, {"skin_4", true}, {"skin_5", true},
    {"skin_6", true}, {"skin_7", true}, {"skin_8", true}, {"skin_9", true},
};

// The atlas with every picture painted, made once for the suite.
class UiPicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas = new UiAtlas();
        registered = fidgo::UiPictures::Register(*atlas);
        atlas->Rasterise();
    }
    static void TearDownTestSuite() {
        delete atlas;
        atlas = nullptr;
    }

    // Premultiplied RGBA of a pixel of a picture, x and y from its top-left corner.
    static std::array<int, 4> Pixel(const UiAtlas::Picture& picture, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(picture.position.y + y) * atlas->Width() + picture.position.x + x) * 4;
        const auto& p = atlas->Pixels();
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }

    static UiAtlas* atlas;
    static bool registered;
};

UiAtlas* UiPicturesTest::atlas = nullptr;
bool UiPicturesTest::registered = false;

TEST_F(UiPicturesTest, EveryNameIsPaintedWithinItsPlace) {
    ASSERT_TRUE(registered);
    std::set<std::string> names;
    for (const Name& entry : NAMES) names.insert(entry.name);
    EXPECT_EQ(atlas->Names(), std::vector<std::string>(names.begin(), names.end())) << "exactly the names the screens use";
    for (const Name& entry : NAMES) {
        const UiAtlas::Picture* picture = atlas->Find(entry.name);
        ASSERT_NE(picture, nullptr) << entry.name;
        int inked = 0, clearBorder = 0, border = 0;
        for (int y = 0; y < picture->size.y; ++y) {
            for (int x = 0; x < picture->size.x; ++x) {
                const auto p = Pixel(*picture, x, y);
                if (p[3] > 128) ++inked;
                EXPECT_LE(std::max({p[0], p[1], p[2]}), p[3]) << entry.name << ": premultiplied";
            }
        }
        // The gap around the picture stays clear, so neighbours never bleed into each other.
        for (int x = -1; x <= picture->size.x; ++x) {
            for (int y : {-1, picture->size.y}) {
                ++border;
                if (Pixel(*picture, x, y)[3] == 0) ++clearBorder;
            }
        }
        EXPECT_GT(inked, picture->size.x * picture->size.y / 50) << entry.name << " has hardly anything painted";
        EXPECT_EQ(clearBorder, border) << entry.name;
    }
}

TEST_F(UiPicturesTest, WhitePicturesAreGreyAndColouredOnesAreNot) {
    for (const Name& entry : NAMES) {
        const UiAtlas::Picture* picture = atlas->Find(entry.name);
        ASSERT_NE(picture, nullptr);
        float saturation = 0;
        for (int y = 0; y < picture->size.y; ++y) {
            for (int x = 0; x < picture->size.x; ++x) {
                const auto p = Pixel(*picture, x, y);
                saturation = std::max(saturation, static_cast<float>(std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]})));
            }
        }
        // White pictures take the image's colour as it stands: greys only (rounding aside).
        if (entry.coloured) {
            EXPECT_GT(saturation, 100) << entry.name;
        } else {
            EXPECT_LE(saturation, 2) << entry.name;
        }
    }
}

// Each skin's picture shows its own accessory: no two of them, nor the locked one, are alike.
TEST_F(UiPicturesTest, EachSkinHasAPictureOfItsOwn) {
    std::set<std::vector<int>> seen;
    for (int i = 0; i <= 9; ++i) {
        const std::string name = i == 9 ? UiSprites::SKIN_LOCKED : UiSprites::SKIN_PREFIX + std::to_string(i + 1);
        const UiAtlas::Picture* picture = atlas->Find(name);
        ASSERT_NE(picture, nullptr) << name;
        std::vector<int> pixels;
        for (int y = 0; y < picture->size.y; ++y) {
            for (int x = 0; x < picture->size.x; ++x) pixels.push_back(Pixel(*picture, x, y)[3]);
        }
        EXPECT_TRUE(seen.insert(pixels).second) << name << " has the outline of another skin's picture";
    }
}

TEST_F(UiPicturesTest, StretchedFacesHaveRoundEndsAndAnEvenMiddle) {
    for (const char* name : {UiSprites::PILL, UiSprites::PILL_PRESSED, UiSprites::TOGGLE_TRACK}) {
        const UiAtlas::Picture* picture = atlas->Find(name);
        ASSERT_NE(picture, nullptr);
        const UiAtlas::Borders& b = picture->borders;
        // Round ends: the borders span half the height, and the corners are clear.
        EXPECT_GE(2 * b.left, picture->size.y - 2) << name;
        EXPECT_EQ(b.left, b.right) << name;
        EXPECT_LT(b.left + b.right, picture->size.x) << name << ": a middle to stretch";
        EXPECT_EQ(Pixel(*picture, 0, 0)[3], 0) << name;
        EXPECT_EQ(Pixel(*picture, picture->size.x - 1, picture->size.y - 1)[3], 0) << name;
        // Every column of the middle is the same, so stretching it changes nothing but the width.
        for (int y = 0; y < picture->size.y; ++y) {
            const auto first = Pixel(*picture, b.left, y);
            for (int x = b.left + 1; x < picture->size.x - b.right; ++x) EXPECT_EQ(Pixel(*picture, x, y), first) << name << " row " << y;
        }
    }
}

}  // namespace
