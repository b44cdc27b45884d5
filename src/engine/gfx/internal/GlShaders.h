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

/// Copies texels one for one: `source` is the picture, and the viewport takes the part of it that `area` gives in uvs
/// (left, bottom, width, height), as big as the viewport in texels.
ShaderSource CopySource();

/// Puts back a picture of one mesh with its depths: `colors` and `depths` are textures the size of the surface, read
/// at the pixel drawn; a pixel that the mesh left at the farthest depth is left alone.
ShaderSource PictureSource();

/// For a shader that multiplies its `mainTexture` in, the same shader without the texture, which draws exactly as it
/// does over a plain white one; empty for the others.
std::string PlainSourceName(std::string_view shader);

/// Puts back a whole picture with its depths: `colors` and `depths` are textures the size of the surface, read at the
/// pixel drawn, and every pixel takes both.
ShaderSource CopyWithDepthsSource();
