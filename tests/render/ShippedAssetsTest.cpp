// The models and pictures under data/ that the game draws: present, well-formed, loadable.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MeshChecks.h"
#include "engine/files/DataFolder.h"
#include "engine/render/Image.h"
#include "engine/render/ModelFile.h"

namespace engine::render {
namespace {

// RESTAURANT_DATA_DIR comes from the build rather than from this source, so the tests read the
// data folder the build names, whatever directory they are run from.
const std::filesystem::path kData = RESTAURANT_DATA_DIR;

TEST(ShippedModels, AllParseIntoMeshesThatFaceOutwards) {
    const char* required[] = {
        "player",      "customer",      "waiter",     "table",       "chair",        "food_counter",
        "dish_burger", "dish_barbecue", "dish_pizza", "dish_sushi",  "dish_dessert", "dish_coffee",
        "plate_dirty", "plate_clean",   "sink",       "bin",         "door",         "door_frame",
        "wall",        "floor_tile",    "cash",       "cash_double", "suitcase",     "plant"};
    for (const char* name : required) {
        // Adds the model's name to failures reported inside expectWellFormed, which is given only
        // the mesh.
        SCOPED_TRACE(name);
        std::ifstream file(kData / "models" / (std::string(name) + ".json"));
        // A failed ASSERT leaves the whole test, not just this pass of the loop, so the models
        // after the first missing or unparsable one go unchecked in that run.
        ASSERT_TRUE(file) << "missing";
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        const auto model = parseModel(text.str(), error);
        ASSERT_TRUE(model) << error;
        expectWellFormed(buildModelMesh(*model));
    }
}

TEST(ShippedModels, CharactersAndCustomersTakeATint) {
    for (const char* name : {"customer", "floor_tile", "food_counter"}) {
        std::ifstream file(kData / "models" / (std::string(name) + ".json"));
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        const auto model = parseModel(text.str(), error);
        ASSERT_TRUE(model) << name << ": " << error;
        // One tinted part is enough; the other parts may keep their own colours.
        EXPECT_TRUE(std::any_of(model->parts.begin(), model->parts.end(),
                                [](const ModelPart& part) { return part.tinted; }))
            << name;
    }
}

TEST(ShippedPictures, AllLoadAsSquareRgbaPictures) {
    const char* required[] = {"food_burger",     "food_barbecue", "food_pizza",  "food_sushi",
                              "food_dessert",    "food_coffee",   "mood_0",      "mood_1",
                              "mood_2",          "mood_3",        "coin",        "joystick_base",
                              "joystick_handle", "tick",          "exclamation", "balloon"};
    for (const char* name : required) {
        std::string error;
        const std::string file = "textures/" + std::string(name) + ".png";
        const auto bytes = DataFolder(kData).read(file, error);
        // When the read fails there is nothing to decode, so the decoder is skipped and the error
        // printed below is the one the read left.
        const auto image = bytes ? decodeImage(*bytes, file, error) : std::nullopt;
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->size, glm::ivec2(256, 256)) << name;
        EXPECT_EQ(image->rgba.size(), 256u * 256u * 4u);
    }
}

TEST(Image, PremultipliesColourByAlpha) {
    // Two pixels in one row. In the first, alpha 128 scales the colour by 128/255: 255 becomes
    // 128, 128 becomes 64 and 0 stays 0, while alpha itself is kept. In the second, alpha 0 turns
    // 10, 20, 30 into black.
    Image image{{2, 1}, {255, 128, 0, 128, 10, 20, 30, 0}};
    premultiplyAlpha(image);
    const std::vector<std::uint8_t> expected{128, 64, 0, 128, 0, 0, 0, 0};
    EXPECT_EQ(image.rgba, expected);
}

TEST(Image, HalvesIntoTheMeanOfEachBlockDownToOnePixel) {
    // 4x2: a left block of 0/100/200/40 and a right one of solid 255, in every channel.
    Image image{{4, 2}, {}};
    // Pixels go in row by row: 0, 100, 255, 255 on the first row and 200, 40, 255, 255 on the
    // second. The left block therefore averages (0 + 100 + 200 + 40) / 4 = 85.
    for (std::uint8_t value : {0, 100, 255, 255, 200, 40, 255, 255})
        for (int c = 0; c < 4; ++c) image.rgba.push_back(value);
    const Image half = halfSize(image);
    EXPECT_EQ(half.size, glm::ivec2(2, 1));
    EXPECT_EQ(half.rgba, (std::vector<std::uint8_t>{85, 85, 85, 85, 255, 255, 255, 255}));
    // With only one row left, the mean is taken over the two pixels side by side: (85 + 255) / 2 =
    // 170.
    const Image last = halfSize(half);
    EXPECT_EQ(last.size, glm::ivec2(1, 1)) << "a side already 1 stays 1";
    EXPECT_EQ(last.rgba, (std::vector<std::uint8_t>{170, 170, 170, 170}));
}

TEST(Image, ReportsAPictureItCannotDecode) {
    std::string error;
    EXPECT_FALSE(decodeImage("not a picture", "textures/broken.png", error));
    // The message has to carry the file name, because the picture test above prints nothing but
    // this error when a load fails.
    EXPECT_NE(error.find("textures/broken.png"), std::string::npos);
}

}  // namespace
}  // namespace engine::render
