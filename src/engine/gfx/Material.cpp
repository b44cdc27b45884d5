/*
 * Holds the table of built-in shaders with their default property values, and the materials that
 * override those values by name. A material finds its shader once, in its constructor, and keeps a
 * plain pointer into the table, which is built on first use and not changed afterwards. Reads try
 * the material's own value first, then the shader's default, then a fixed fallback, while writes
 * touch the material alone and raise its revision. A slot shares a material until an instance is
 * asked for, and from then on holds a copy.
 */
#include "engine/gfx/Material.h"

#include <stdexcept>

namespace {

using namespace std::string_view_literals;

// No offset and a scale of 1. It has to be spelled out as a default because an unlisted vector
// reads as all zeros, and a scale of 0 would collapse the uvs to a single point.
const Vec4 identityTransform(0, 0, 1, 1);

// Builds the whole table in one go. The names are views of string literals, so they stay valid for
// as long as the program runs.
std::vector<ShaderInfo> MakeShaders() {
  const std::pair<std::string_view, MaterialValue> texture{"mainTexture"sv, TextureSource()};
  const std::pair<std::string_view, MaterialValue> tint{"color"sv, Color::White};
  const std::pair<std::string_view, MaterialValue> transform{"textureTransform"sv, identityTransform};
  const std::pair<std::string_view, MaterialValue> source{"source"sv, TextureSource()};
  // Seconds that a screen filter has been on; its component advances it.
  const std::pair<std::string_view, MaterialValue> time{"time"sv, 0.0f};
  // Each entry gives name, blend, whether it is a filter, and defaults. The type of a default
  // matters as much as its value: a number meant for GetFloat must be written as a float, such as
  // 3.0f, since a getter skips values of another type.
  return {
      {"Unlit", Blend::Opaque, false, {texture, tint, transform}},
      {"Unlit/Transparent", Blend::Alpha, false, {texture, tint, transform}},
      {"Lit", Blend::Opaque, false, {texture, tint, transform}},
      {"Lit/Glow",
       Blend::Opaque,
       false,
       {texture, tint, transform, {"_MKGlowTexColor"sv, Color::White}, {"_MKGlowTexStrength"sv, 0.0f}}},
      {"Shaded/Glow",
       Blend::Opaque,
       false,
       {texture, tint, transform, {"_MKGlowTexColor"sv, Color::White}, {"_MKGlowTexStrength"sv, 0.0f}}},
      {"Glow", Blend::Additive, false, {texture, {"_MKGlowTexColor"sv, Color::White}, {"_MKGlowTexStrength"sv, 0.0f}}},
      {"Sprite", Blend::Alpha, false, {texture, tint}},
      {"Particles/Alpha", Blend::Alpha, false, {texture, tint}},
      {"Particles/Additive", Blend::Additive, false, {texture, tint}},
      {"Line", Blend::Alpha, false, {tint}},
      {"Custom/WavySprite",
       Blend::Alpha,
       false,
       {{"_MainTex", TextureSource()},
        tint,
        {"_WaveDirection", 0.0f},
        {"_StaticSide", 3.0f},
        {"_WaveFrequency", 10.0f},
        {"_WaveForce", 0.03f},
        {"_WaveSpeed", 1.0f},
        time}},
      {"Filter/ColorGrade",
       Blend::Opaque,
       true,
       {source, {"brightness", 1.0f}, {"contrast", 1.0f}, {"saturation", 1.0f}, tint}},
      {"Filter/Vignette",
       Blend::Opaque,
       true,
       {source, {"intensity", 0.5f}, {"radius", 0.75f}, {"softness", 0.45f}, {"color", Color::Black}}},
      {"Filter/Grayscale", Blend::Opaque, true, {source, {"amount", 1.0f}, {"rampOffset", 0.0f}}},
      {"Filter/Glitch", Blend::Opaque, true, {source, time, {"intensity", 1.0f}}},
      {"Filter/Paper",
       Blend::Opaque,
       true,
       {source, time, {"paperColor", Color::Hex(0xf3ecdc)}, {"inkColor", Color::Hex(0x2b2a33)}, {"strength", 1.0f}}},
      {"Filter/TVStatic", Blend::Opaque, true, {source, time, {"amount", 0.6f}}},
      {"Filter/FilmNoise", Blend::Opaque, true, {source, time, {"amount", 1.0f}}},
      {"Filter/AuraVision", Blend::Opaque, true, {source, time, {"auraColor", Color::Hex(0xb678ff)}, {"amount", 1.0f}}},
      {"Filter/BrokenGlass", Blend::Opaque, true, {source, time, {"bigCrack", 1.0f}, {"impact", Vec4(0.5f)}}},
      {"Filter/Suction", Blend::Opaque, true, {source, time, {"strength", 0.7f}, {"center", Vec4(0.5f)}}},
      {"Filter/BlackHole", Blend::Opaque, true, {source, time, {"size", 0.12f}, {"center", Vec4(0.5f)}}},
      {"Filter/Wipe",
       Blend::Opaque,
       true,
       {source, {"other", TextureSource()}, {"progress", 0.0f}, {"edgeColor", Color::White.WithAlpha(0.8f)}}},
      {"Filter/Frost",
       Blend::Opaque,
       true,
       {source,
        {"_BlendTex", TextureSource()},
        {"_BumpMap", TextureSource()},
        {"_BlendAmount", 0.0f},
        {"_EdgeSharpness", 1.0f},
        {"_SeeThroughness", 0.2f},
        {"_Distortion", 0.1f}}},
      {"Filter/Rain",
       Blend::Opaque,
       true,
       {source,
        {"_NormalTex", TextureSource()},
        {"_OverlayTex", TextureSource()},
        {"_Pass", 2.0f},
        {"_Distortion", -0.6f},
        {"_Relief", 0.2f},
        {"_Intensity1", 0.0f},
        {"_Intensity2", 0.0f},
        {"_Intensity3", 0.0f},
        {"_Intensity4", 0.0f},
        {"_NormalOffsetScale1", identityTransform},
        {"_NormalOffsetScale2", identityTransform},
        {"_NormalOffsetScale3", identityTransform},
        {"_NormalOffsetScale4", identityTransform}}},
      {"Filter/Pixelate", Blend::Opaque, true, {source, {"cells", Vec4(0)}}},
      {"Filter/Psycho", Blend::Opaque, true, {source, time, {"amount", 1.0f}}},
      {"Filter/Drost", Blend::Opaque, true, {source, time, {"amount", 1.0f}, {"center", Vec4(0.5f)}}},
      {"Filter/Artefact", Blend::Opaque, true, {source, time, {"amount", 1.0f}}},
      {"Filter/Underwater",
       Blend::Opaque,
       true,
       {source,
        time,
        {"_DepthColor", Color(0.086f, 0.216f, 0.714f, 1)},
        {"_UnderwaterColorFade", 0.125f},
        {"offsets", Vec4(0.1f, 0, 0, 0)}}},
  };
}

// The one table behind every lookup. Materials point at its elements, so it must not grow or be
// reordered once built.
const std::vector<ShaderInfo>& Shaders() {
  static const std::vector<ShaderInfo> shaders = MakeShaders();
  return shaders;
}

}  // namespace

// The name must match exactly, including case and any prefix: "Filter/Wipe" is found, "Wipe" gives
// null.
const ShaderInfo* FindShader(std::string_view name) {
  for (const ShaderInfo& shader : Shaders()) {
    if (shader.name == name) return &shader;
  }
  return nullptr;
}

std::span<const ShaderInfo> BuiltInShaders() { return Shaders(); }

Material::Material(std::string_view name) : shader(FindShader(name)) {
  // Since an unknown name throws here, a constructed material has a shader, and the other methods
  // follow the pointer without checking it.
  if (!shader) throw std::invalid_argument("no shader named \"" + std::string(name) + "\"");
}

// Names are not checked against the shader's list, so a misspelt one is stored and raises the
// revision like any other.
void Material::Set(std::string_view name, MaterialValue value) {
  for (auto& [key, held] : properties) {
    if (key == name) {
      // Setting what it holds changes nothing, and so does not count as a change.
      if (held == value) return;
      // The new value may be of another type than the old one, and the property keeps its place in
      // the order.
      held = std::move(value);
      ++revision;
      return;
    }
  }
  // A first setting counts as a change even when it equals the shader's default.
  properties.emplace_back(std::string(name), std::move(value));
  ++revision;
}

// Looks only at what the material itself sets. The pointer leads into the property vector, so
// adding a property may invalidate it.
const MaterialValue* Material::Find(std::string_view name) const {
  for (const auto& [key, value] : properties) {
    if (key == name) return &value;
  }
  return nullptr;
}

template <class T>
T Material::Lookup(std::string_view name, T fallback) const {
  // An own value of the wrong type is passed over rather than converted, and the search goes on to
  // the shader's default.
  if (const MaterialValue* own = Find(name); own && std::holds_alternative<T>(*own)) return std::get<T>(*own);
  for (const auto& [key, value] : shader->properties) {
    if (key == name && std::holds_alternative<T>(value)) return std::get<T>(value);
  }
  return fallback;
}

// The fallback's type picks which values count. On an untouched "Filter/ColorGrade" material,
// "brightness" gives the default 1, while "color" asked for as a float gives 0 because it holds a
// Color.
float Material::GetFloat(std::string_view name) const { return Lookup(name, 0.0f); }
Color Material::GetColor(std::string_view name) const { return Lookup(name, Color::White); }
Vec4 Material::GetVector(std::string_view name) const { return Lookup(name, Vec4(0)); }
TextureSource Material::GetTexture(std::string_view name) const { return Lookup(name, TextureSource()); }

// A "Glow" material whose strength was never set counts too, as its default is 0. "Lit/Glow" has
// the same property but still draws its surface at 0, so it is not included.
bool Material::ShowsNothing() const {
  // The glow adds its colour in proportion to its strength, clamped at none.
  return shader->name == "Glow" && GetFloat("_MKGlowTexStrength") <= 0;
}

Material& MaterialSlot::Instance() {
  if (!current) throw std::logic_error("no material to make an instance of");
  if (!owned) {
    // The copy takes over the properties and the revision, so both start from the same number and
    // the revision alone cannot tell them apart. Textures are held by pointer and stay shared.
    // Later calls return this same copy until SetShared replaces it.
    current = std::make_shared<Material>(*current);
    owned = true;
  }
  return *current;
}
