#pragma once

#include <string>
#include <string_view>

/// The GLSL of a built-in shader, as a vertex and a fragment stage.
struct ShaderSource {
  std::string vertex;
  std::string fragment;
};

/// Throws `std::invalid_argument` for a name without source. A name from `PlainSourceName` has one too.
ShaderSource SourceOf(std::string_view shader);

/// Copies texels one for one: `source` is the picture, and the pixel at `offset` from the bottom left of the
/// surface drawn into takes the texel at its bottom left.
ShaderSource CopySource();

/// For a shader that multiplies its `mainTexture` in, the same shader without the texture, which draws exactly as it
/// does over a plain white one; empty for the others.
std::string PlainSourceName(std::string_view shader);
