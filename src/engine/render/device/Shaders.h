#pragma once

/// GLSL ES 3 sources. Each is compiled in variants, chosen by `#define`, because a software rasteriser pays for both
/// sides of a branch. All of them write premultiplied alpha. A variant declares only the samplers that it reads: the
/// driver compiles a program again for each kind of texture bound to a sampler it declares.
namespace Engine::Shaders {

inline constexpr const char* fullScreenVertex = R"(
out vec2 uv;
void main() {
  uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  gl_Position = vec4(uv * 2.0 - 1.0, 1.0, 1.0);
})";

inline constexpr const char* skyFragment = R"(
uniform vec4 top, bottom;
in vec2 uv;
out vec4 result;
void main() {
  vec4 color = mix(bottom, top, uv.y);
  result = vec4(color.rgb * color.a, color.a);
})";

/// Smooths stair steps by blurring along edges. In software this costs a third of what multisampling does.
inline constexpr const char* smoothEdgesFragment = R"(
uniform sampler2D picture;
uniform vec2 texel;
in vec2 uv;
out vec4 result;
float Brightness(ivec2 offset) {
  return dot(texelFetch(picture, clamp(ivec2(gl_FragCoord.xy) + offset, ivec2(0), textureSize(picture, 0) - 1), 0),
             vec4(0.3, 0.55, 0.15, 0.5));
}
void main() {
  float rising = Brightness(ivec2(1, 1)) - Brightness(ivec2(-1, -1));
  float falling = Brightness(ivec2(-1, 1)) - Brightness(ivec2(1, -1));
  vec2 across = vec2(rising - falling, rising + falling);
  vec2 along = vec2(across.y, -across.x) / (length(across) + 0.04);
  vec2 offset = (along * 0.75 + along.yx * vec2(0.2, -0.2)) * texel;
  result = 0.5 * (texture(picture, uv + offset) + texture(picture, uv - offset));
})";

inline constexpr const char* meshVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 uvGlowGloss;
uniform mat4 toClip;
uniform mat3 normalToView;
uniform vec4 tint, uvRect;
uniform float glow;
out vec4 albedo;
out vec3 viewNormal;
out vec2 finish;
#ifdef PICTURE
out vec2 uv;
#endif
void main() {
  gl_Position = toClip * vec4(position, 1.0);
  albedo = color * tint;
  viewNormal = normalize(normalToView * normal);
  finish = vec2(max(uvGlowGloss.z, glow), uvGlowGloss.w);
#ifdef PICTURE
  uv = uvRect.xy + uvGlowGloss.xy * uvRect.zw;
#endif
})";

inline constexpr const char* meshFragment = R"(
uniform vec3 toLight, halfway, lightColor, shadeColor;
in vec4 albedo;
in vec3 viewNormal;
in vec2 finish;
#ifdef PICTURE
uniform sampler2D picture;
in vec2 uv;
#endif
out vec4 result;
float Step(float from, float to, float x) { return clamp((x - from) * (1.0 / (to - from)), 0.0, 1.0); }
void main() {
  vec3 base = albedo.rgb;
#ifdef PICTURE
  vec4 painted = texture(picture, uv);
  base = base * (1.0 - painted.a) + painted.rgb;
#endif
  vec3 n = normalize(viewNormal);
  float facing = dot(n, toLight);
  float lit = 0.3 * smoothstep(0.0, 0.3, facing) + 0.7 * Step(-0.3, 1.0, facing);
  // Shade leans towards the surface's own hue, which keeps it from turning grey.
  vec3 color = base * mix(shadeColor * (0.8 + 0.2 * base), lightColor, lit);
  float rim = Step(-0.45, 0.0, n.z);
  float shine = Step(0.955, 0.985, dot(n, halfway));
  color += (lightColor - color) * (rim * rim * 0.26 + shine * finish.y);
  result = vec4(mix(color, base, finish.x) * albedo.a, albedo.a);
})";

/// A vertex's position and where its picture lies come side by side, and are read as one: the driver compiles less for
/// fewer inputs.
inline constexpr const char* flatVertex = R"(
layout(location = 0) in vec4 positionUv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 edgeSoftnessZ;
uniform mat4 toClip, toMask;
out vec4 tint;
out vec2 uv;
#if defined(DISTANCE_FIELD) || defined(ANY_FILL)
out vec2 edge;
#endif
#ifdef MASK
out vec2 unit;
#endif
void main() {
  gl_Position = toClip * vec4(positionUv.xy, edgeSoftnessZ.z, 1.0);
  tint = vec4(color.rgb * color.a, color.a);
  uv = positionUv.zw;
#if defined(DISTANCE_FIELD) || defined(ANY_FILL)
  edge = edgeSoftnessZ.xy;
#endif
#ifdef MASK
  unit = (toMask * vec4(positionUv.xy, 0.0, 1.0)).xy;
#endif
})";

/// `ANY_FILL` fills in each of the ways the others do, chosen by `filling`, at the cost of all of them for every pixel:
/// one program, compiled once for each kind of texture that it reads on a unit, that draws a first picture quickly.
inline constexpr const char* flatFragment = R"(
in vec4 tint;
in vec2 uv;
#ifdef ANY_FILL
// 0 as a picture of one colour, 1 a picture, 2 coverage and 3 a distance field, the last two read from `lettering`.
uniform int filling;
uniform vec4 plain;
uniform sampler2D picture, lettering;
uniform vec2 valuesPerUv;
in vec2 edge;
#endif
#if defined(PICTURE) || defined(COVERAGE) || defined(DISTANCE_FIELD)
uniform sampler2D picture;
#endif
#ifdef DISTANCE_FIELD
uniform vec2 valuesPerUv;
in vec2 edge;
#endif
#if !defined(PICTURE) && !defined(COVERAGE) && !defined(DISTANCE_FIELD) && !defined(ANY_FILL)
// What a picture of one colour would give.
uniform vec4 plain;
#endif
#ifdef MASK
uniform sampler2D mask;
uniform vec4 maskRect, maskBorder, maskUvBorder;
in vec2 unit;
#endif
out vec4 result;
void main() {
  result = tint;
#ifdef ANY_FILL
  if (filling == 0) {
    result *= plain;
  } else if (filling == 1) {
    result *= texture(picture, uv);
  } else if (filling == 2) {
    result *= texture(lettering, uv).r;
  } else {
    float blur = length(dFdx(uv) * valuesPerUv) + edge.y;
    result *= clamp((texture(lettering, uv).r - edge.x) / blur + 0.5, 0.0, 1.0);
  }
#elif !defined(PICTURE) && !defined(COVERAGE) && !defined(DISTANCE_FIELD)
  result *= plain;
#endif
#ifdef PICTURE
  result *= texture(picture, uv);
#endif
#ifdef COVERAGE
  result *= texture(picture, uv).r;
#endif
#ifdef DISTANCE_FIELD
  float blur = length(dFdx(uv) * valuesPerUv) + edge.y;
  result *= clamp((texture(picture, uv).r - edge.x) / blur + 0.5, 0.0, 1.0);
#endif
#ifdef MASK
  vec2 low = clamp(unit / max(maskBorder.xy, 1e-5), 0.0, 1.0);
  vec2 middle = clamp((unit - maskBorder.xy) / max(1.0 - maskBorder.xy - maskBorder.zw, 1e-5), 0.0, 1.0);
  vec2 high = clamp((unit - 1.0 + maskBorder.zw) / max(maskBorder.zw, 1e-5), 0.0, 1.0);
  vec2 at = low * maskUvBorder.xy + middle * (1.0 - maskUvBorder.xy - maskUvBorder.zw) + high * maskUvBorder.zw;
  vec2 inside = step(0.0, unit) * step(unit, vec2(1.0));
  result *= texture(mask, maskRect.xy + at * maskRect.zw).a * inside.x * inside.y;
#endif
})";

} // namespace Engine::Shaders
