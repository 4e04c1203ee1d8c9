/*
 * Turns a model's JSON text into a checked ModelDefinition, and a definition into triangles.
 * parseModel() hands the tiles and each part to readers that throw ModelError at the first bad
 * value; it catches that and puts the place in front of the message. The mesh builders share
 * appendPart(), which places a shape and its mirror images. The coarse and shadow versions
 * simplify the parts' parameters first and then take the same path.
 */
#include "engine/render/ModelFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

namespace engine::render {

namespace {

using nlohmann::json;

// Thrown inside the parser only, so that each check reads as one line.
struct ModelError {
    // What is wrong, without the place: parseModel() adds "tiles: " or "part 2: " in front.
    std::string message;
};

// An absent key gives the fallback, but a key that is present must be well formed: [1, 2] or null
// throws instead of falling back.
glm::vec3 readVec3(const json& part, const char* key, glm::vec3 fallback) {
    // This test must come first, because operator[] on a const json is undefined for a missing
    // key.
    if (!part.contains(key)) return fallback;
    const json& value = part[key];
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); })) {
        throw ModelError{std::string("\"") + key + "\" must be an array of three numbers"};
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

ModelPart readPart(const json& part) {
    static constexpr std::array kKnownKeys{"shape",  "size",     "position", "rotation", "colour",
                                           "radius", "segments", "tint",     "mirror"};
    if (!part.is_object()) throw ModelError{"a part must be an object"};
    // Refusing unknown keys reports a misspelt "raduis" instead of quietly leaving the default
    // radius.
    for (const auto& [key, value] : part.items()) {
        if (std::find(kKnownKeys.begin(), kKnownKeys.end(), key) == kKnownKeys.end()) {
            throw ModelError{"unknown key \"" + key + "\""};
        }
    }
    ModelPart result;
    if (!part.contains("shape") || !part["shape"].is_string()) {
        throw ModelError{"\"shape\" is missing"};
    }
    const std::string shapeName = part["shape"].get<std::string>();
    const auto shape = shapeFromName(shapeName);
    if (!shape) throw ModelError{"unknown shape \"" + shapeName + "\""};
    result.params.shape = *shape;

    // Tested here because readVec3() would accept a missing size and return 1, 1, 1.
    if (!part.contains("size")) throw ModelError{"\"size\" is missing"};
    result.params.size = readVec3(part, "size", glm::vec3(1.0f));
    // A plane has no thickness, so its y is free.
    const bool flat = *shape == Shape::Plane;
    // [2, 0, 3] passes for a plane and fails for the other shapes.
    if (result.params.size.x <= 0.0f || result.params.size.z <= 0.0f ||
        (!flat && result.params.size.y <= 0.0f)) {
        throw ModelError{"\"size\" must be positive"};
    }
    result.position = readVec3(part, "position", glm::vec3(0.0f));
    result.rotationDegrees = readVec3(part, "rotation", glm::vec3(0.0f));

    if (!part.contains("colour") || !part["colour"].is_string()) {
        throw ModelError{"\"colour\" is missing"};
    }
    const auto colour = parseHexColour(part["colour"].get<std::string>());
    if (!colour) throw ModelError{"\"colour\" must look like \"#rrggbb\""};
    result.colour = *colour;

    if (part.contains("radius")) {
        // The type is tested before the value is read: get<float>() on a string throws the JSON
        // library's own exception, which parseModel() does not catch.
        if (!part["radius"].is_number() || part["radius"].get<float>() < 0.0f) {
            throw ModelError{"\"radius\" must be a number of at least 0"};
        }
        result.params.radius = part["radius"].get<float>();
    }
    if (part.contains("segments")) {
        // A number written as 12.0 is refused too, since the library stores it as a float and not
        // as an integer.
        if (!part["segments"].is_number_integer() || part["segments"].get<int>() < 3 ||
            part["segments"].get<int>() > 64) {
            throw ModelError{"\"segments\" must be a whole number from 3 to 64"};
        }
        result.params.segments = part["segments"].get<int>();
    }
    if (part.contains("tint")) {
        if (!part["tint"].is_boolean()) throw ModelError{"\"tint\" must be true or false"};
        result.tinted = part["tint"].get<bool>();
    }
    if (part.contains("mirror")) {
        const json& mirror = part["mirror"];
        const std::string axes = mirror.is_string() ? mirror.get<std::string>() : "";
        // The text must match as a whole, so "zx" is refused.
        if (axes != "x" && axes != "z" && axes != "xz") {
            throw ModelError{"\"mirror\" must be \"x\", \"z\" or \"xz\""};
        }
        result.mirrorX = axes.find('x') != std::string::npos;
        result.mirrorZ = axes.find('z') != std::string::npos;
    }
    return result;
}

// A missing "groutColour" arrives here as null, which is no string, and is reported as malformed.
glm::vec3 readColour(const json& value, const std::string& name) {
    const auto colour = value.is_string() ? parseHexColour(value.get<std::string>()) : std::nullopt;
    if (!colour) throw ModelError{"\"" + name + "\" must look like \"#rrggbb\""};
    return *colour;
}

TilePattern readTiles(const json& tiles) {
    if (!tiles.is_object()) throw ModelError{"\"tiles\" must be an object"};
    TilePattern pattern;
    // value() returns a copy, which the reference keeps alive to the end of the function. A
    // missing key gives null, which fails the number test below, so size and grout are both
    // required.
    const json& size = tiles.value("size", json());
    const json& grout = tiles.value("grout", json());
    if (!size.is_number() || size.get<float>() <= 0.0f)
        throw ModelError{"\"size\" must be a positive number"};
    // Grout is part of the tile's side, so it has to leave something of it: size 2 with grout 0.04
    // leaves 1.96.
    if (!grout.is_number() || grout.get<float>() < 0.0f || grout.get<float>() >= size.get<float>())
        throw ModelError{"\"grout\" must be a number from 0 to below the size"};
    pattern.size = size.get<float>();
    pattern.grout = grout.get<float>();
    // The corner may be left out and is then the model's origin.
    const json& corner = tiles.value("corner", json::array({0, 0}));
    if (!corner.is_array() || corner.size() != 2 || !corner[0].is_number() ||
        !corner[1].is_number())
        throw ModelError{"\"corner\" must be an array of two numbers"};
    pattern.corner = {corner[0].get<float>(), corner[1].get<float>()};
    const json& colours = tiles.value("colours", json());
    if (!colours.is_array() || colours.size() != 2)
        throw ModelError{"\"colours\" must hold two colours"};
    for (std::size_t i = 0; i < 2; ++i) pattern.colours[i] = readColour(colours[i], "colours");
    pattern.groutColour = readColour(tiles.value("groutColour", json()), "groutColour");
    return pattern;
}

// Each glm call multiplies on the right, so a vertex meets the steps in reverse: turned about x,
// then y, then z, and moved last. Another order of calls would change how existing model files
// look.
glm::mat4 partTransform(glm::vec3 position, glm::vec3 degrees) {
    glm::mat4 transform = glm::translate(glm::mat4(1.0f), position);
    transform = glm::rotate(transform, glm::radians(degrees.z), {0.0f, 0.0f, 1.0f});
    transform = glm::rotate(transform, glm::radians(degrees.y), {0.0f, 1.0f, 0.0f});
    return glm::rotate(transform, glm::radians(degrees.x), {1.0f, 0.0f, 0.0f});
}

}  // namespace

// "#c8874a" is read as the pairs c8, 87 and 4a, which are 200, 135 and 74, each then divided by
// 255.
std::optional<glm::vec3> parseHexColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    glm::vec3 colour;
    for (int channel = 0; channel < 3; ++channel) {
        const char* first = text.data() + 1 + 2 * channel;
        unsigned value = 0;
        const auto [end, problem] = std::from_chars(first, first + 2, value, 16);
        // from_chars reports no error for "1g", it just stops after the 1, so the end is compared
        // as well.
        if (problem != std::errc() || end != first + 2) return std::nullopt;
        colour[channel] = static_cast<float>(value) / 255.0f;
    }
    return colour;
}

std::optional<ModelDefinition> parseModel(std::string_view text, std::string& error) {
    // The false turns off the parser's exceptions: bad text comes back as a discarded value.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object() || !document.contains("parts") || !document["parts"].is_array() ||
        document["parts"].empty()) {
        error = "a model needs a non-empty \"parts\" array";
        return std::nullopt;
    }
    ModelDefinition model;
    if (document.contains("tiles")) {
        try {
            model.tiles = readTiles(document["tiles"]);
        } catch (const ModelError& problem) {
            error = "tiles: " + problem.message;
            return std::nullopt;
        }
    }
    // The first bad part ends the parse, and parts are counted from 0 in the message.
    for (std::size_t i = 0; i < document["parts"].size(); ++i) {
        try {
            model.parts.push_back(readPart(document["parts"][i]));
        } catch (const ModelError& problem) {
            error = "part " + std::to_string(i) + ": " + problem.message;
            return std::nullopt;
        }
    }
    return model;
}

namespace {

// Appends the part's shape where the part stands, with its mirror images.
void appendPart(MeshData& mesh, const ModelPart& part, const MeshData& shape) {
    const glm::mat4 placed = partTransform(part.position, part.rotationDegrees);
    // The two low bits choose the flips: 0 none, 1 x, 2 z, 3 both. A part mirrored on one axis
    // gets two copies, one mirrored on both gets four.
    for (int mirror = 0; mirror < 4; ++mirror) {
        const bool flipX = mirror & 1, flipZ = mirror & 2;
        if ((flipX && !part.mirrorX) || (flipZ && !part.mirrorZ)) continue;
        const glm::vec3 flip{flipX ? -1.0f : 1.0f, 1.0f, flipZ ? -1.0f : 1.0f};
        // Marks where this copy's triangles begin, so that the swap below leaves the earlier ones
        // alone.
        const std::size_t firstIndex = mesh.indices.size();
        // The flip is applied after the placement, so it mirrors across the model's plane and not
        // about the part's own centre: an arm at x = 0.3 gets its twin at x = -0.3.
        appendTransformed(mesh, shape, glm::scale(glm::mat4(1.0f), flip) * placed);
        // One flip turns the triangles inside out; swap two corners to face out again.
        if (flipX != flipZ) {
            // Corners 0 1 2 become 0 2 1. Two flips cancel each other, so the copy with both keeps
            // its order.
            for (std::size_t t = firstIndex; t < mesh.indices.size(); t += 3) {
                std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
            }
        }
    }
}

}  // namespace

MeshData buildModelMesh(const ModelDefinition& model) {
    MeshData mesh;
    for (const ModelPart& part : model.parts) {
        MeshData shape = makeShape(part.params);
        // Painting comes before appending, so the mirror images carry the colour and tint weight
        // too.
        paint(shape, part.colour, part.tinted ? 1.0f : 0.0f);
        appendPart(mesh, part, shape);
    }
    return mesh;
}

MeshData buildCoarseModelMesh(const ModelDefinition& model) {
    // A model this small shows its rounded edges as less than a pixel: its boxes go plain,
    // a ninth of the triangles.
    ModelDefinition coarse = model;
    for (ModelPart& part : coarse.parts) {
        // Halving stops at 6, and a part that already has fewer keeps its count: 20 becomes 10, 8
        // becomes 6 and 4 stays 4.
        part.params.segments =
            std::min(part.params.segments, std::max(6, part.params.segments / 2));
        if (part.params.shape == Shape::RoundedBox) part.params.shape = Shape::Box;
    }
    return buildModelMesh(coarse);
}

MeshData buildShadowMesh(const ModelDefinition& model) {
    MeshData mesh;
    for (const ModelPart& part : model.parts) {
        const glm::vec3 size = part.params.size;
        // The largest side decides: a pole of 0.1 x 0.5 x 0.1 stays, a button of 0.1 on each side
        // goes.
        if (std::max({size.x, size.y, size.z}) < kShadowDetail) continue;
        ShapeParams coarse = part.params;
        if (coarse.shape == Shape::RoundedBox) coarse.shape = Shape::Box;
        coarse.segments = std::max(6, coarse.segments / 2);
        // Place, turn and mirroring come from the part itself, so the shadow matches where the
        // model stands.
        appendPart(mesh, part, makeShape(coarse));
    }
    return mesh;
}

}  // namespace engine::render
