#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Checks an e-mail address before anything is sent, and offers a correction for a mistyped domain of a large
/// public mail provider.
namespace EmailValidation {

inline constexpr size_t MAX_DOMAIN_LENGTH = 64;
/// Full domains of large public mail providers, lower-case.
const std::vector<std::string>& KnownDomains();
/// Endings that are slips of ".com".
const std::vector<std::string>& BadComTLDs();

/// One at sign, not first; no white space; a domain with a dot that is not its first character and is followed by at
/// least two characters.
bool IsValidFormat(std::string_view email);
/// The address with the nearest known domain, or ".com" for a slipped ending; none when nothing is close enough.
std::optional<std::string> SuggestCorrection(std::string_view email);
/// Insertions, deletions, substitutions and swaps of two neighbours, each costing 1.
int EditDistance(std::string_view a, std::string_view b);

}  // namespace EmailValidation
