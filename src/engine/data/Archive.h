#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/data/DataError.h"
#include "engine/data/Enum.h"
#include "engine/data/OrderedMap.h"

/// How records are turned into JSON and back. Saves and content want different rules; the two presets give them.
struct JsonOptions {
  /// Writing: a member equal to its type's default (false, 0, "", an empty optional or pointer, a record with
  /// nothing to write) is left out. Lists and maps are written even when empty.
  bool omitDefaults = false;
  /// Reading: a member missing from the JSON becomes its type's zero value at every depth, whatever the record's
  /// constructor gave it. Otherwise it keeps the value it had.
  bool zeroMissing = false;
  /// Reading: an unknown member, a JSON null where no null can go, or an enumeration name or map key that names no
  /// member is an error. Otherwise the member is skipped, the null read as a missing member, and the enumeration value
  /// dropped together with what it keys.
  bool strict = true;
  /// Writing: enumeration values as their numbers rather than their names. Map keys are always names.
  bool enumsAsNumbers = false;
  /// Reading: an enumeration name that names no member is an error even when not strict, and names must match
  /// exactly. Older files in XML are read so: an unknown name there means the file is not what it claims to be.
  bool strictEnums = false;
  /// Reading: only the members of the outermost object or list are kept, and what they hold is checked as JSON but
  /// not kept, so that a record of a few plain members reads from a large file without building all of it.
  bool topLevelOnly = false;

  /// Save files: compact, forgiving, and blind to constructor values ("sound switched off must stay off").
  static constexpr JsonOptions Save() {
    return {.omitDefaults = true, .zeroMissing = true, .strict = false, .enumsAsNumbers = true};
  }
  /// Authored content: every name is checked, and what a file leaves out keeps the constructor's value.
  static constexpr JsonOptions Content() { return {}; }
  /// XML records: unknown elements are skipped, missing ones keep the constructor's value, and enumeration names
  /// must be exact.
  static constexpr JsonOptions Xml() { return {.strict = false, .strictEnums = true}; }
};

class Archive;

template <class T>
std::string ToJson(const T& value, const JsonOptions& options = JsonOptions::Content());
template <class T>
void FromJson(std::string_view json, T& value, const JsonOptions& options, std::string_view sourceName);
template <class T>
void FromXml(std::string_view xml, std::string_view rootName, T& value, std::string_view sourceName);

/// A record: it lists its members once, in `void Describe(Archive& archive)`, which serves reading and writing.
/// While writing, `Describe` must not change the record.
template <class T>
concept Described = requires(T& value, Archive& archive) { value.Describe(archive); };

/// A type that stands in a file as one plain value (bool, a number or a text): `Plain ToArchive() const` and
/// `void FromArchive(Plain)`. Reading it converts what the file holds as far as sense allows: "17" reads as 17,
/// 2.5 as 2 and 3.5 as 4 (halves to even), numbers as true when not zero. A number that does not fit is an error.
template <class T>
concept ConvertsItself = requires(T& value, const T& constant) {
  constant.ToArchive();
  value.FromArchive(constant.ToArchive());
};

namespace archive_detail {

template <class T>
struct Shape {
  static constexpr bool isList = false, isOptional = false, isPointer = false, isMap = false;
};
template <class T, class A>
struct Shape<std::vector<T, A>> : Shape<void> {
  static constexpr bool isList = true;
};
template <class T>
struct Shape<std::optional<T>> : Shape<void> {
  static constexpr bool isOptional = true;
};
template <class T>
struct Shape<std::shared_ptr<T>> : Shape<void> {
  static constexpr bool isPointer = true;
};
template <class T, class D>
struct Shape<std::unique_ptr<T, D>> : Shape<void> {
  static constexpr bool isPointer = true;
};
template <class K, class V>
struct Shape<OrderedMap<K, V>> : Shape<void> {
  static constexpr bool isMap = true;
};

template <class T>
using Plain = std::decay_t<decltype(std::declval<const T&>().ToArchive())>;

}  // namespace archive_detail

/// Reads or writes one record and everything below it. A record sees it only in `Describe`:
///
///     void Describe(Archive& archive) {
///       archive("chestId", chestId);
///       archive("unlockAt", unlockAt);
///     }
///
/// Members may be bool, any integer, float, double, std::string, enumerations declared with `ENUM`, records,
/// std::vector, std::optional, std::shared_ptr or std::unique_ptr, `OrderedMap` with text, integer or enumeration keys,
/// and types that convert themselves. Floats and doubles survive a round trip exactly; NaN and the infinities are
/// written as the texts "NaN", "Infinity" and "-Infinity".
class Archive {
 public:
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive();

  bool IsReading() const { return reading; }
  const JsonOptions& Options() const { return options; }

  template <class T>
  void operator()(std::string_view name, T& member) {
    if (reading) {
      ReadMember(name, member);
    } else {
      WriteMember(name, member);
    }
  }
  /// A member whose element in the XML form has a name of its own; JSON uses `name`.
  template <class T>
  void operator()(std::string_view name, T& member, std::string_view elementName) {
    (*this)(xml ? elementName : name, member);
  }

  /// Ends the whole read or write with a `DataError` that names the file and the entry being worked on.
  [[noreturn]] void Fail(std::string_view message) const;

 private:
  template <class T>
  friend std::string ToJson(const T& value, const JsonOptions& options);
  template <class T>
  friend void FromJson(std::string_view json, T& value, const JsonOptions& options, std::string_view sourceName);
  template <class T>
  friend void FromXml(std::string_view xml, std::string_view rootName, T& value, std::string_view sourceName);

  struct Step {
    std::string_view name;
    size_t index = 0;
    bool isIndex = false;
  };
  /// Where a written member begins, so that one that turns out empty can be taken back.
  struct Mark {
    size_t size = 0;
    bool wasFirst = true;
  };
  enum class Conversion { Strict, General };
  struct State;

  Archive(const JsonOptions& options, std::string_view sourceName);

  // Writing, implemented beside the JSON library.
  void StartWriting();
  std::string WrittenText();
  Mark WriteKey(std::string_view name);
  void Rewind(Mark mark);
  void BeginObject();
  /// False when the object was left empty.
  bool EndObject();
  void BeginList();
  void EndList();
  void WriteNull();
  void WriteBool(bool value);
  void WriteInteger(int64_t value);
  void WriteUnsigned(uint64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  void WriteText(std::string_view value);

  // Reading. The entry being read is the innermost one entered; it may be absent.
  void StartReading(std::string_view json);
  /// Reads an XML document whose root element must be `rootName`. An element is a text, or, when it holds
  /// elements, an object of them (a list reads their values in order, whatever they are called).
  void StartReadingXml(std::string_view text, std::string_view rootName);
  /// False, having entered an absent entry, when the current object has no such member.
  bool EnterMember(std::string_view name);
  void EnterAbsent();
  size_t EnterList();
  void EnterItem(size_t index);
  size_t EnterMap();
  /// Enters the value of the map's entry and gives its key.
  std::string_view EnterEntry(size_t index);
  void Leave();
  void BeginRecord();
  void EndRecord();
  bool IsNull() const;
  bool IsText() const;
  void ReadBool(bool& value, Conversion conversion);
  void ReadInteger(int64_t& value, int64_t min, int64_t max, Conversion conversion);
  void ReadUnsigned(uint64_t& value, uint64_t max, Conversion conversion);
  void ReadFloat(float& value, Conversion conversion);
  void ReadDouble(double& value, Conversion conversion);
  void ReadText(std::string& value, Conversion conversion);
  /// Fails when strict; otherwise false, so that the caller drops the value.
  bool Drop(std::string_view message);

  template <class T>
  void WriteMember(std::string_view name, const T& value) {
    if (options.omitDefaults && IsDefault(value)) return;
    const Mark mark = WriteKey(name);
    path.push_back({name});
    if constexpr (Described<T>) {
      if (!WriteRecord(value) && options.omitDefaults) Rewind(mark);
    } else {
      Write(value);
    }
    path.pop_back();
  }

  template <class T>
  static bool IsDefault(const T& value) {
    using Shape = archive_detail::Shape<T>;
    if constexpr (ConvertsItself<T>) {
      return IsDefault(value.ToArchive());
    } else if constexpr (std::is_floating_point_v<T>) {
      return value == 0 && !std::signbit(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
      return value == T{};
    } else if constexpr (std::is_same_v<T, std::string>) {
      return value.empty();
    } else if constexpr (Shape::isOptional || Shape::isPointer) {
      return !value;
    } else {
      return false;
    }
  }

  template <class T>
  bool WriteRecord(const T& value) {
    BeginObject();
    const_cast<T&>(value).Describe(*this);
    return EndObject();
  }

  template <class T>
  void Write(const T& value) {
    using Shape = archive_detail::Shape<T>;
    if constexpr (std::is_same_v<T, bool>) {
      WriteBool(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      WriteInteger(value);
    } else if constexpr (std::is_integral_v<T>) {
      WriteUnsigned(value);
    } else if constexpr (std::is_same_v<T, float>) {
      WriteFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
      WriteDouble(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      WriteText(value);
    } else if constexpr (NamedEnum<T>) {
      if (options.enumsAsNumbers || !IsEnumMember(value)) {
        Write(static_cast<std::underlying_type_t<T>>(value));
      } else {
        WriteText(EnumName(value));
      }
    } else if constexpr (ConvertsItself<T>) {
      Write(value.ToArchive());
    } else if constexpr (Described<T>) {
      WriteRecord(value);
    } else if constexpr (Shape::isOptional || Shape::isPointer) {
      if (value) {
        Write(*value);
      } else {
        WriteNull();
      }
    } else if constexpr (Shape::isList) {
      BeginList();
      size_t index = 0;
      for (const auto& item : value) {
        path.push_back({.index = index++, .isIndex = true});
        Write(static_cast<const typename T::value_type&>(item));
        path.pop_back();
      }
      EndList();
    } else if constexpr (Shape::isMap) {
      BeginObject();
      for (const auto& [key, item] : value) {
        const std::string text = KeyText(key);
        WriteKey(text);
        path.push_back({text});
        Write(item);
        path.pop_back();
      }
      EndObject();
    } else {
      static_assert(sizeof(T) == 0, "this type cannot be archived");
    }
  }

  template <class Key>
  static std::string KeyText(const Key& key) {
    if constexpr (std::is_same_v<Key, std::string>) {
      return key;
    } else if constexpr (NamedEnum<Key>) {
      return IsEnumMember(key) ? std::string(EnumName(key))
                               : std::to_string(static_cast<std::underlying_type_t<Key>>(key));
    } else {
      static_assert(std::is_integral_v<Key> && !std::is_same_v<Key, bool>, "map keys are texts, integers or enums");
      return std::to_string(key);
    }
  }

  template <class T>
  void ReadMember(std::string_view name, T& value) {
    if (EnterMember(name)) {
      Read(value);
    } else if (options.zeroMissing) {
      Zero(value);
    }
    Leave();
  }

  /// Sets `value` to its type's zero value, records' members included.
  template <class T>
  void Zero(T& value) {
    using Shape = archive_detail::Shape<T>;
    if constexpr (ConvertsItself<T>) {
      value.FromArchive(archive_detail::Plain<T>{});
    } else if constexpr (Described<T>) {
      EnterAbsent();
      value.Describe(*this);
      Leave();
    } else if constexpr (Shape::isOptional || Shape::isPointer) {
      value.reset();
    } else if constexpr (Shape::isList || Shape::isMap) {
      value.clear();
    } else {
      value = T{};
    }
  }

  /// False when the value names nothing known and is to be dropped.
  template <class T>
  bool Read(T& value) {
    using Shape = archive_detail::Shape<T>;
    if constexpr (Shape::isOptional || Shape::isPointer) {
      if (IsNull()) {
        value.reset();
        return true;
      }
    } else {
      if (!options.strict && IsNull()) {
        if (options.zeroMissing) Zero(value);
        return true;
      }
    }
    if constexpr (ConvertsItself<T>) {
      archive_detail::Plain<T> plain{};
      ReadScalar(plain, Conversion::General);
      value.FromArchive(std::move(plain));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      ReadScalar(value, Conversion::Strict);
    } else if constexpr (NamedEnum<T>) {
      return ReadEnum(value);
    } else if constexpr (Described<T>) {
      BeginRecord();
      value.Describe(*this);
      EndRecord();
    } else if constexpr (Shape::isOptional) {
      value.emplace();
      if (!Read(*value)) value.reset();
    } else if constexpr (Shape::isPointer) {
      auto fresh = std::make_unique<typename T::element_type>();
      if (!Read(*fresh)) return false;
      value = std::move(fresh);
    } else if constexpr (Shape::isList) {
      ReadList(value);
    } else if constexpr (Shape::isMap) {
      ReadMap(value);
    } else {
      static_assert(sizeof(T) == 0, "this type cannot be archived");
    }
    return true;
  }

  template <class T>
  void ReadScalar(T& value, Conversion conversion) {
    if constexpr (std::is_same_v<T, bool>) {
      ReadBool(value, conversion);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      int64_t wide = 0;
      ReadInteger(wide, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), conversion);
      value = static_cast<T>(wide);
    } else if constexpr (std::is_integral_v<T>) {
      uint64_t wide = 0;
      ReadUnsigned(wide, std::numeric_limits<T>::max(), conversion);
      value = static_cast<T>(wide);
    } else if constexpr (std::is_same_v<T, float>) {
      ReadFloat(value, conversion);
    } else if constexpr (std::is_same_v<T, double>) {
      ReadDouble(value, conversion);
    } else {
      static_assert(std::is_same_v<T, std::string>, "a type converts itself to bool, a number or a text");
      ReadText(value, conversion);
    }
  }

  template <class T>
  bool ReadEnum(T& value) {
    std::optional<T> member;
    if (IsText()) {
      std::string name;
      ReadText(name, Conversion::Strict);
      member = options.strict || options.strictEnums ? ParseEnum<T>(name) : ParseEnumAnyCase<T>(name);
      if (!member && options.strictEnums) Fail("\"" + name + "\" is not a " + TypeName<T>());
      if (!member) return Drop("\"" + name + "\" is not a " + TypeName<T>());
    } else {
      std::underlying_type_t<T> number{};
      ReadScalar(number, Conversion::Strict);
      member = static_cast<T>(number);
      if (!IsEnumMember(*member)) return Drop(std::to_string(number) + " is not a " + TypeName<T>());
    }
    value = *member;
    return true;
  }

  template <class T>
  void ReadList(T& list) {
    list.clear();
    const size_t count = EnterList();
    list.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      EnterItem(i);
      typename T::value_type item{};
      if (Read(item)) list.push_back(std::move(item));
      Leave();
    }
  }

  template <class K, class V>
  void ReadMap(OrderedMap<K, V>& map) {
    map.clear();
    const size_t count = EnterMap();
    for (size_t i = 0; i < count; ++i) {
      const std::string_view text = EnterEntry(i);
      const std::optional<K> key = ParseKey<K>(text);
      V item{};
      if (!key) {
        Drop("\"" + std::string(text) + "\" is not a " + TypeName<K>());
      } else if (Read(item)) {
        if (!map.insert_or_assign(*key, std::move(item)).second) Drop("this key is given twice");
      }
      Leave();
    }
  }

  template <class K>
  std::optional<K> ParseKey(std::string_view text) const {
    if constexpr (std::is_same_v<K, std::string>) {
      return std::string(text);
    } else {
      using Number = typename std::conditional_t<NamedEnum<K>, std::underlying_type<K>, std::type_identity<K>>::type;
      if constexpr (NamedEnum<K>) {
        if (auto member = options.strict ? ParseEnum<K>(text) : ParseEnumAnyCase<K>(text)) return member;
      }
      Number number{};
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
      if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
      if constexpr (NamedEnum<K>) {
        if (!IsEnumMember(static_cast<K>(number))) return std::nullopt;
      }
      return static_cast<K>(number);
    }
  }

  JsonOptions options;
  std::string_view sourceName;
  bool reading = false;
  bool xml = false;
  std::vector<Step> path;
  std::unique_ptr<State> state;
};

/// The value as compact JSON. Throws `DataError` only when a record's `Describe` fails.
template <class T>
std::string ToJson(const T& value, const JsonOptions& options) {
  Archive archive(options, {});
  archive.StartWriting();
  archive.Write(value);
  return archive.WrittenText();
}

/// Reads `json` into `value`. Throws a `DataError` naming `sourceName` and the entry at fault, such as
/// `blocks.json: biomes[3].blocks[0].weight: expected a number`; `value` may then be partly read.
template <class T>
void FromJson(std::string_view json, T& value, const JsonOptions& options, std::string_view sourceName) {
  Archive archive(options, sourceName);
  archive.StartReading(json);
  archive.Read(value);
  archive.Leave();
}

/// Reads an XML document into `value`, as `FromJson` does, with `JsonOptions::Xml()`. Scalars are element texts
/// ("true", "12", "1.5", "INF", "NaN", an enumeration's name), a list is an element holding one element per item, and
/// a record one holding an element per member. Throws a `DataError` for a document that is not well formed, whose root
/// is not `rootName`, or whose texts do not read as their members.
template <class T>
void FromXml(std::string_view xml, std::string_view rootName, T& value, std::string_view sourceName) {
  Archive archive(JsonOptions::Xml(), sourceName);
  archive.StartReadingXml(xml, rootName);
  archive.Read(value);
  archive.Leave();
}
