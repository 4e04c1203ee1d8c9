#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "engine/render/ModelFile.h"

namespace engine::render {
namespace {

// Parses and builds in one step for texts that should be valid. A parse error is reported as a
// test failure and gives an empty mesh, so the caller carries on without dereferencing a missing
// model.
MeshData build(const std::string& text) {
    std::string error;
    const auto model = parseModel(text, error);
    EXPECT_TRUE(model) << error;
    return model ? buildModelMesh(*model) : MeshData{};
}

TEST(ModelFile, ReadsEveryFieldOfAPart) {
    std::string error;
    const auto model = parseModel(R"({"parts": [
        {"shape": "roundedBox", "size": [1.6, 0.1, 1], "position": [0, 0.75, 0.5],
         "rotation": [0, 45, 0], "colour": "#ff8000", "radius": 0.04, "segments": 16,
         "tint": true, "mirror": "xz"}]})",
                                  error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->parts.size(), 1u);
    const ModelPart& part = model->parts[0];
    EXPECT_EQ(part.params.shape, Shape::RoundedBox);
    EXPECT_EQ(part.params.size, glm::vec3(1.6f, 0.1f, 1.0f));
    EXPECT_EQ(part.position, glm::vec3(0.0f, 0.75f, 0.5f));
    EXPECT_EQ(part.rotationDegrees, glm::vec3(0.0f, 45.0f, 0.0f));
    // Hex 80 is 128, and a channel is stored as a fraction of 255, so green is about 0.502.
    EXPECT_NEAR(part.colour.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(part.params.radius, 0.04f);
    EXPECT_EQ(part.params.segments, 16);
    EXPECT_TRUE(part.tinted);
    // The one value "xz" has to set both mirror flags.
    EXPECT_TRUE(part.mirrorX);
    EXPECT_TRUE(part.mirrorZ);
}

TEST(ModelFile, RefusesBadFilesSayingWhatAndWhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each expected text is just a piece of the full message. Parts are counted from 0, so the
    // fault in the second part of the last case is reported as "part 1". The case with the key "x"
    // also has a short colour, yet the unknown key has to be in the message.
    const Case cases[] = {
        {"{\"parts\": [", "not valid JSON"},
        {"[]", "non-empty \"parts\""},
        {R"({"parts": []})", "non-empty \"parts\""},
        {R"({"parts": [7]})", "part 0: a part must be an object"},
        {R"({"parts": [{"size": [1,1,1], "colour": "#ffffff"}]})", "part 0: \"shape\" is missing"},
        {R"({"parts": [{"shape": "torus", "size": [1,1,1], "colour": "#ffffff"}]})",
         "unknown shape \"torus\""},
        {R"({"parts": [{"shape": "box", "colour": "#ffffff"}]})", "\"size\" is missing"},
        {R"({"parts": [{"shape": "box", "size": [1,1], "colour": "#ffffff"}]})",
         "\"size\" must be an array of three numbers"},
        {R"({"parts": [{"shape": "box", "size": [1,0,1], "colour": "#ffffff"}]})",
         "\"size\" must be positive"},
        {R"({"parts": [{"shape": "box", "size": [1,1,1]}]})", "\"colour\" is missing"},
        {R"({"parts": [{"shape": "box", "size": [1,1,1], "colour": "red"}]})",
         "\"colour\" must look like"},
        {R"({"parts": [{"shape": "box", "size": [1,1,1], "colour": "#fff", "x": 1}]})",
         "unknown key \"x\""},
        {R"({"parts": [{"shape": "box", "size": [1,1,1], "colour": "#ffffff", "mirror": "y"}]})",
         "\"mirror\" must be"},
        {R"({"parts": [{"shape": "box", "size": [1,1,1], "colour": "#ffffff", "segments": 2}]})",
         "\"segments\" must be"},
        {R"({"parts": [{"shape": "box", "size": [1,1,1], "colour": "#ffffff", "radius": -1}]})",
         "\"radius\" must be"},
        {R"({"parts": [{"shape": "box", "size": [1,1,1], "colour": "#ffffff", "tint": 1}]})",
         "\"tint\" must be"},
        {R"({"parts": [{"shape": "box", "size": [1,1,1], "colour": "#ffffff"},
                       {"shape": "box", "size": [1,1,1], "colour": "#ffffff", "position": "up"}]})",
         "part 1: \"position\" must be"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseModel(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

// A zero height is accepted for a plane, while the box of size [1, 0, 1] in the cases above is
// refused.
TEST(ModelFile, PlanesNeedNoThickness) {
    std::string error;
    EXPECT_TRUE(parseModel(
        R"({"parts": [{"shape": "plane", "size": [2, 0, 2], "colour": "#ffffff"}]})", error))
        << error;
}

TEST(ModelFile, MirroringCopiesThePartAcrossEachPlaneAndKeepsItFacingOut) {
    const MeshData single = build(
        R"({"parts": [{"shape": "box", "size": [0.1, 1, 0.1], "position": [0.5, 0.5, 0.5], "colour": "#ffffff"}]})");
    struct Case {
        const char* mirror;
        std::size_t copies;
    };
    // Mirroring on one axis gives the part and its reflection; "xz" gives four: the part, one
    // reflection across each plane and one across both.
    for (const Case& c : {Case{"x", 2}, Case{"z", 2}, Case{"xz", 4}}) {
        SCOPED_TRACE(c.mirror);
        const MeshData mesh = build(
            std::string(
                R"({"parts": [{"shape": "box", "size": [0.1, 1, 0.1], "position": [0.5, 0.5, 0.5], "colour": "#ffffff", "mirror": ")") +
            c.mirror + "\"}]}");
        EXPECT_EQ(mesh.indices.size(), single.indices.size() * c.copies);
        // A reflection reverses the winding of a triangle, so a copy whose index order was not
        // swapped back would face inward and fail here.
        expectWellFormed(mesh);
        // The copies sit on both sides of the mirror planes.
        glm::vec3 low(1e9f);
        for (const Vertex& vertex : mesh.vertices) low = glm::min(low, vertex.position);
        // The box is 0.1 wide and centred at 0.5, so it spans 0.45 to 0.55. A copy across the
        // plane spans -0.55 to -0.45, which moves the lowest value to -0.55; on an axis that is
        // not mirrored it stays 0.45.
        EXPECT_NEAR(low.x, std::string(c.mirror).find('x') != std::string::npos ? -0.55f : 0.45f,
                    1e-4f);
        EXPECT_NEAR(low.z, std::string(c.mirror).find('z') != std::string::npos ? -0.55f : 0.45f,
                    1e-4f);
    }
}

TEST(ModelFile, TintedPartsTakeTheTintAndOthersKeepTheirColour) {
    const MeshData mesh = build(R"({"parts": [
        {"shape": "box", "size": [1, 1, 1], "colour": "#ff0000", "tint": true},
        {"shape": "box", "size": [1, 1, 1], "colour": "#00ff00", "position": [0, 2, 0]}]})");
    for (const Vertex& vertex : mesh.vertices) {
        // The tinted box reaches from y = -0.5 to 0.5 and the other from 1.5 to 2.5, so a height
        // of 1 tells their vertices apart. The fourth colour component carries the tint mark: 1
        // for a tinted part, 0 for the rest.
        const bool upper = vertex.position.y > 1.0f;
        EXPECT_EQ(vertex.colour, upper ? glm::vec4(0, 1, 0, 0) : glm::vec4(1, 0, 0, 1));
    }
}

TEST(ModelFile, RotationTurnsThePartAboutItsCentre) {
    const MeshData mesh = build(
        R"({"parts": [{"shape": "box", "size": [2, 0.2, 0.2], "position": [0, 1, 0], "rotation": [0, 90, 0], "colour": "#ffffff"}]})");
    // The bounds start inverted, so the first vertex replaces both.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const Vertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    EXPECT_NEAR(high.z - low.z, 2.0f, 1e-4f);  // the long side now runs along z
    EXPECT_NEAR(high.x - low.x, 0.2f, 1e-4f);
    EXPECT_NEAR((high.y + low.y) * 0.5f, 1.0f, 1e-4f);
}

TEST(ModelFile, HexColoursParseOnlyInTheirFullForm) {
    EXPECT_EQ(parseHexColour("#ff0000"), glm::vec3(1, 0, 0));
    EXPECT_EQ(parseHexColour("#00FF00"), glm::vec3(0, 1, 0));
    // In order: no hash, five digits, seven digits, letters that are not hex, a space among the
    // digits, and an empty text. Letter case is free, as the two lines above show.
    for (const char* bad : {"ff0000", "#ff000", "#ff00000", "#gg0000", "#ff 000", ""}) {
        EXPECT_EQ(parseHexColour(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {

TEST(ShadowStandIn, LeavesOutSmallPartsAndCoarsensTheRest) {
    std::string error;
    const auto model = parseModel(R"({"parts": [
        {"shape": "sphere", "size": [0.6, 0.6, 0.6], "position": [0, 1.4, 0], "colour": "#ffffff", "segments": 16},
        {"shape": "roundedBox", "size": [0.5, 0.4, 0.3], "colour": "#ffffff", "radius": 0.05},
        {"shape": "sphere", "size": [0.08, 0.12, 0.05], "position": [0.1, 1.4, 0.3], "colour": "#000000",
         "mirror": "x"}]})",
                                  error);
    ASSERT_TRUE(model) << error;
    const MeshData standIn = buildShadowMesh(*model);
    expectWellFormed(standIn);
    // The expected size is put together from plain shapes: the head as a sphere with 8 segments
    // instead of 16 and the rounded box as an ordinary box. The small mirrored sphere adds
    // nothing, in either copy.
    const auto sphere = makeShape({Shape::Sphere, glm::vec3(0.6f), 0.0f, 8}).indices.size();
    const auto box = makeShape({Shape::Box, {0.5f, 0.4f, 0.3f}, 0.0f, 12}).indices.size();
    EXPECT_EQ(standIn.indices.size(), sphere + box)
        << "half the head's segments, a plain box, no eyes";
    EXPECT_LT(standIn.indices.size(), buildModelMesh(*model).indices.size());

    const auto buttons = parseModel(
        R"({"parts": [{"shape": "box", "size": [0.1, 0.1, 0.1], "colour": "#ffffff"}]})", error);
    ASSERT_TRUE(buttons) << error;
    // The single part is too small to be kept, and the result is an empty mesh rather than an
    // error. expectWellFormed is not called on it because it rejects a mesh without indices.
    EXPECT_TRUE(buildShadowMesh(*buttons).indices.empty()) << "nothing left: no shadow at all";
}

TEST(CoarseModel, HalvesTheSegmentsOfRoundPartsAndKeepsEveryPart) {
    std::string error;
    const auto model = parseModel(R"({"parts": [
        {"shape": "sphere", "size": [0.6, 0.6, 0.6], "position": [0, 1.4, 0], "colour": "#ffffff", "segments": 16},
        {"shape": "cylinder", "size": [0.2, 0.4, 0.2], "colour": "#ffffff", "segments": 8},
        {"shape": "sphere", "size": [0.08, 0.12, 0.05], "position": [0.1, 1.4, 0.3], "colour": "#000000", "segments": 4},
        {"shape": "box", "size": [0.5, 0.4, 0.3], "colour": "#ffffff"},
        {"shape": "roundedBox", "size": [0.5, 0.1, 0.5], "colour": "#ffffff", "radius": 0.04}]})",
                                  error);
    ASSERT_TRUE(model) << error;
    const MeshData coarse = buildCoarseModelMesh(*model);
    expectWellFormed(coarse);
    // Returns the number of indices, three per triangle. A unit size will do, since the comparison
    // is about counts and not about extents.
    auto triangles = [](Shape shape, int segments) {
        return makeShape({shape, glm::vec3(1.0f), 0.0f, segments}).indices.size();
    };
    // Half of 8 would be 4, but halving stops at 6. A part that starts below that limit keeps its
    // own count, so 4 is not raised to 6. The last term counts the box and the rounded box, both
    // built as plain boxes.
    EXPECT_EQ(coarse.indices.size(), triangles(Shape::Sphere, 8) + triangles(Shape::Cylinder, 6) +
                                         triangles(Shape::Sphere, 4) +
                                         2 * triangles(Shape::Box, 12))
        << "16 segments become 8, 8 become 6 (the fewest), 4 stay 4, a box stays a box, a rounded "
           "box goes plain";
    // The first vertex stands in for the colours, which coarsening has to leave as they are in the
    // full mesh.
    EXPECT_EQ(buildCoarseModelMesh(*model).vertices.front().colour,
              buildModelMesh(*model).vertices.front().colour);
}

}  // namespace
}  // namespace engine::render
