#include "engine/data/Archive.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/core/Math.h"
#include "engine/data/Encoding.h"

namespace {

/// One value of a parsed JSON text. Numbers with a fraction or an exponent keep the text they were written as, so
/// that a float is read from it directly and not through a double.
struct Node {
  enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Float, Text, List, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  mutable bool used = false;
  int64_t integer = 0;
  uint64_t unsignedInteger = 0;
  std::string text;
  std::vector<Node> items;
  std::vector<std::string> keys;  // of an object: keys[i] names items[i]
};

std::string_view KindName(const Node& node) {
  switch (node.kind) {
    case Node::Kind::Null:
      return "null";
    case Node::Kind::Bool:
      return "true or false";
    case Node::Kind::Integer:
    case Node::Kind::Unsigned:
    case Node::Kind::Float:
      return "a number";
    case Node::Kind::Text:
      return "a text";
    case Node::Kind::List:
      return "a list";
    case Node::Kind::Object:
      return "an object";
  }
  return "?";
}

bool IsNumber(const Node& node) {
  return node.kind == Node::Kind::Integer || node.kind == Node::Kind::Unsigned || node.kind == Node::Kind::Float;
}

/// Builds the tree of nodes from the library's stream of parse events.
class TreeBuilder {
 public:
  using Json = nlohmann::json;

  /// Containers nested `keptDepth` deep or deeper are kept empty, with nothing of what they hold.
  TreeBuilder(Node& root, size_t keptDepth) : root(root), keptDepth(keptDepth) {}

  bool null() { return Add({}); }
  bool boolean(bool value) { return Add({.kind = Node::Kind::Bool, .boolean = value}); }
  bool number_integer(Json::number_integer_t value) { return Add({.kind = Node::Kind::Integer, .integer = value}); }
  bool number_unsigned(Json::number_unsigned_t value) {
    return Add({.kind = Node::Kind::Unsigned, .unsignedInteger = value});
  }
  bool number_float(Json::number_float_t, const Json::string_t& text) {
    return Add({.kind = Node::Kind::Float, .text = text});
  }
  bool string(Json::string_t& value) { return Add({.kind = Node::Kind::Text, .text = std::move(value)}); }
  bool binary(Json::binary_t&) { return false; }
  bool start_object(size_t) { return Open(Node::Kind::Object); }
  bool key(Json::string_t& name) {
    if (skipped > 0) return true;
    open.back()->keys.push_back(std::move(name));
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(size_t) { return Open(Node::Kind::List); }
  bool end_array() { return Close(); }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& error) {
    std::string_view what = error.what();
    what.remove_prefix(what.find("] ") == std::string_view::npos ? 0 : what.find("] ") + 2);
    // The library quotes the text it read last, which may be part of a secret such as a login token.
    what = what.substr(0, what.find("; last read:"));
    message = what;
    return false;
  }

  std::string message;

 private:
  Node& Place() {
    if (open.empty()) return root;
    open.back()->items.emplace_back();
    return open.back()->items.back();
  }
  bool Add(Node node) {
    if (skipped > 0) return true;
    Place() = std::move(node);
    return true;
  }
  bool Open(Node::Kind kind) {
    // The tree is freed recursively, so a hostile file of endless brackets must not grow it without bound.
    if (open.size() + skipped >= MAX_DEPTH) {
      message = "nests more than " + std::to_string(MAX_DEPTH) + " deep";
      return false;
    }
    if (skipped > 0) {
      ++skipped;
      return true;
    }
    Node& node = Place();
    node.kind = kind;
    if (open.size() >= keptDepth) {
      ++skipped;
      return true;
    }
    open.push_back(&node);
    return true;
  }
  bool Close() {
    if (skipped > 0) {
      --skipped;
      return true;
    }
    open.pop_back();
    return true;
  }

  static constexpr size_t MAX_DEPTH = 256;

  Node& root;
  const size_t keptDepth;
  /// How deep inside a container that is not kept the parser is.
  size_t skipped = 0;
  // A container's items do not move while a child of it is open, so these stay good.
  std::vector<Node*> open;
};

std::optional<double> SpecialNumber(std::string_view text) {
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

/// XML writes the infinities its own way.
std::optional<double> XmlSpecialNumber(std::string_view text) {
  if (text == "INF") return std::numeric_limits<double>::infinity();
  if (text == "-INF") return -std::numeric_limits<double>::infinity();
  return SpecialNumber(text);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

/// The whole of `text` as a number of type T.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

template <class Floating>
std::optional<Floating> ParseFloating(std::string_view text) {
  if (const auto special = SpecialNumber(text)) return static_cast<Floating>(*special);
  return ParseWhole<Floating>(text);
}

/// The integer a double stands for, when it has no fraction and fits in 64 bits.
std::optional<int64_t> WholeSigned(double value) {
  if (!(value >= -0x1p63 && value < 0x1p63) || value != std::trunc(value)) return std::nullopt;
  return static_cast<int64_t>(value);
}

std::optional<uint64_t> WholeUnsigned(double value) {
  if (!(value >= 0 && value < 0x1p64) || value != std::trunc(value)) return std::nullopt;
  return static_cast<uint64_t>(value);
}

constexpr size_t MAX_XML_DEPTH = 256;

bool HoldsElements(const pugi::xml_node& element) {
  for (const pugi::xml_node child : element.children())
    if (child.type() == pugi::node_element) return true;
  return false;
}

/// An element as a node: its text, or the object of the elements it holds. False when it nests too deep.
bool XmlNode(const pugi::xml_node& element, Node& node, size_t depth) {
  if (depth >= MAX_XML_DEPTH) return false;
  if (!HoldsElements(element)) {
    node.kind = Node::Kind::Text;
    for (const pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) node.text += child.value();
    }
    return true;
  }
  node.kind = Node::Kind::Object;
  for (const pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    node.keys.emplace_back(child.name());
    node.items.emplace_back();
    if (!XmlNode(child, node.items.back(), depth + 1)) return false;
  }
  return true;
}

bool IsBlankText(const Node& node) {
  return node.kind == Node::Kind::Text && node.text.find_first_not_of(" \t\r\n") == std::string::npos;
}

template <class Floating>
void AppendShortest(std::string& out, Floating value) {
  if (std::isnan(value)) {
    out += "\"NaN\"";
  } else if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  } else if (value == 0 && std::signbit(value)) {
    out += "-0.0";  // "-0" would read back as the integer 0
  } else {
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  }
}

void AppendQuoted(std::string& out, std::string_view text) {
  if (!IsValidUtf8(text)) return AppendQuoted(out, ToValidUtf8(text));
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += fmt::format("\\u{:04x}", static_cast<int>(c));
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

struct Archive::State {
  struct WriteFrame {
    bool isList = false;
    bool first = true;
  };
  struct ReadFrame {
    const Node* node = nullptr;  // none for an entry that is absent
    size_t cursor = 0;           // where the next member is looked for first
    bool hasStep = false;
  };

  std::string out;
  std::vector<WriteFrame> writing;
  Node root;
  std::vector<ReadFrame> reading;

  const Node* Current() const { return reading.back().node; }
};

Archive::Archive(const JsonOptions& options, std::string_view sourceName)
    : options(options), sourceName(sourceName), state(std::make_unique<State>()) {}

Archive::~Archive() = default;

void Archive::Fail(std::string_view message) const {
  std::string where;
  for (const Step& step : path) {
    if (step.isIndex) {
      where += fmt::format("[{}]", step.index);
    } else {
      if (!where.empty()) where += '.';
      where += step.name;
    }
  }
  std::string text;
  for (const std::string_view part : {sourceName, std::string_view(where), message}) {
    if (part.empty()) continue;
    if (!text.empty()) text += ": ";
    text += part;
  }
  throw DataError(text);
}

// Writing.

void Archive::StartWriting() { reading = false; }

std::string Archive::WrittenText() { return std::move(state->out); }

Archive::Mark Archive::WriteKey(std::string_view name) {
  State::WriteFrame& frame = state->writing.back();
  const Mark mark{state->out.size(), frame.first};
  if (!frame.first) state->out += ',';
  frame.first = false;
  AppendQuoted(state->out, name);
  state->out += ':';
  return mark;
}

void Archive::Rewind(Mark mark) {
  state->out.resize(mark.size);
  state->writing.back().first = mark.wasFirst;
}

namespace {

/// Values in a list are separated by commas; in an object the key has done that already.
void BeforeValue(std::string& out, auto& frames) {
  if (frames.empty() || !frames.back().isList) return;
  if (!frames.back().first) out += ',';
  frames.back().first = false;
}

}  // namespace

void Archive::BeginObject() {
  BeforeValue(state->out, state->writing);
  state->out += '{';
  state->writing.push_back({.isList = false});
}

bool Archive::EndObject() {
  const bool hadMembers = !state->writing.back().first;
  state->writing.pop_back();
  state->out += '}';
  return hadMembers;
}

void Archive::BeginList() {
  BeforeValue(state->out, state->writing);
  state->out += '[';
  state->writing.push_back({.isList = true});
}

void Archive::EndList() {
  state->writing.pop_back();
  state->out += ']';
}

void Archive::WriteNull() {
  BeforeValue(state->out, state->writing);
  state->out += "null";
}

void Archive::WriteBool(bool value) {
  BeforeValue(state->out, state->writing);
  state->out += value ? "true" : "false";
}

void Archive::WriteInteger(int64_t value) {
  BeforeValue(state->out, state->writing);
  state->out += fmt::format_int(value).c_str();
}

void Archive::WriteUnsigned(uint64_t value) {
  BeforeValue(state->out, state->writing);
  state->out += fmt::format_int(value).c_str();
}

void Archive::WriteFloat(float value) {
  BeforeValue(state->out, state->writing);
  AppendShortest(state->out, value);
}

void Archive::WriteDouble(double value) {
  BeforeValue(state->out, state->writing);
  AppendShortest(state->out, value);
}

void Archive::WriteText(std::string_view value) {
  BeforeValue(state->out, state->writing);
  AppendQuoted(state->out, value);
}

// Reading.

void Archive::StartReading(std::string_view json) {
  reading = true;
  TreeBuilder builder(state->root, options.topLevelOnly ? 1 : std::numeric_limits<size_t>::max());
  if (!nlohmann::json::sax_parse(json.begin(), json.end(), &builder)) Fail(builder.message);
  if (state->root.kind == Node::Kind::Null) Fail("holds nothing but null");
  state->reading.push_back({.node = &state->root});
}

void Archive::StartReadingXml(std::string_view text, std::string_view rootName) {
  reading = true;
  xml = true;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) Fail(fmt::format("is not well-formed XML ({} at byte {})", parsed.description(), parsed.offset));
  const pugi::xml_node root = document.document_element();
  if (!root || root.name() != rootName) Fail(fmt::format("is not an XML document of \"{}\"", rootName));
  if (!XmlNode(root, state->root, 0)) Fail("nests more than " + std::to_string(MAX_XML_DEPTH) + " deep");
  state->reading.push_back({.node = &state->root});
}

bool Archive::EnterMember(std::string_view name) {
  State::ReadFrame& frame = state->reading.back();
  const Node* found = nullptr;
  if (frame.node) {
    // Members are mostly read in the order they were written, so the search starts after the last one found.
    const std::vector<std::string>& keys = frame.node->keys;
    for (size_t k = 0; k < keys.size() && !found; ++k) {
      const size_t i = (frame.cursor + k) % keys.size();
      if (keys[i] != name) continue;
      found = &frame.node->items[i];
      found->used = true;
      frame.cursor = i + 1;
    }
  }
  path.push_back({name});
  state->reading.push_back({.node = found, .hasStep = true});
  return found != nullptr;
}

void Archive::EnterAbsent() { state->reading.push_back({}); }

size_t Archive::EnterList() {
  const Node& node = *state->Current();
  if (xml && IsBlankText(node)) return 0;
  // An XML list is an element of items, whatever they are called.
  if (xml && node.kind == Node::Kind::Object) return node.items.size();
  if (node.kind != Node::Kind::List) Fail(fmt::format("expected a list, found {}", KindName(node)));
  return node.items.size();
}

void Archive::EnterItem(size_t index) {
  path.push_back({.index = index, .isIndex = true});
  state->reading.push_back({.node = &state->Current()->items[index], .hasStep = true});
}

size_t Archive::EnterMap() {
  const Node& node = *state->Current();
  if (node.kind != Node::Kind::Object) Fail(fmt::format("expected an object, found {}", KindName(node)));
  return node.items.size();
}

std::string_view Archive::EnterEntry(size_t index) {
  const Node& map = *state->Current();
  path.push_back({map.keys[index]});
  state->reading.push_back({.node = &map.items[index], .hasStep = true});
  return map.keys[index];
}

void Archive::Leave() {
  if (state->reading.back().hasStep) path.pop_back();
  state->reading.pop_back();
}

void Archive::BeginRecord() {
  const Node* node = state->Current();
  if (xml && node && IsBlankText(*node)) return;
  if (node && node->kind != Node::Kind::Object) Fail(fmt::format("expected an object, found {}", KindName(*node)));
}

void Archive::EndRecord() {
  const Node* node = state->Current();
  if (!node || !options.strict) return;
  for (size_t i = 0; i < node->items.size(); ++i) {
    if (node->items[i].used) continue;
    const auto& keys = node->keys;
    const bool isRepeat = std::find(keys.begin(), keys.begin() + static_cast<ptrdiff_t>(i), keys[i]) !=
                          keys.begin() + static_cast<ptrdiff_t>(i);
    path.push_back({keys[i]});
    Fail(isRepeat ? "given more than once" : "unknown field");
  }
}

bool Archive::IsNull() const {
  const Node* node = state->Current();
  return node && node->kind == Node::Kind::Null;
}

bool Archive::IsText() const {
  const Node* node = state->Current();
  return node && node->kind == Node::Kind::Text;
}

bool Archive::Drop(std::string_view message) {
  if (options.strict) Fail(message);
  return false;
}

void Archive::ReadBool(bool& value, Conversion conversion) {
  // Every value of an XML document is a text.
  if (xml) conversion = Conversion::General;
  const Node& node = *state->Current();
  if (node.kind == Node::Kind::Bool) {
    value = node.boolean;
    return;
  }
  if (conversion == Conversion::General) {
    if (IsNumber(node)) {
      double number = 0;
      ReadDouble(number, conversion);
      value = number != 0;
      return;
    }
    if (node.kind == Node::Kind::Text) {
      const std::string_view text = Trim(node.text);
      if (enum_detail::SameIgnoringCase(text, "true") || enum_detail::SameIgnoringCase(text, "false")) {
        value = text.size() == 4;
        return;
      }
    }
  }
  Fail(fmt::format("expected true or false, found {}", KindName(node)));
}

void Archive::ReadInteger(int64_t& value, int64_t min, int64_t max, Conversion conversion) {
  if (xml) conversion = Conversion::General;
  const Node& node = *state->Current();
  const bool general = conversion == Conversion::General;
  std::optional<int64_t> number;
  bool isNumber = true;
  if (node.kind == Node::Kind::Integer) {
    number = node.integer;
  } else if (node.kind == Node::Kind::Unsigned) {
    if (node.unsignedInteger <= uint64_t(std::numeric_limits<int64_t>::max())) number = int64_t(node.unsignedInteger);
  } else if (node.kind == Node::Kind::Float) {
    if (const auto parsed = ParseFloating<double>(node.text))
      number = WholeSigned(general ? RoundToEven(*parsed) : *parsed);
  } else if (general && node.kind == Node::Kind::Bool) {
    number = node.boolean ? 1 : 0;
  } else if (general && node.kind == Node::Kind::Text) {
    number = ParseWhole<int64_t>(Trim(node.text));
  } else {
    isNumber = false;
  }
  if (number && *number >= min && *number <= max) {
    value = *number;
    return;
  }
  Fail(isNumber ? fmt::format("expected a whole number from {} to {}", min, max)
                : fmt::format("expected a whole number, found {}", KindName(node)));
}

void Archive::ReadUnsigned(uint64_t& value, uint64_t max, Conversion conversion) {
  if (xml) conversion = Conversion::General;
  const Node& node = *state->Current();
  const bool general = conversion == Conversion::General;
  std::optional<uint64_t> number;
  bool isNumber = true;
  if (node.kind == Node::Kind::Integer) {
    if (node.integer >= 0) number = uint64_t(node.integer);
  } else if (node.kind == Node::Kind::Unsigned) {
    number = node.unsignedInteger;
  } else if (node.kind == Node::Kind::Float) {
    if (const auto parsed = ParseFloating<double>(node.text))
      number = WholeUnsigned(general ? RoundToEven(*parsed) : *parsed);
  } else if (general && node.kind == Node::Kind::Bool) {
    number = node.boolean ? 1 : 0;
  } else if (general && node.kind == Node::Kind::Text) {
    number = ParseWhole<uint64_t>(Trim(node.text));
  } else {
    isNumber = false;
  }
  if (number && *number <= max) {
    value = *number;
    return;
  }
  Fail(isNumber ? fmt::format("expected a whole number from 0 to {}", max)
                : fmt::format("expected a whole number, found {}", KindName(node)));
}

namespace {

/// A number node, a text naming NaN or an infinity, and with the general conversion any number text or a boolean.
template <class Floating>
std::optional<Floating> FloatingOf(const Node& node, bool general, bool xml) {
  switch (node.kind) {
    case Node::Kind::Integer:
      return static_cast<Floating>(node.integer);
    case Node::Kind::Unsigned:
      return static_cast<Floating>(node.unsignedInteger);
    case Node::Kind::Float:
      return ParseWhole<Floating>(node.text);
    case Node::Kind::Text:
      if (const auto special = xml ? XmlSpecialNumber(Trim(node.text)) : SpecialNumber(node.text))
        return static_cast<Floating>(*special);
      return general ? ParseFloating<Floating>(Trim(node.text)) : std::nullopt;
    case Node::Kind::Bool:
      return general ? std::optional<Floating>(node.boolean ? 1 : 0) : std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

void Archive::ReadFloat(float& value, Conversion conversion) {
  const Node& node = *state->Current();
  const auto number = FloatingOf<float>(node, conversion == Conversion::General || xml, xml);
  if (!number)
    Fail(IsNumber(node) ? "expected a number that fits in a float"
                        : fmt::format("expected a number, found {}", KindName(node)));
  value = *number;
}

void Archive::ReadDouble(double& value, Conversion conversion) {
  const Node& node = *state->Current();
  const auto number = FloatingOf<double>(node, conversion == Conversion::General || xml, xml);
  if (!number)
    Fail(IsNumber(node) ? "expected a number that fits in a double"
                        : fmt::format("expected a number, found {}", KindName(node)));
  value = *number;
}

void Archive::ReadText(std::string& value, Conversion conversion) {
  if (xml) conversion = Conversion::General;
  const Node& node = *state->Current();
  if (node.kind == Node::Kind::Text) {
    value = node.text;
    return;
  }
  if (conversion == Conversion::General) {
    switch (node.kind) {
      case Node::Kind::Bool:
        value = node.boolean ? "True" : "False";
        return;
      case Node::Kind::Integer:
        value = std::to_string(node.integer);
        return;
      case Node::Kind::Unsigned:
        value = std::to_string(node.unsignedInteger);
        return;
      case Node::Kind::Float:
        value = node.text;
        return;
      default:
        break;
    }
  }
  Fail(fmt::format("expected a text, found {}", KindName(node)));
}
