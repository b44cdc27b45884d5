#pragma once

#include <string>
#include <string_view>

/// The GLSL of a built-in shader, as a vertex and a fragment stage.
struct ShaderSource {
  std::string vertex;
  std::string fragment;
};

/// Throws `std::invalid_argument` for a name without source.
ShaderSource SourceOf(std::string_view shader);
