#pragma once

#include <string>
#include <utility>
#include <vector>

class Label;

namespace kit {

/// What a label says: a term, looked up and kept up to date, with its parameters; or, through `Literal`, a text that
/// is shown as it stands (a number, a name looked up already).
struct Words {
  Words() = default;
  Words(const char* term) : value(term) {}
  Words(std::string term) : value(std::move(term)) {}
  Words(std::string term, std::vector<std::pair<std::string, std::string>> parameters)
      : value(std::move(term)), parameters(std::move(parameters)) {}

  bool IsEmpty() const { return value.empty(); }
  /// Binds the label to the term, or sets the literal text.
  void ShowOn(Label& label) const;

  std::string value;
  std::vector<std::pair<std::string, std::string>> parameters;
  bool literal = false;
};

/// A text shown as it stands.
inline Words Literal(std::string text) {
  Words words(std::move(text));
  words.literal = true;
  return words;
}

}  // namespace kit
