/*
 * Checks how a batch of quads becomes vertices, indices and runs, where a run is a stretch of
 * indices sharing one texture. Quads go in through one helper that varies nothing but the texture,
 * so any split between runs comes from that alone. No window or graphics context is needed, since
 * the tests read the batch's own arrays.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteBatch.h"

namespace engine::render {
namespace {

void addQuadWith(SpriteBatch& batch, std::uint32_t texture) {
    batch.addQuad({glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(1, 1, 0), glm::vec3(0, 1, 0)},
                  {glm::vec2(0), glm::vec2(1, 0), glm::vec2(1), glm::vec2(0, 1)}, glm::vec4(1),
                  glm::vec4(0), texture);
}

// Each run is drawn by one program, so rectangles (no texture) never join a picture's run.
TEST(SpriteBatch, JoinsQuadsIntoRunsUntilTheTextureChanges) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> textures;
        std::vector<std::uint32_t> runTextures;
    };
    const Case cases[] = {
        {"one texture", {5, 5, 5}, {5}},
        {"rectangles between pictures have a run of their own",
         {5, kNoTexture, 5},
         {5, kNoTexture, 5}},
        {"a run of rectangles ends at a picture", {kNoTexture, kNoTexture, 7}, {kNoTexture, 7}},
        {"rectangles only", {kNoTexture, kNoTexture}, {kNoTexture}},
        {"a change of texture starts a run", {5, 7, 5}, {5, 7, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBatch batch;
        for (std::uint32_t texture : c.textures) addQuadWith(batch, texture);
        // The counts must agree before the loop below indexes the runs by the expected list.
        ASSERT_EQ(batch.runs().size(), c.runTextures.size());
        std::uint32_t next = 0;
        for (std::size_t i = 0; i < c.runTextures.size(); ++i) {
            EXPECT_EQ(batch.runs()[i].texture, c.runTextures[i]);
            EXPECT_EQ(batch.runs()[i].firstIndex, next);  // runs cover the indices in order
            next += batch.runs()[i].indexCount;
        }
        // Together with the check on firstIndex, this proves the runs leave no gap, overlap or
        // leftover index. For textures 5, 7, 5 they start at 0, 6 and 12 and end at 18.
        EXPECT_EQ(next, batch.indices().size());
        EXPECT_EQ(batch.vertices().size(), 4 * c.textures.size());
    }
}

TEST(SpriteBatch, IndexesEachQuadAsTwoTrianglesOfItsOwnCorners) {
    SpriteBatch batch;
    addQuadWith(batch, 1);
    addQuadWith(batch, 1);
    // The second quad's indices are the first's plus 4, as each quad brings four vertices of its
    // own.
    const std::vector<std::uint32_t> expected{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_EQ(batch.indices(), expected);
    batch.clear();
    EXPECT_TRUE(batch.empty());
    EXPECT_TRUE(batch.runs().empty());
}

}  // namespace
}  // namespace engine::render
