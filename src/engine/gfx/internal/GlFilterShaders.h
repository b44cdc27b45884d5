#pragma once

#include <string>
#include <string_view>

/// The fragment stage of a screen filter beyond the basic ones, or empty for a name it does not know. Each reads the
/// image from `source` and `vUv`, and may move with `time`.
std::string FilterFragmentOf(std::string_view shader);
