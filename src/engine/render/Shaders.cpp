#include "engine/render/Shaders.h"

namespace engine::render {

std::string shaderHeader(bool glslEs) {
    if (!glslEs) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

const ShaderSource kLitShader{"lit", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
// Per instance: the model matrix (locations 3 to 6) and the tint.
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec4 vShadow;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aModel) * aNormal;
    // The tint replaces the colour as far as the vertex allows it; alpha always comes from it.
    vColour = vec4(mix(aColour.rgb, aColour.rgb * aTint.rgb, aColour.a), aTint.a);
    vShadow = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)",
                              R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uCameraPosition;
uniform vec3 uKeyColour;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform float uShadowTexel;
layout(location = 0) out vec4 fragColour;

vec3 toLinear(vec3 c) { return c * c; }
vec3 toDisplay(vec3 c) { return sqrt(c); }

// Four bilinear comparisons around the texel: a soft edge for the price of four taps.
float lightVisibility(vec3 normal) {
    vec3 coord = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0 || coord.z >= 1.0)
        return 1.0;
    float bias = uShadowTexel * (1.0 + 2.0 * (1.0 - max(dot(normal, uToLight), 0.0)));
    coord.z -= bias;
    float d = uShadowTexel * 1.2;
    float sum = texture(uShadowMap, coord + vec3(-d, -d, 0.0));
    sum += texture(uShadowMap, coord + vec3(d, -d, 0.0));
    sum += texture(uShadowMap, coord + vec3(-d, d, 0.0));
    sum += texture(uShadowMap, coord + vec3(d, d, 0.0));
    return sum * 0.25;
}

void main() {
    vec3 normal = normalize(vNormal);
    vec3 base = toLinear(vColour.rgb);
    float facing = max(dot(normal, uToLight), 0.0);
    float visible = facing > 0.0 ? lightVisibility(normal) : 0.0;
    // Sky above, warm bounce from the floor below: keeps the shadow side colourful.
    vec3 ambient = mix(uGroundColour, uSkyColour, normal.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + uKeyColour * facing * visible);
    // A faint rim brightens silhouettes so characters stand out from the floor.
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float rim = pow(1.0 - max(dot(normal, toEye), 0.0), 3.0);
    lit += base * rim * 0.35 + vec3(rim * 0.04);
    fragColour = vec4(toDisplay(lit) * vColour.a, vColour.a);  // premultiplied
}
)"};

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

const ShaderSource kSpriteShader{"sprite", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aParams;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColour = aColour;
    vParams = aParams;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)",
                                 R"(
in vec2 vUv;
in vec4 vColour;
in vec4 vParams;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
// vParams.x picks the kind: 0 rounded rectangle, 1 picture, 2 distance-field text.
// The output is premultiplied by alpha, which keeps the edges of scaled pictures clean.
void main() {
    if (vParams.x < 0.5) {
        // vUv: pixels from the centre; vParams.yz: half size; vParams.w: corner radius.
        vec2 q = abs(vUv) - vParams.yz + vParams.w;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.w;
        float alpha = vColour.a * clamp(0.5 - d, 0.0, 1.0);
        fragColour = vec4(vColour.rgb * alpha, alpha);
    } else if (vParams.x < 1.5) {
        vec4 texel = texture(uTexture, vUv);  // premultiplied on upload
        fragColour = vec4(texel.rgb * vColour.rgb * vColour.a, texel.a * vColour.a);
    } else {
        // vParams.y: the distance taken as the edge (lower draws a fatter outline).
        float distance = texture(uTexture, vUv).r;
        float width = max(fwidth(distance), 0.001) * 0.7;
        float alpha = vColour.a * smoothstep(vParams.y - width, vParams.y + width, distance);
        fragColour = vec4(vColour.rgb * alpha, alpha);
    }
}
)"};

std::array<ShaderSource, 3> allShaders() { return {kLitShader, kShadowShader, kSpriteShader}; }

}  // namespace engine::render
