/*
 * Builds the GLSL source of the renderer's programs by joining string pieces, so that the lit and
 * tiled programs share one lighting calculation. The vertex stage works out ambient, key light and
 * the shadow map position; the pixel stage looks up the shadow and turns linear light into
 * premultiplied display colour. Joined strings are built during static initialisation in the order
 * written here, so a shared piece must stand above its users, and static objects elsewhere cannot
 * rely on them being ready.
 */
#include "engine/render/Shaders.h"

namespace engine::render {

// GLSL wants the #version line before anything else, so the bodies carry none and this text must
// come first. ES gives fragment shaders no default precision for float, and none for
// sampler2DShadow, so without these lines the pixel stages would not compile there. The highp
// float also matches the vertex default, which uniforms declared in both stages, such as
// uCameraPosition in the tiled program, need in order to link.
std::string shaderHeader(bool glslEs) {
    if (!glslEs) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

// A faint rim brightens silhouettes so characters stand out from the floor.
const std::string kRim = R"(
uniform vec3 uCameraPosition;
float rimAt(vec3 normal, vec3 world) {
    float edge = 1.0 - max(dot(normal, normalize(uCameraPosition - world)), 0.0);
    return edge * edge * edge;
}
)";

// The lit vertex stage's inputs and the light on a vertex, shared by the lit and tiled programs.
// Lighting is worked out per vertex (the models are low-poly and their surfaces gently curved);
// only the shadow is looked up per pixel. Colours are linear here.
const std::string kLightAtVertex = kRim + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
// Per instance: the model matrix (locations 3 to 6) and the tint.
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uToLight;
uniform vec3 uKeyColour;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform float uShadowTexel;
out float vAlpha;
out vec3 vShadow;  // the point in the shadow map, 0..1, already lowered by the bias
// The light a surface takes at the vertex: ambient, also in the shadow, and the key, the
// sunlight where nothing stands in its way; the vertex's place and normal in the world. Sets the
// position.
void lightVertex(out vec3 ambient, out vec3 key, out vec3 place, out vec3 normal) {
    vec4 world = aModel * vec4(aPosition, 1.0);
    place = world.xyz;
    normal = normalize(mat3(aModel) * aNormal);
    float facing = max(dot(normal, uToLight), 0.0);
    // Sky above, warm bounce from the floor below: keeps the shadow side colourful.
    ambient = mix(uGroundColour, uSkyColour, normal.y * 0.5 + 0.5);
    key = uKeyColour * facing;
    vAlpha = aTint.a;
    // The light's projection is orthographic: w is 1. Surfaces turned from the light need more
    // bias to keep from shadowing themselves.
    vShadow = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    vShadow.z -= uShadowTexel * (1.0 + 2.0 * (1.0 - facing));
    gl_Position = uViewProjection * world;
}
)";

// The sunlight's share at a pixel, and its output, for the lit and tiled programs.
const std::string kLightAtPixel = R"(
in float vAlpha;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColour;

// One comparison, filtered between the four nearest texels: a soft edge for one tap. Outside
// the map nothing is shadowed.
float lightVisibility() {
    if (vShadow.x <= 0.0 || vShadow.x >= 1.0 || vShadow.y <= 0.0 || vShadow.y >= 1.0 ||
        vShadow.z >= 1.0)
        return 1.0;
    return texture(uShadowMap, vShadow);
}
)";

// The vertex colour's alpha says how far the tint multiplies in: colour 0.8 with tint 0.5 gives
// 0.4 at alpha 1, 0.6 at alpha 0.5 and 0.8 at alpha 0. Squaring stands in for the sRGB curve, and
// the square root in the pixel stage undoes it. The light is split in two outputs because the
// shadow may dim only the key part.
const std::string kLitVertex = kLightAtVertex + R"(
out vec3 vUnshadowed;  // ambient and rim: what shows in the shadow too
out vec3 vKey;         // the sunlight where nothing stands in its way
void main() {
    // The tint replaces the colour as far as the vertex allows it; alpha always comes from it.
    vec3 colour = mix(aColour.rgb, aColour.rgb * aTint.rgb, aColour.a);
    vec3 base = colour * colour;  // to linear
    vec3 ambient, key, place, normal;
    lightVertex(ambient, key, place, normal);
    float rim = rimAt(normal, place);
    vUnshadowed = base * (ambient + rim * 0.35) + vec3(rim * 0.04);
    vKey = base * key;
}
)";
const std::string kLitFragment = kLightAtPixel + R"(
in vec3 vUnshadowed;
in vec3 vKey;

void main() {
    vec3 lit = vUnshadowed + vKey * lightVisibility();
    fragColour = vec4(sqrt(lit) * vAlpha, vAlpha);  // to display, premultiplied
}
)";
// Holds bare pointers into the two strings above, so these must stay unchanged namespace-scope
// objects defined before it; a temporary joined in place here would leave the pointers dangling.
const ShaderSource kLitShader{"lit", kLitVertex.c_str(), kLitFragment.c_str()};

// Passes the light on without a surface colour, since that is known only once the pixel has picked
// tile or grout. The pattern is read from the position before aModel, so it moves and turns with
// the model, and a scaled model scales its tiles. Of the tint only the alpha counts.
const std::string kTiledVertex = kLightAtVertex + R"(
out vec3 vAmbient;
out vec3 vKeyLight;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vPlace;  // in the model, metres: where the tile pattern is read
void main() {
    lightVertex(vAmbient, vKeyLight, vWorld, vNormal);
    vPlace = aPosition.xz;
}
)";
// Adding 0.5 before fract and taking it off after gives the distance to the nearest line on either
// side. With tiles of 0.5 and the corner at 0, a place at 0.52 is cell 1.04, which is 0.02 from
// its line: grout if uGroutHalf is 0.03. GLSL's mod follows floor, so cell -1 has parity 1 and the
// checker runs on unbroken through negative cells.
const std::string kTiledFragment = kLightAtPixel + kRim + R"(
in vec3 vAmbient;
in vec3 vKeyLight;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vPlace;
uniform float uTileSize;     // a tile's side, grout included
uniform vec2 uTileCorner;    // where four tiles meet, in the model
uniform float uGroutHalf;    // half the grout's width
uniform vec3 uTileColours[2];  // sRGB, in a checker
uniform vec3 uGroutColour;

void main() {
    vec2 cell = (vPlace - uTileCorner) / uTileSize;
    vec2 fromLine = abs(fract(cell + 0.5) - 0.5) * uTileSize;
    int parity = int(mod(floor(cell.x) + floor(cell.y), 2.0));
    vec3 colour = min(fromLine.x, fromLine.y) < uGroutHalf ? uGroutColour : uTileColours[parity];
    vec3 base = colour * colour;  // to linear
    // The rim per pixel: over a piece this large, worked out at its corners it would not match.
    float rim = rimAt(normalize(vNormal), vWorld);
    vec3 lit = base * (vAmbient + rim * 0.35) + vec3(rim * 0.04) + base * vKeyLight * lightVisibility();
    fragColour = vec4(sqrt(lit) * vAlpha, vAlpha);  // to display, premultiplied
}
)";
const ShaderSource kTiledShader{"tiled", kTiledVertex.c_str(), kTiledFragment.c_str()};

// Reads position and model matrix at the same locations as the lit programs. uLightViewProjection
// must be the matrix those programs get, or shadows shift away from their casters. The depth is
// written by the rasteriser; the colour goes nowhere in a framebuffer without draw buffers.
const ShaderSource kShadowShader{"shadow", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0);
}
)",
                                 R"(
layout(location = 0) out vec4 fragColour;
void main() {
    fragColour = vec4(1.0);
}
)"};

namespace {

// Hands everything through, so what aUv and aParams mean is up to the pixel stage it is paired
// with. Locations 3 and 4 hold other data here than in the mesh programs, where the model matrix
// begins at 3, so the two vertex layouts cannot be swapped.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aParams;
layout(location = 4) in vec4 aOutline;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
out vec4 vParams;
out vec4 vOutline;
void main() {
    vUv = aUv;
    vColour = aColour;
    vParams = aParams;
    vOutline = aOutline;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

}  // namespace

// One program for each kind of quad, so that a pixel runs only its own kind's code: a software
// rasteriser shades every branch of a shader for every pixel. Their output is premultiplied by
// alpha, which keeps the edges of scaled pictures clean.
const ShaderSource kRectShader{"rect", kSpriteVertex, R"(
in vec2 vUv;
in vec4 vColour;
in vec4 vParams;
layout(location = 0) out vec4 fragColour;
// vUv: pixels from the centre; vParams.yz: half size; vParams.w: corner radius.
void main() {
    vec2 q = abs(vUv) - vParams.yz + vParams.w;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.w;
    float alpha = vColour.a * clamp(0.5 - d, 0.0, 1.0);
    fragColour = vec4(vColour.rgb * alpha, alpha);
}
)"};

// The texel already carries its own alpha, so its colour is multiplied only by the tint's alpha: a
// half-transparent white texel (0.5, alpha 0.5) under a white tint of alpha 0.5 gives 0.25 with
// alpha 0.25.
const ShaderSource kPictureShader{"picture", kSpriteVertex, R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
void main() {
    vec4 texel = texture(uTexture, vUv);  // premultiplied on upload
    fragColour = vec4(texel.rgb * vColour.rgb * vColour.a, texel.a * vColour.a);
}
)"};

// The soft edge follows how fast the distance changes per screen pixel, so it stays about as wide
// at any scale: a change of 0.1 fades the letter from 0.43 to 0.57. The floor of 0.001 keeps
// smoothstep's two edges apart, as its result is undefined when they meet. The outline fills only
// what the letter leaves open; an outline alpha of 0 draws none.
const ShaderSource kTextShader{"text", kSpriteVertex, R"(
in vec2 vUv;
in vec4 vColour;
in vec4 vParams;
in vec4 vOutline;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
// Distance-field text: the letter ends where the distance is 0.5, its outline (vOutline, drawn
// under it) at vParams.y, lower for a fatter one.
void main() {
    float distance = texture(uTexture, vUv).r;
    float width = max(fwidth(distance), 0.001) * 0.7;
    float letter = vColour.a * smoothstep(0.5 - width, 0.5 + width, distance);
    float rim = vOutline.a * smoothstep(vParams.y - width, vParams.y + width, distance);
    fragColour = vec4(vColour.rgb * letter, letter) + vec4(vOutline.rgb * rim, rim) * (1.0 - letter);
}
)"};

// One triangle over the whole viewport, its corners from the vertex number: no buffers.
const ShaderSource kUpscaleShader{"upscale", R"(
out vec2 vUv;
void main() {
    vUv = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)",
                                  R"(
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
void main() {
    fragColour = texture(uTexture, vUv);
}
)"};

// A new program must be added here and the array size raised in the declaration too. A size larger
// than the list would still compile and leave entries with null pointers.
std::array<ShaderSource, 7> allShaders() {
    return {kLitShader,     kTiledShader, kShadowShader, kRectShader,
            kPictureShader, kTextShader,  kUpscaleShader};
}

}  // namespace engine::render
