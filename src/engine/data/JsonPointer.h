#pragma once

#include <memory>
#include <string>
#include <string_view>

/// One value picked out of a JSON text, reduced to what a comparison needs.
struct JsonValue {
  enum class Kind { Absent, Null, Bool, Number, Text, List, Object };

  Kind kind = Kind::Absent;
  /// For a number, and for a bool as 0 or 1.
  double number = 0;
  /// For a text, its content; for a list or an object, the value written back as compact JSON.
  std::string text;
};

/// A JSON text read once, for picking out several values of it.
class JsonDocument {
 public:
  /// Throws `DataError` when `json` is not JSON.
  explicit JsonDocument(std::string_view json);
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  /// As `FindJsonValue` finds it in the text.
  JsonValue Find(std::string_view pointer) const;

 private:
  struct Tree;
  std::unique_ptr<Tree> tree;
};

/// The value that `pointer` names in `json`, such as "/picks" or "/blocks/0/count" ("" is the whole text), with "~1"
/// for a slash and "~0" for a tilde inside a name. A member that is not there is absent. Throws `DataError` when
/// `json` is not JSON or `pointer` is not a pointer.
JsonValue FindJsonValue(std::string_view json, std::string_view pointer);
