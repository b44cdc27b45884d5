#include "foundation/FDelayAsset.h"

#include <algorithm>
#include <cctype>

#include "foundation/CoroutineUtil.h"

bool internal::IsBlank(const std::string& text) {
  return std::ranges::all_of(text, [](unsigned char letter) { return std::isspace(letter) != 0; });
}

void internal::RunDetached(Routine routine) { CoroutineUtil::StartCoroutineOnly(std::move(routine)); }
