/*
 * Tests the shape of an address and proposes a likely domain for a mistyped one, working on the
 * text alone. `SuggestCorrection` gives up on a domain it already knows, then repairs a slipped
 * ending, and only then compares the part before the last dot with the known domains through
 * `EditDistance`. It does not call `IsValidFormat`, so it handles a missing at sign or dot itself.
 */
#include "online/account/EmailValidation.h"

#include <algorithm>
#include <cctype>

namespace EmailValidation {

const std::vector<std::string>& KnownDomains() {
  static const std::vector<std::string> domains = {
      "gmail.com",     "yahoo.com",      "hotmail.com",   "outlook.com",    "aol.com",        "icloud.com",
      "live.com",      "msn.com",        "me.com",        "mac.com",        "mail.com",       "gmx.com",
      "gmx.net",       "gmx.de",         "web.de",        "t-online.de",    "yandex.com",     "yandex.ru",
      "mail.ru",       "rambler.ru",     "proton.me",     "protonmail.com", "zoho.com",       "comcast.net",
      "verizon.net",   "att.net",        "sbcglobal.net", "cox.net",        "abv.bg",         "yahoo.co.uk",
      "hotmail.co.uk", "btinternet.com", "yahoo.co.jp",   "ymail.com",      "rocketmail.com", "qq.com",
      "fastmail.com"};
  return domains;
}

const std::vector<std::string>& BadComTLDs() {
  static const std::vector<std::string> endings = {"con", "cmo", "ocm", "comm", "coom"};
  return endings;
}

bool IsValidFormat(std::string_view email) {
  if (email.empty()) return false;
  const size_t at = email.find('@');
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos) return false;
  if (std::ranges::any_of(email, [](unsigned char c) { return std::isspace(c); })) return false;
  const std::string_view domain = email.substr(at + 1);
  const size_t dot = domain.rfind('.');
  // Counted from the last dot: "a.de" leaves 4 - 1 - 1 = 2 characters and passes, "a.b" leaves 1
  // and fails.
  return dot != std::string_view::npos && dot != 0 && domain.size() - dot - 1 >= 2;
}

int EditDistance(std::string_view a, std::string_view b) {
  const size_t rows = a.size() + 1;
  const size_t columns = b.size() + 1;
  std::vector<int> table(rows * columns);
  auto at = [&](size_t i, size_t j) -> int& { return table[i * columns + j]; };
  for (size_t i = 0; i < rows; ++i) at(i, 0) = static_cast<int>(i);
  for (size_t j = 0; j < columns; ++j) at(0, j) = static_cast<int>(j);
  for (size_t i = 1; i < rows; ++i) {
    for (size_t j = 1; j < columns; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      // Cell (i, j) is the cheapest way to turn the first i characters of `a` into the first j of
      // `b`: a deletion, an insertion, or a match or substitution.
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
      // Two swapped neighbours cost 1 here, where two substitutions would cost 2: "gmial" is 1
      // away from "gmail".
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(rows - 1, columns - 1);
}

std::optional<std::string> SuggestCorrection(std::string_view email) {
  const size_t at = email.find('@');
  if (at == std::string_view::npos) return std::nullopt;
  const std::string local(email.substr(0, at));
  std::string domain(email.substr(at + 1));
  // The known domains are lower-case, so only the domain is folded; the part before the at sign
  // keeps its case.
  std::ranges::transform(domain, domain.begin(), [](unsigned char c) { return std::tolower(c); });
  if (domain.size() > MAX_DOMAIN_LENGTH || std::ranges::find(KnownDomains(), domain) != KnownDomains().end()) {
    return std::nullopt;
  }
  const size_t dot = domain.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  const std::string name = domain.substr(0, dot);
  const std::string ending = domain.substr(dot + 1);
  if (std::ranges::find(BadComTLDs(), ending) != BadComTLDs().end()) return local + "@" + name + ".com";

  // A distance must stay below this limit, so a name of more than 4 characters may be 2 edits off
  // and a shorter one just 1. Each hit lowers the limit to its own distance, so on a tie the
  // earlier domain in the list wins.
  int allowed = name.size() > 4 ? 3 : 2;
  const std::string* best = nullptr;
  for (const std::string& known : KnownDomains()) {
    const size_t knownDot = known.rfind('.');
    if (known.substr(knownDot + 1) != ending) continue;
    const int distance = EditDistance(name, std::string_view(known).substr(0, knownDot));
    if (distance < allowed) {
      best = &known;
      allowed = distance;
    }
  }
  if (!best) return std::nullopt;
  return local + "@" + *best;
}

}  // namespace EmailValidation
