#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

/// Opens the first face of a font file by reading the parts FreeType asks for, rather than mapping the whole file:
/// a colour emoji font is ten megabytes of pictures, and every glyph drawn from a mapping keeps its neighbours in
/// memory too. Returns FreeType's error, 0 on success; the file closes with the face.
FT_Error OpenFontFile(FT_Library library, const std::filesystem::path& file, FT_Face* face);
