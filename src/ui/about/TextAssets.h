#pragma once

#include <string>
#include <string_view>

/// Long authored texts (the about page, the questions and answers, the release notes), kept as plain files under
/// data/text/pages/ and found by resource path, such as "Text/changelog".
namespace TextAssets {

/// Registers "Text/" + name for every page the game ships.
void Register();
/// The text at `path`; empty, with an error logged, when there is none.
std::string Load(std::string_view path);

}  // namespace TextAssets
