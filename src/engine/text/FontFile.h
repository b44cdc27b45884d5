#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

/// Opens the first face of a font file. A large one is read in the parts FreeType asks for, rather than mapped whole:
/// a colour emoji font is ten megabytes of pictures, and every glyph drawn from a mapping keeps its neighbours in
/// memory too. A small one is read whole at once. Returns FreeType's error, 0 on success; the file closes with the
/// face.
FT_Error OpenFontFile(FT_Library library, const std::filesystem::path& file, FT_Face* face);
