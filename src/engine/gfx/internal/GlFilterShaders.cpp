#include "engine/gfx/internal/GlFilterShaders.h"

#include <utility>

namespace {

// Shared by the filters: a hash of a cell to 0..1, the grey of a colour, and a uv folded back into the view so that a
// distortion reaching past an edge shows the picture mirrored there rather than its edge smeared. Noise needs full
// precision: at medium precision the hash falls into stripes.
constexpr std::string_view helpers = R"(precision highp float;
uniform sampler2D source;
uniform float time;
float Hash(vec2 cell) {
  vec3 p = fract(vec3(cell.xyx) * 0.1031);
  p += dot(p, p.yzx + 33.33);
  return fract((p.x + p.y) * p.z);
}
float Grey(vec3 rgb) { return dot(rgb, vec3(0.299, 0.587, 0.114)); }
vec2 Mirror(vec2 uv) { return 1.0 - abs(1.0 - mod(abs(uv), 2.0)); }
)";

// Bands of the picture jump sideways and the colour channels slip apart, in bursts.
constexpr std::string_view glitch = R"(uniform float intensity;
void main() {
  float beat = floor(time * 12.0);
  float burst = 0.35 + 0.65 * step(0.55, Hash(vec2(beat, 3.0)));
  float band = floor(vUv.y * (8.0 + 24.0 * Hash(vec2(beat, 7.0))));
  float jump = (Hash(vec2(band, beat)) - 0.5) * 0.16 * burst * step(0.6, Hash(vec2(band * 1.7, beat)));
  float split = (0.004 + 0.012 * burst) * intensity;
  vec2 uv = vec2(vUv.x + jump * intensity, vUv.y);
  vec3 rgb = vec3(texture(source, uv + vec2(split, 0.0)).r, texture(source, uv).g,
                  texture(source, uv - vec2(split, 0.0)).b);
  float line = step(0.985, Hash(vec2(floor(vUv.y * 240.0), beat))) * burst * intensity;
  fragColor = vec4(mix(rgb, vec3(1.0) - rgb, line), 1.0);
}
)";

// Pencil strokes on paper: the picture's edges become graphite lines, its shading light hatching, on a grainy sheet.
constexpr std::string_view paper = R"(uniform vec4 paperColor;
uniform vec4 inkColor;
uniform float strength;
void main() {
  vec2 texel = 1.0 / vec2(textureSize(source, 0));
  float l = Grey(texture(source, vUv - vec2(texel.x, 0.0)).rgb);
  float r = Grey(texture(source, vUv + vec2(texel.x, 0.0)).rgb);
  float d = Grey(texture(source, vUv - vec2(0.0, texel.y)).rgb);
  float u = Grey(texture(source, vUv + vec2(0.0, texel.y)).rgb);
  float edge = smoothstep(0.08, 0.3, length(vec2(r - l, u - d)));
  vec2 pixel = vUv / texel;
  float shade = 1.0 - Grey(texture(source, vUv).rgb);
  float hatch = step(0.5, fract((pixel.x + pixel.y) / 6.0)) * step(0.55, shade) * 0.35;
  float grain = (Hash(floor(pixel / 2.0)) - 0.5) * 0.06;
  vec3 sheet = paperColor.rgb + grain;
  vec3 drawn = mix(sheet, inkColor.rgb, clamp(edge + hatch, 0.0, 1.0));
  fragColor = vec4(mix(texture(source, vUv).rgb, drawn, strength), 1.0);
}
)";

// A badly tuned set: snow over the picture, scan lines, and a dark bar that rolls up the screen.
constexpr std::string_view tvStatic = R"(uniform float amount;
void main() {
  vec2 pixel = vUv * vec2(textureSize(source, 0));
  float snow = Hash(floor(pixel / 2.0) + floor(time * 30.0) * vec2(17.0, 31.0));
  float scan = 0.85 + 0.15 * step(0.5, fract(pixel.y / 4.0));
  float bar = 1.0 - 0.35 * smoothstep(0.0, 0.08, 0.08 - abs(fract(vUv.y - time * 0.4) - 0.5));
  vec3 image = texture(source, vUv + vec2((snow - 0.5) * 0.01 * amount, 0.0)).rgb;
  fragColor = vec4(mix(image, vec3(snow), amount) * scan * bar, 1.0);
}
)";

// Old film: warm grain, a flickering exposure, scratches that run down the frame and darkened corners.
constexpr std::string_view filmNoise = R"(uniform float amount;
void main() {
  vec2 pixel = vUv * vec2(textureSize(source, 0));
  float frame = floor(time * 24.0);
  vec3 image = texture(source, vUv).rgb;
  vec3 sepia = vec3(Grey(image)) * vec3(1.07, 0.95, 0.78);
  float grain = (Hash(floor(pixel / 1.5) + frame) - 0.5) * 0.22;
  float flicker = 0.92 + 0.08 * Hash(vec2(frame, 1.0));
  float column = Hash(vec2(frame, 5.0));
  float scratch = step(abs(vUv.x - column), 0.0015) * step(0.6, Hash(vec2(frame, 9.0)));
  float corner = 1.0 - 0.55 * dot(vUv - 0.5, vUv - 0.5) * 2.5;
  vec3 film = (sepia + grain) * flicker * corner + scratch * 0.5;
  fragColor = vec4(mix(image, clamp(film, 0.0, 1.0), amount), 1.0);
}
)";

// Sight beyond the eyes: the world dims to a cold grey and every outline burns with a pulsing aura.
constexpr std::string_view auraVision = R"(uniform vec4 auraColor;
uniform float amount;
void main() {
  vec2 texel = 1.0 / vec2(textureSize(source, 0));
  vec3 image = texture(source, vUv).rgb;
  float glow = 0.0;
  for (int ring = 1; ring <= 3; ++ring) {
    vec2 reach = texel * float(ring * 2);
    float l = Grey(texture(source, vUv - vec2(reach.x, 0.0)).rgb);
    float r = Grey(texture(source, vUv + vec2(reach.x, 0.0)).rgb);
    float d = Grey(texture(source, vUv - vec2(0.0, reach.y)).rgb);
    float u = Grey(texture(source, vUv + vec2(0.0, reach.y)).rgb);
    glow += length(vec2(r - l, u - d)) / float(ring);
  }
  float pulse = 0.75 + 0.25 * sin(time * 4.0);
  vec3 dim = vec3(Grey(image)) * vec3(0.35, 0.4, 0.55);
  vec3 seen = dim + auraColor.rgb * clamp(glow * 2.5, 0.0, 1.0) * pulse;
  fragColor = vec4(mix(image, seen, amount), 1.0);
}
)";

// Cracked glass before the camera: shards round `impact` bend the picture each their own way, with bright seams
// between them and rays from the point of impact. At a `bigCrack` of 0 the picture passes unchanged.
constexpr std::string_view brokenGlass = R"(uniform float bigCrack;
uniform vec4 impact;
vec2 Seed(vec2 cell) { return vec2(Hash(cell), Hash(cell + 19.19)); }
void main() {
  vec2 size = vec2(textureSize(source, 0));
  vec2 p = (vUv - impact.xy) * vec2(size.x / size.y, 1.0) * 6.0;
  vec2 cell = floor(p);
  float nearest = 9.0, second = 9.0;
  vec2 owner = cell;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      vec2 around = cell + vec2(x, y);
      float d = length(around + Seed(around) - p);
      if (d < nearest) {
        second = nearest;
        nearest = d;
        owner = around;
      } else if (d < second) {
        second = d;
      }
    }
  }
  float seam = 1.0 - smoothstep(0.0, 0.06, second - nearest);
  float angle = atan(p.y, p.x);
  float ray = smoothstep(0.47, 0.5, abs(fract(angle * 1.4 + 0.3 * Hash(vec2(floor(angle * 1.4), 2.0))) - 0.5));
  ray *= 1.0 - smoothstep(0.3, 3.5, length(p));
  vec2 bend = (Seed(owner * 1.3) - 0.5) * 0.03 * bigCrack;
  vec3 image = texture(source, vUv + bend).rgb;
  float crack = clamp(max(seam, ray) * bigCrack, 0.0, 1.0);
  fragColor = vec4(mix(image, vec3(0.92, 0.96, 1.0), crack * 0.85), 1.0);
}
)";

// The picture is drawn in and twisted round `center`, harder the nearer it lies; `strength` 0 leaves it as it is.
constexpr std::string_view suction = R"(uniform float strength;
uniform vec4 center;
void main() {
  vec2 size = vec2(textureSize(source, 0));
  vec2 aspect = vec2(size.x / size.y, 1.0);
  vec2 offset = (vUv - center.xy) * aspect;
  float distance = length(offset);
  float pull = strength * exp(-distance * 3.0);
  float turn = pull * 3.0;
  mat2 twist = mat2(cos(turn), sin(turn), -sin(turn), cos(turn));
  vec2 from = twist * offset * (1.0 + pull);
  vec3 image = texture(source, Mirror(center.xy + from / aspect)).rgb;
  fragColor = vec4(image * (1.0 - 0.5 * pull), 1.0);
}
)";

// A black disc of radius `size` (a fraction of the view's height) at `center`; light bends round it into a ring.
constexpr std::string_view blackHole = R"(uniform float size;
uniform vec4 center;
void main() {
  vec2 dimensions = vec2(textureSize(source, 0));
  vec2 aspect = vec2(dimensions.x / dimensions.y, 1.0);
  vec2 offset = (vUv - center.xy) * aspect;
  float distance = max(length(offset), 1e-4);
  float radius = max(size, 0.0);
  float bent = distance + radius * radius / distance * 1.5;
  vec2 from = center.xy + offset / distance * bent / aspect;
  vec3 image = texture(source, Mirror(from)).rgb;
  float ring = radius > 0.0 ? exp(-pow((distance - radius * 1.15) / (radius * 0.12 + 1e-4), 2.0)) : 0.0;
  image += vec3(1.0, 0.78, 0.55) * ring * 0.8;
  float inside = radius > 0.0 ? 1.0 - smoothstep(radius * 0.95, radius, distance) : 0.0;
  fragColor = vec4(mix(image, vec3(0.0), inside), 1.0);
}
)";

// One pass of the deep: a blur along `offsets` (x, y; a fiftieth of them is the spread in fractions of the view, soft
// enough that the wall stays readable), a slow ripple, and a fade of `_UnderwaterColorFade` toward `_DepthColor`. Run
// it across, then down.
constexpr std::string_view underwater = R"(uniform vec4 _DepthColor;
uniform float _UnderwaterColorFade;
uniform vec4 offsets;
void main() {
  vec2 ripple = vec2(sin(vUv.y * 18.0 + time * 1.7), cos(vUv.x * 14.0 + time * 1.3)) * 0.002;
  vec2 spread = offsets.xy * 0.02;
  vec3 sum = vec3(0.0);
  float weights = 0.0;
  for (int tap = -3; tap <= 3; ++tap) {
    float weight = 4.0 - abs(float(tap));
    sum += texture(source, vUv + ripple + spread * float(tap) / 3.0).rgb * weight;
    weights += weight;
  }
  vec3 image = sum / weights;
  fragColor = vec4(mix(image, _DepthColor.rgb, clamp(_UnderwaterColorFade, 0.0, 1.0)), 1.0);
}
)";

// From one camera's picture to another's: behind a slightly slanted edge that sweeps in from the left lies `other`.
constexpr std::string_view wipe = R"(uniform sampler2D other;
uniform float progress;
uniform vec4 edgeColor;
void main() {
  float edge = progress * 1.2 - 0.1 + (vUv.y - 0.5) * 0.12;
  vec3 image = mix(texture(source, vUv).rgb, texture(other, vUv).rgb, step(vUv.x, edge));
  float moving = step(0.001, progress) * step(progress, 0.999);
  float line = (1.0 - smoothstep(0.0, 0.01, abs(vUv.x - edge))) * moving * edgeColor.a;
  fragColor = vec4(mix(image, edgeColor.rgb, line), 1.0);
}
)";

// Ice over the lens, growing in from the rim (the corners first) as `_BlendAmount` rises; thicker crystals reach
// further in. The ice is `_BlendTex`, lit and bending the picture through the normals of `_BumpMap`.
constexpr std::string_view frost = R"(uniform sampler2D _BlendTex;
uniform sampler2D _BumpMap;
uniform float _BlendAmount;
uniform float _EdgeSharpness;
uniform float _SeeThroughness;
uniform float _Distortion;
void main() {
  vec4 ice = texture(_BlendTex, vUv);
  vec3 normal = texture(_BumpMap, vUv).rgb * 2.0 - 1.0;
  vec2 fromMiddle = abs(vUv - 0.5) * 2.0;
  float inward = 1.0 - pow(pow(fromMiddle.x, 4.0) + pow(fromMiddle.y, 4.0), 0.25);
  float front = _BlendAmount * 0.45 - inward + (ice.a - 0.5) * 0.7;
  float softness = 0.25 / max(_EdgeSharpness, 0.01);
  float cover = clamp(front / softness, 0.0, 1.0) * clamp(_BlendAmount * 8.0, 0.0, 1.0);
  vec3 seen = texture(source, Mirror(vUv - normal.xy * _Distortion * 0.3 * cover)).rgb;
  vec3 chilled = mix(seen, seen * 0.7 + vec3(0.12, 0.17, 0.22), cover);
  float glint = pow(max(dot(normalize(normal), normalize(vec3(-0.4, 0.5, 0.75))), 0.0), 12.0);
  vec3 iceLit = ice.rgb * (0.8 + 0.3 * normal.z) + glint * 0.45;
  float opacity = cover * (0.3 + 0.7 * ice.a) * (1.0 - clamp(_SeeThroughness, 0.0, 1.0));
  fragColor = vec4(mix(chilled, iceLit, opacity), 1.0);
}
)";

// Drops on the lens: each layer lays the normal map over the view at its own offset and scale, as wet as its
// intensity. Where it is wet the picture is bent through the drop and shaded by its slope.
constexpr std::string_view rain = R"(uniform sampler2D _NormalTex;
uniform sampler2D _OverlayTex;
uniform float _Pass;
uniform float _Distortion;
uniform float _Relief;
uniform float _Intensity1;
uniform float _Intensity2;
uniform float _Intensity3;
uniform float _Intensity4;
uniform vec4 _NormalOffsetScale1;
uniform vec4 _NormalOffsetScale2;
uniform vec4 _NormalOffsetScale3;
uniform vec4 _NormalOffsetScale4;
void main() {
  float intensities[4] = float[4](_Intensity1, _Intensity2, _Intensity3, _Intensity4);
  vec4 placements[4] = vec4[4](_NormalOffsetScale1, _NormalOffsetScale2, _NormalOffsetScale3, _NormalOffsetScale4);
  vec2 bend = vec2(0.0);
  float slope = 0.0;
  float wet = 0.0;
  for (int layer = 0; layer < 4; ++layer) {
    if (float(layer) > _Pass + 0.5) break;
    vec4 drop = texture(_NormalTex, vUv * placements[layer].zw + placements[layer].xy);
    vec2 tilt = drop.rg * 2.0 - 1.0;
    float here = drop.a * clamp(intensities[layer], 0.0, 1.0);
    bend += tilt * here;
    slope += (tilt.y - tilt.x * 0.3) * here;
    wet = max(wet, here);
  }
  vec3 image = texture(source, Mirror(vUv + bend * _Distortion * 0.1)).rgb;
  image *= 1.0 + slope * _Relief * 2.0;
  vec4 overlay = texture(_OverlayTex, vec2(0.5));
  image = mix(image, overlay.rgb, wet * 0.25 * overlay.a);
  fragColor = vec4(clamp(image, 0.0, 1.0), 1.0);
}
)";

// Big square pixels, each the colour of the picture at its middle, as if the view were drawn at `cells` pixels and
// blown up.
constexpr std::string_view pixelate = R"(uniform vec4 cells;
void main() {
  vec2 size = vec2(textureSize(source, 0));
  vec2 grid = cells.x < 1.0 || cells.y < 1.0 ? size : floor(cells.xy);
  vec2 middle = (floor(vUv * grid) + 0.5) / grid;
  fragColor = vec4(texelFetch(source, ivec2(min(middle * size, size - 1.0)), 0).rgb, 1.0);
}
)";

// The world through a fever: it wavers, and its colours run round the hues in bands that sweep across the view.
constexpr std::string_view psycho = R"(uniform float amount;
vec3 TurnHue(vec3 rgb, float turn) {
  const vec3 axis = vec3(0.57735027);
  float c = cos(turn), s = sin(turn);
  return rgb * c + cross(axis, rgb) * s + axis * dot(axis, rgb) * (1.0 - c);
}
void main() {
  vec2 waver = vec2(sin(vUv.y * 14.0 + time * 2.3), cos(vUv.x * 11.0 + time * 1.9)) * 0.012 * amount;
  vec3 plain = texture(source, vUv).rgb;
  vec3 image = texture(source, Mirror(vUv + waver)).rgb;
  float turn = time * 1.6 + (vUv.x + vUv.y) * 3.14159265 + Grey(image) * 4.0;
  vec3 wild = TurnHue(image, turn);
  wild = mix(vec3(Grey(wild)), wild, 1.8) * 1.1;
  fragColor = vec4(mix(plain, clamp(wild, 0.0, 1.0), amount), 1.0);
}
)";

// The picture inside itself: within a circle about `center` it shows again at a third of the size, and again within
// that, turning a little more with each ring and slowly falling inward.
constexpr std::string_view drost = R"(uniform float amount;
uniform vec4 center;
void main() {
  const float ratio = 3.0;
  vec2 size = vec2(textureSize(source, 0));
  vec2 aspect = vec2(size.x / size.y, 1.0);
  vec2 offset = (vUv - center.xy) * aspect;
  float outer = 0.5 * min(aspect.x, 1.0);
  float distance = max(length(offset), 1e-5);
  vec2 folded = offset / pow(ratio, fract(time * 0.12));
  float inner = max(length(folded), 1e-5);
  if (inner < outer) folded *= pow(ratio, ceil(log(outer / inner) / log(ratio)) - 1.0);
  float turn = log(distance / outer) * 0.45 + time * 0.2;
  mat2 spin = mat2(cos(turn), sin(turn), -sin(turn), cos(turn));
  vec2 from = center.xy + (distance < outer ? spin * folded : offset) / aspect;
  vec3 nested = texture(source, Mirror(from)).rgb;
  float seam = 1.0 - smoothstep(0.0, 0.012, abs(length(folded) - outer / ratio)) * step(distance, outer);
  fragColor = vec4(mix(texture(source, vUv).rgb, nested * (0.75 + 0.25 * seam), amount), 1.0);
}
)";

// A stream that lost frames: blocks freeze, some show a piece of the picture from elsewhere, colour bleeds sideways
// and the palette falls to a few steps.
constexpr std::string_view artefact = R"(uniform float amount;
void main() {
  vec2 size = vec2(textureSize(source, 0));
  float blockSize = max(floor(size.y / 60.0), 4.0);
  vec2 block = floor(vUv * size / blockSize);
  float beat = floor(time * 8.0);
  vec3 plain = texture(source, vUv).rgb;
  vec2 uv = vUv;
  if (Hash(block + beat * vec2(3.1, 7.7)) > 1.0 - 0.12 * amount) {
    uv += (vec2(Hash(block + 1.3 + beat), Hash(block + 4.1 + beat)) - 0.5) * 0.1;
  }
  vec2 blockMiddle = (block + 0.5) * blockSize / size;
  vec3 frozen = texture(source, Mirror(uv - vUv + blockMiddle)).rgb;
  vec3 image = texture(source, Mirror(uv)).rgb;
  image = mix(image, frozen, step(1.0 - 0.35 * amount, Hash(block * 1.7 + floor(time * 3.0))));
  float bleed = texture(source, Mirror(uv + vec2(blockSize * 1.5 / size.x, 0.0))).r;
  image.r = mix(image.r, bleed, 0.6 * amount);
  image = floor(image * 10.0 + 0.5) / 10.0;
  fragColor = vec4(mix(plain, image, amount), 1.0);
}
)";

}  // namespace

std::string FilterFragmentOf(std::string_view shader) {
  static const std::pair<std::string_view, std::string_view> bodies[] = {
      {"Filter/Glitch", glitch},       {"Filter/Paper", paper},           {"Filter/TVStatic", tvStatic},
      {"Filter/FilmNoise", filmNoise}, {"Filter/AuraVision", auraVision}, {"Filter/BrokenGlass", brokenGlass},
      {"Filter/Suction", suction},     {"Filter/BlackHole", blackHole},   {"Filter/Underwater", underwater},
      {"Filter/Wipe", wipe},           {"Filter/Frost", frost},           {"Filter/Rain", rain},
      {"Filter/Pixelate", pixelate},   {"Filter/Psycho", psycho},         {"Filter/Drost", drost},
      {"Filter/Artefact", artefact},
  };
  for (const auto& [name, body] : bodies) {
    if (name == shader) return std::string(helpers) + std::string(body);
  }
  return {};
}
