#pragma once

#include <array>
#include <bit>
#include <cctype>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

/// Declares an enumeration that knows the names of its members, at namespace scope:
///
///     ENUM(ChestState, int32_t, Locked, Unlocking, Ready = 5)
///
/// Explicit values may be any constant of the underlying type, but may not name other members.
#define ENUM(Name, Underlying, ...)                                                \
  enum class Name : Underlying { __VA_ARGS__ };                                    \
  [[maybe_unused]] constexpr auto DescribeEnum(Name) {                             \
    struct Values {                                                                \
      ::enum_detail::Value<Underlying> __VA_ARGS__;                                \
    };                                                                             \
    return ::enum_detail::MakeTable<Name, Values>(std::string_view(#__VA_ARGS__)); \
  }

namespace enum_detail {

/// One member's value while the table is built: set when the member was given one.
template <class Underlying>
struct Value {
  constexpr Value() = default;
  constexpr Value(Underlying value) : value(value), isGiven(1) {}

  Underlying value = 0;
  Underlying isGiven = 0;  // of the same type, so that a list of them has no padding
};

template <class Enum, size_t Count>
struct Table {
  std::array<std::string_view, Count> names;
  std::array<Enum, Count> values;
};

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

/// The member names in the macro's text "A, B = 5, C".
template <size_t Count>
constexpr std::array<std::string_view, Count> SplitNames(std::string_view list) {
  std::array<std::string_view, Count> names{};
  for (size_t i = 0; i < Count; ++i) {
    size_t end = 0;
    int depth = 0;
    while (end < list.size() && (depth > 0 || list[end] != ',')) {
      depth += list[end] == '(' ? 1 : list[end] == ')' ? -1 : 0;
      ++end;
    }
    // Only this member's text is searched for "=", so that long lists stay within the compiler's step limit.
    const std::string_view member = list.substr(0, end);
    names[i] = Trim(member.substr(0, member.find('=')));
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return names;
}

template <class Enum, class Values>
constexpr auto MakeTable(std::string_view list) {
  using Underlying = std::underlying_type_t<Enum>;
  constexpr size_t COUNT = sizeof(Values) / sizeof(Value<Underlying>);
  const auto given = std::bit_cast<std::array<Value<Underlying>, COUNT>>(Values{});
  Table<Enum, COUNT> table{SplitNames<COUNT>(list), {}};
  Underlying next = 0;
  for (size_t i = 0; i < COUNT; ++i) {
    const Underlying value = given[i].isGiven ? given[i].value : next;
    table.values[i] = static_cast<Enum>(value);
    next = static_cast<Underlying>(value + 1);
  }
  return table;
}

template <class Enum>
inline constexpr auto TABLE = DescribeEnum(Enum{});

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace enum_detail

/// An enumeration declared with `ENUM`.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) { DescribeEnum(value); };

/// Every member, in the order of declaration.
template <NamedEnum Enum>
constexpr std::span<const Enum> EnumMembers() {
  return enum_detail::TABLE<Enum>.values;
}

/// The member's name; empty for a value that names no member. Of two members with one value, the first.
template <NamedEnum Enum>
constexpr std::string_view EnumName(Enum value) {
  const auto& table = enum_detail::TABLE<Enum>;
  for (size_t i = 0; i < table.values.size(); ++i) {
    if (table.values[i] == value) return table.names[i];
  }
  return {};
}

template <NamedEnum Enum>
constexpr bool IsEnumMember(Enum value) {
  return !EnumName(value).empty();
}

/// The member of that exact name.
template <NamedEnum Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view name) {
  const auto& table = enum_detail::TABLE<Enum>;
  for (size_t i = 0; i < table.names.size(); ++i) {
    if (table.names[i] == name) return table.values[i];
  }
  return std::nullopt;
}

/// The member whose name matches without regard to case, for texts that players' older files wrote.
template <NamedEnum Enum>
std::optional<Enum> ParseEnumAnyCase(std::string_view name) {
  const auto& table = enum_detail::TABLE<Enum>;
  for (size_t i = 0; i < table.names.size(); ++i) {
    if (enum_detail::SameIgnoringCase(table.names[i], name)) return table.values[i];
  }
  return std::nullopt;
}
