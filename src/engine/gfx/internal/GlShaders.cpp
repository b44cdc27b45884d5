#include "engine/gfx/internal/GlShaders.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/gfx/internal/GlFilterShaders.h"

namespace {

// Vertex attributes: 0 position, 1 normal, 2 uv, 3 colour.
constexpr std::string_view meshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec4 textureTransform;
out vec2 vUv;
out vec4 vColor;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  vUv = aUv * textureTransform.zw + textureTransform.xy;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// A mesh bent by a travelling sine wave: sideways for a vertical wave, up and down for a horizontal one. The side named
// by `_StaticSide` (0 none, 1 top, 2 right, 3 bottom, 4 left, over the uvs) holds still and the far side swings most,
// so a liquid can hang from a rim or stand in a basin.
constexpr std::string_view wavyVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform float _WaveDirection;
uniform float _StaticSide;
uniform float _WaveFrequency;
uniform float _WaveForce;
uniform float _WaveSpeed;
uniform float time;
out vec2 vUv;
out vec4 vColor;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  float side = floor(_StaticSide + 0.5);
  float freedom = 1.0;
  if (side == 1.0) freedom = 1.0 - aUv.y;
  if (side == 2.0) freedom = 1.0 - aUv.x;
  if (side == 3.0) freedom = aUv.y;
  if (side == 4.0) freedom = aUv.x;
  bool vertical = _WaveDirection < 0.5;
  float along = vertical ? aUv.y : aUv.x;
  float wave = sin(along * _WaveFrequency - time * _WaveSpeed * 6.2831853) * _WaveForce * freedom;
  vec3 position = aPosition + (vertical ? vec3(wave, 0.0, 0.0) : vec3(0.0, wave, 0.0));
  vec4 world = uModel * vec4(position, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

constexpr std::string_view wavy = R"(uniform sampler2D _MainTex;
uniform vec4 color;
void main() {
  fragColor = texture(_MainTex, vUv) * color * vColor;
}
)";

// One triangle that covers the view, its uvs 0..1 over the visible part.
constexpr std::string_view fullViewVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view fragmentHead = R"(#version 300 es
precision mediump float;
in vec2 vUv;
out vec4 fragColor;
)";

constexpr std::string_view meshInputs = R"(in vec4 vColor;
in vec3 vNormal;
in vec3 vWorld;
)";

constexpr std::string_view textured = R"(uniform sampler2D mainTexture;
uniform vec4 color;
void main() {
  fragColor = texture(mainTexture, vUv) * color * vColor;
}
)";

// The light is worked out at the vertices and blended across each triangle: at every pixel it cost a software
// renderer five times the picture itself, for a fall-off that hardly curves across a block.
constexpr std::string_view litVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec4 textureTransform;
uniform int uLightKind;
uniform vec3 uLightDirection;
uniform vec3 uLightPosition;
uniform float uLightRange;
uniform vec3 uLight;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vColor;
out vec3 vLit;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(mat3(uModel) * aNormal);
  vec3 toLight = -uLightDirection;
  float reach = 1.0;
  if (uLightKind == 2) {
    vec3 offset = uLightPosition - world.xyz;
    float distance = length(offset);
    toLight = offset / max(distance, 1e-4);
    reach = clamp(1.0 - distance / uLightRange, 0.0, 1.0);
    reach *= reach;
  }
  float diffuse = uLightKind == 0 ? 0.0 : max(dot(normal, toLight), 0.0) * reach;
  vLit = uAmbient + uLight * diffuse;
  vUv = aUv * textureTransform.zw + textureTransform.xy;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// A solid shaded as if lit from the viewer and by nothing else: a face turned to the camera, which looks along +z,
// shows its texture's own colours, and a face turned aside darkens down to `SIDE`. The scene's light leaves it alone,
// so a picture built into a solid looks as it does flat on a menu.
constexpr std::string_view shadedVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec4 textureTransform;
out vec2 vUv;
out vec4 vColor;
out vec3 vLit;
const float SIDE = 0.6;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(mat3(uModel) * aNormal);
  float facing = max(-normal.z, 0.0);
  vLit = vec3(mix(SIDE, 1.0, facing));
  vUv = aUv * textureTransform.zw + textureTransform.xy;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

constexpr std::string_view lit = R"(in vec4 vColor;
in vec3 vLit;
uniform sampler2D mainTexture;
uniform vec4 color;
void main() {
  vec4 base = texture(mainTexture, vUv) * color * vColor;
  fragColor = vec4(base.rgb * vLit, base.a);
}
)";

// A lit or shaded mesh that also shines in a colour of its own, as a glowing pickaxe does.
constexpr std::string_view litGlow = R"(in vec4 vColor;
in vec3 vLit;
uniform sampler2D mainTexture;
uniform vec4 color;
uniform vec4 _MKGlowTexColor;
uniform float _MKGlowTexStrength;
void main() {
  vec4 base = texture(mainTexture, vUv) * color * vColor;
  vec3 glow = base.rgb * _MKGlowTexColor.rgb * _MKGlowTexStrength;
  fragColor = vec4(base.rgb * vLit + glow, base.a);
}
)";

// `textured` over a white texture, without reading it: a plain quad costs a software renderer half as much so.
constexpr std::string_view plain = R"(uniform vec4 color;
void main() {
  fragColor = color * vColor;
}
)";

constexpr std::string_view glow = R"(uniform sampler2D mainTexture;
uniform vec4 _MKGlowTexColor;
uniform float _MKGlowTexStrength;
void main() {
  float shine = texture(mainTexture, vUv).a * vColor.a * _MKGlowTexStrength;
  fragColor = vec4(_MKGlowTexColor.rgb, clamp(shine, 0.0, 1.0));
}
)";

constexpr std::string_view line = R"(uniform vec4 color;
void main() {
  fragColor = vColor * color;
}
)";

constexpr std::string_view colorGrade = R"(uniform sampler2D source;
uniform float brightness;
uniform float contrast;
uniform float saturation;
uniform vec4 color;
void main() {
  vec4 image = texture(source, vUv);
  vec3 rgb = (image.rgb * brightness - 0.5) * contrast + 0.5;
  float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
  rgb = mix(vec3(grey), rgb, saturation) * color.rgb;
  fragColor = vec4(clamp(rgb, 0.0, 1.0), image.a);
}
)";

// Full strength inside `radius` of the centre (1 reaching a corner), fading to `color` over `softness`.
constexpr std::string_view vignette = R"(uniform sampler2D source;
uniform float intensity;
uniform float radius;
uniform float softness;
uniform vec4 color;
void main() {
  vec4 image = texture(source, vUv);
  float distance = length(vUv - 0.5) * 1.41421356;
  float edge = smoothstep(radius, radius + max(softness, 1e-4), distance) * intensity;
  fragColor = vec4(mix(image.rgb, color.rgb, edge), image.a);
}
)";

// The grey spreads down from the top as `rampOffset` goes from 1 to 0.
constexpr std::string_view grayscale = R"(uniform sampler2D source;
uniform float amount;
uniform float rampOffset;
void main() {
  vec4 image = texture(source, vUv);
  float grey = dot(image.rgb, vec3(0.299, 0.587, 0.114));
  float weight = amount * clamp((vUv.y - rampOffset) * 10.0 + 1.0, 0.0, 1.0);
  fragColor = vec4(mix(image.rgb, vec3(grey), weight), image.a);
}
)";

ShaderSource MeshShader(std::string_view body) {
  return {std::string(meshVertex), std::string(fragmentHead) + std::string(meshInputs) + std::string(body)};
}

ShaderSource FilterShader(std::string_view body) {
  return {std::string(fullViewVertex), std::string(fragmentHead) + std::string(body)};
}

/// The shaders whose fragment stage is `textured`.
constexpr std::string_view texturedShaders[] = {"Unlit", "Unlit/Transparent", "Sprite", "Particles/Alpha",
                                                "Particles/Additive"};
constexpr std::string_view plainSuffix = " without texture";

}  // namespace

ShaderSource SourceOf(std::string_view shader) {
  if (shader.ends_with(plainSuffix)) {
    const std::string_view base = shader.substr(0, shader.size() - plainSuffix.size());
    if (!PlainSourceName(base).empty()) return MeshShader(plain);
  }
  static const std::vector<std::pair<std::string_view, ShaderSource>> sources = {
      {"Unlit", MeshShader(textured)},
      {"Unlit/Transparent", MeshShader(textured)},
      {"Lit", {std::string(litVertex), std::string(fragmentHead) + std::string(lit)}},
      {"Lit/Glow", {std::string(litVertex), std::string(fragmentHead) + std::string(litGlow)}},
      {"Shaded/Glow", {std::string(shadedVertex), std::string(fragmentHead) + std::string(litGlow)}},
      {"Glow", MeshShader(glow)},
      {"Sprite", MeshShader(textured)},
      {"Particles/Alpha", MeshShader(textured)},
      {"Particles/Additive", MeshShader(textured)},
      {"Line", MeshShader(line)},
      {"Custom/WavySprite",
       {std::string(wavyVertex), std::string(fragmentHead) + std::string(meshInputs) + std::string(wavy)}},
      {"Filter/ColorGrade", FilterShader(colorGrade)},
      {"Filter/Vignette", FilterShader(vignette)},
      {"Filter/Grayscale", FilterShader(grayscale)},
  };
  for (const auto& [name, source] : sources) {
    if (name == shader) return source;
  }
  if (const std::string body = FilterFragmentOf(shader); !body.empty()) return FilterShader(body);
  throw std::invalid_argument("no source for shader \"" + std::string(shader) + "\"");
}

ShaderSource CopySource() {
  // Two triangles over the viewport, whose uvs cross `area` of the source at one texel a pixel. A picture sampled at
  // its texels' centres so, with nothing else in the shader, is what the software renderer copies fastest.
  constexpr std::string_view vertex = R"(#version 300 es
uniform highp vec4 area;
out highp vec2 vUv;
void main() {
  int corner = gl_VertexID;
  vec2 at = vec2(float(corner == 1 || corner == 4 || corner == 5), float(corner == 2 || corner == 3 || corner == 5));
  vUv = area.xy + at * area.zw;
  gl_Position = vec4(at * 2.0 - 1.0, 0.0, 1.0);
}
)";
  constexpr std::string_view fragment = R"(#version 300 es
precision highp float;
uniform highp sampler2D source;
in highp vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(source, vUv); }
)";
  return {std::string(vertex), std::string(fragment)};
}

// The kept wall's colours and depths read at the pixel being drawn, for the two ways of putting the wall back.
constexpr std::string_view keptWallHead = R"(#version 300 es
precision highp float;
uniform highp sampler2D colors;
uniform highp sampler2D depths;
out vec4 fragColor;
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
)";

ShaderSource PictureSource() {
  constexpr std::string_view body = R"(  float depth = texelFetch(depths, at, 0).r;
  if (depth >= 1.0) discard;
  fragColor = texelFetch(colors, at, 0);
  gl_FragDepth = depth;
}
)";
  return {std::string(fullViewVertex), std::string(keptWallHead) + std::string(body)};
}

ShaderSource CopyWithDepthsSource() {
  constexpr std::string_view body = R"(  fragColor = texelFetch(colors, at, 0);
  gl_FragDepth = texelFetch(depths, at, 0).r;
}
)";
  return {std::string(fullViewVertex), std::string(keptWallHead) + std::string(body)};
}

std::string PlainSourceName(std::string_view shader) {
  for (const std::string_view textured : texturedShaders) {
    if (shader == textured) return std::string(shader) + std::string(plainSuffix);
  }
  return {};
}
