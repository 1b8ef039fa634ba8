#include "engine/render/GLShaders.h"

#include <string>

namespace engine {
namespace {

// Meshes, instanced: each instance brings its model matrix, the inverse transpose of its linear
// part for the normals, and its material's colour and emission.
constexpr const char* MESH_INPUTS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
uniform mat4 uViewProjection;
)";

// One sun and an ambient term, a soft highlight and a faint rim that keeps shapes readable
// against the sky. uLit = 0 gives the flat colour. The powers are multiplied out: a rasteriser on
// the CPU works pow() out from a logarithm and an exponential, per vertex or pixel.
constexpr const char* MESH_LIGHT = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uLit;
vec3 Light(vec3 n, vec3 world, vec3 color) {
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uCameraPosition - world);
    float diffuse = max(dot(n, toLight), 0.0);
    float h = max(dot(n, normalize(toLight + toEye)), 0.0);
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    float specular = h * h * 0.2;
    float facing = 1.0 - max(dot(n, toEye), 0.0);
    float rim = facing * facing * facing * 0.1;
    vec3 lit = color * (uAmbient + uLightColor * diffuse) + uLightColor * specular + vec3(rim);
    return mix(color, lit, uLit);
}
)";

const std::string MESH_VERTEX_SOURCE = std::string(MESH_INPUTS) + R"(
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = aColor * iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProjection * world;
}
)";

const std::string MESH_FRAGMENT_SOURCE = std::string(MESH_LIGHT) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
out vec4 oColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    oColor = vec4(Light(n, vWorld, vColor.rgb) + vEmission, vColor.a);
}
)";

const std::string VERTEX_LIT_MESH_VERTEX_SOURCE = std::string(MESH_INPUTS) + MESH_LIGHT + R"(
out vec4 vColor;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec4 color = aColor * iColor;
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vColor = vec4(Light(n, world.xyz, color.rgb) + iEmission.rgb, color.a);
    gl_Position = uViewProjection * world;
}
)";

}  // namespace

const char* const GLShaders::MESH_VERTEX = MESH_VERTEX_SOURCE.c_str();
const char* const GLShaders::MESH_FRAGMENT = MESH_FRAGMENT_SOURCE.c_str();
const char* const GLShaders::VERTEX_LIT_MESH_VERTEX = VERTEX_LIT_MESH_VERTEX_SOURCE.c_str();
const char* const GLShaders::VERTEX_LIT_MESH_FRAGMENT = R"(
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// Two triangles over the whole viewport: the corners come from the vertex index (a strip).
const char* const GLShaders::UPSCALE_VERTEX = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(gl_VertexID % 2, gl_VertexID / 2);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const GLShaders::UPSCALE_FRAGMENT = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 oColor;
void main() { oColor = texture(uPicture, vUv); }
)";

// One triangle over the whole viewport, on the far plane; the colour follows the height of the
// view direction.
const char* const GLShaders::SKY_VERTEX = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const GLShaders::SKY_FRAGMENT = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 oColor;
void main() {
    float y = normalize(vDirection).y;
    vec3 colour = y >= 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 0.6, y))
                           : mix(uHorizon, uBottom, smoothstep(0.0, 0.3, -y));
    oColor = vec4(colour, 1.0);
}
)";

// Blob shadows and particles: a soft round quad per instance, spanned by two axes (the ground's
// x and z for shadows, the camera's right and up for particles), fading out from uSoftStart of
// its radius to its edge.
const char* const GLShaders::QUAD_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentre;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uAxisA;
uniform vec3 uAxisB;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = iColor;
    vec3 world = iCentre.xyz + (uAxisA * aCorner.x + uAxisB * aCorner.y) * iCentre.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const GLShaders::QUAD_FRAGMENT = R"(
in vec2 vCorner;
in vec4 vColor;
uniform float uSoftStart;
out vec4 oColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(uSoftStart, 1.0, length(vCorner)));
    if (a <= 0.002) discard;
    oColor = vec4(vColor.rgb, a);
}
)";

// Glyphs from their distance fields: the edge is smoothed over one pixel of the screen whatever
// the size drawn, and an outline fades in from uOutlineFrom to uOutlineTo (field values outside
// the edge) beneath the fill.
const char* const GLShaders::TEXT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const GLShaders::TEXT_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform float uEdge;
uniform float uOutlineFrom;
uniform float uOutlineTo;
uniform vec4 uOutlineColor;
out vec4 oColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float pixel = max(length(vec2(dFdx(d), dFdy(d))), 1e-4) * 0.7;
    float fill = smoothstep(uEdge - pixel, uEdge + pixel, d);
    float outline = uOutlineTo > uOutlineFrom ? uOutlineColor.a * smoothstep(uOutlineFrom, uOutlineTo, d) : 0.0;
    float alpha = fill + outline * (1.0 - fill);
    if (alpha * vColor.a <= 0.002) discard;
    vec3 rgb = mix(uOutlineColor.rgb, vColor.rgb, fill / alpha);
    oColor = vec4(rgb, alpha * vColor.a);
}
)";

// The UI: every quad says how it is drawn (UiFrame::ModeType in vStyle.x). Output is
// premultiplied, blended with (1, 1 - source alpha). Rounded rectangles come from their signed
// distance, smoothed over a pixel (or blurred over vStyle.y pixels); pictures are premultiplied in
// their atlas; glyphs come from their distance fields, edge and outline smoothed over a pixel of
// the screen. A radial fill (vStyle.z below 1) shows only the part clockwise from straight up.
const char* const GLShaders::UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aColor2;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aStyle;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec4 vColor;
flat out vec4 vColor2;
flat out vec4 vShape;
flat out vec4 vStyle;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vColor2 = aColor2;
    vShape = aShape;
    vStyle = aStyle;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Each way of drawing a UI quad on its own. The general program picks one per quad; a program
// built with UI_SHADE defined as a UiFrame::ShadeType has only that one (a rasteriser on the CPU
// runs every branch a program has on every pixel, so there each run of quads gets its own).
const char* const GLShaders::UI_FRAGMENT = R"(
in vec2 vUv;
in vec2 vLocal;
flat in vec4 vColor;
flat in vec4 vColor2;
flat in vec4 vShape;
flat in vec4 vStyle;
uniform sampler2D uPictures;
uniform sampler2D uGlyphs;
out vec4 oColor;
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
vec4 Rect(vec4 fill, vec4 rim) {
    float d = RoundedBox(vLocal, vShape.xy, vShape.z);
    float outer = clamp(0.5 - d, 0.0, 1.0);
    float inner = vShape.w > 0.0 ? clamp(0.5 - d - vShape.w, 0.0, 1.0) : outer;
    return fill * inner + rim * (outer - inner);
}
vec4 SoftRect(vec4 fill) {
    float softness = vStyle.y;
    return fill * (1.0 - smoothstep(-softness, softness, RoundedBox(vLocal, vShape.xy, vShape.z)));
}
vec4 Picture(vec4 fill) { return texture(uPictures, vUv) * fill; }
vec4 Silhouette(vec4 fill) { return fill * texture(uPictures, vUv, log2(1.0 + vStyle.y)).a; }
vec4 Glyph(vec4 fill, vec4 rim) {
    float d = texture(uGlyphs, vUv).r;
    float pixel = max(length(vec2(dFdx(d), dFdy(d))), 1e-4) * 0.7 + vStyle.y;
    float body = smoothstep(vShape.x - pixel, vShape.x + pixel, d);
    float outline = vShape.y < vShape.x ? smoothstep(vShape.y - pixel, vShape.y + pixel, d) : body;
    return fill * body + rim * max(outline - body, 0.0);
}
void main() {
    vec4 fill = vec4(vColor.rgb * vColor.a, vColor.a);
    vec4 rim = vec4(vColor2.rgb * vColor2.a, vColor2.a);
    vec4 result;
#if UI_SHADE == 0
    result = Rect(fill, rim);
#elif UI_SHADE == 1
    result = SoftRect(fill);
#elif UI_SHADE == 2 || UI_SHADE == 3
    result = Picture(fill);
#elif UI_SHADE == 4
    result = Silhouette(fill);
#elif UI_SHADE == 5
    result = Glyph(fill, rim);
#else
    int mode = int(vStyle.x + 0.5);
    if (mode == 0) {
        result = vStyle.y > 0.0 ? SoftRect(fill) : Rect(fill, rim);
    } else if (mode == 1) {
        result = Picture(fill);
    } else if (mode == 2) {
        result = Silhouette(fill);
    } else {
        result = Glyph(fill, rim);
    }
    if (vStyle.z < 1.0) {
        float turn = atan(vLocal.x, vLocal.y) / 6.2831853;
        if (turn < 0.0) turn += 1.0;
        if (turn > vStyle.z) discard;
    }
#endif
    if (result.a <= 0.002) discard;
    oColor = result;
}
)";

}  // namespace engine
