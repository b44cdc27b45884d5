/*
 * Parses JSON or XML into one tree of nodes that callers walk step by step, and builds JSON in the
 * other direction by appending to a string. While reading, a stack of frames marks the current
 * node: entering a member, item or entry pushes a frame, the `Read` methods convert the node on
 * top, and `Leave` pops it. The path grows and shrinks with the frames, so that `Fail` can name
 * the place. While writing, another stack records whether a comma is due. Begin and end calls, and
 * enter and leave calls, must therefore pair up.
 */
#include "engine/data/Archive.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

#include "engine/core/Math.h"
#include "engine/data/Encoding.h"

namespace {

/// One value of a parsed JSON text. Numbers with a fraction or an exponent keep the text they were written as, so
/// that a float is read from it directly and not through a double.
struct Node {
  // The JSON reader stores whole numbers by sign: -5 becomes `Integer` and 5 becomes `Unsigned`.
  // Code that wants an integer has to handle both, and `Float` too, since 5.0 and whole numbers
  // beyond 64 bits are kept there.
  enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Float, Text, List, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  // Set when `EnterMember` finds the node and checked by `EndRecord`, which reports what nobody
  // asked for. Mutable because the tree is otherwise read through const pointers.
  mutable bool used = false;
  int64_t integer = 0;
  uint64_t unsignedInteger = 0;
  // The decoded text of a `Text`, or the number as written of a `Float`.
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

/// Reads a JSON text (RFC 8259, with a leading byte order mark allowed) into a tree of nodes in one pass. Each
/// container's items are gathered on a shared stack while it is read and moved into it, sized once, when it closes.
class TreeReader {
 public:
  /// Containers nested `keptDepth` deep or deeper are kept empty, with nothing of what they hold.
  TreeReader(std::string_view text, size_t keptDepth) : text(text), keptDepth(keptDepth) {}

  /// False, with `message` saying where and why, when the text is not one JSON value.
  bool Read(Node& root) {
    // A failure deep in the recursion unwinds to here as an exception. By then `root` may be
    // partly filled, so it is of no use after false.
    try {
      SkipByteOrderMark();
      Value(&root, 0);
      SkipSpace();
      if (at < text.size()) Error("expected the end of the text");
      return true;
    } catch (const Failure& failure) {
      message = failure.message;
      return false;
    }
  }

  std::string message;

 private:
  struct Failure {
    std::string message;
  };

  // Counts kept and skipped containers alike: 256 nested brackets pass and the next one fails.
  static constexpr size_t MAX_DEPTH = 256;

  [[noreturn]] void Error(std::string_view what) const {
    // Only the place is told, never the text found there: it may be part of a secret such as a login token.
    const std::string_view before = text.substr(0, std::min(at, text.size()));
    const size_t line = 1 + static_cast<size_t>(std::ranges::count(before, '\n'));
    const size_t lastBreak = before.rfind('\n');
    const size_t column = lastBreak == std::string_view::npos ? before.size() + 1 : before.size() - lastBreak;
    throw Failure{fmt::format("parse error at line {}, column {}: {}", line, column, what)};
  }

  // Bytes come back as 0..255 and the end as -1, so that no byte in the text, not even 0xFF, can
  // be taken for the end.
  int Peek() const { return at < text.size() ? static_cast<unsigned char>(text[at]) : -1; }

  void SkipByteOrderMark() {
    if (Peek() != 0xEF) return;
    if (text.substr(0, 3) != "\xEF\xBB\xBF") Error("a broken byte order mark");
    at = 3;
  }

  void SkipSpace() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
  }

  void Expect(char c, std::string_view what) {
    SkipSpace();
    // At the end of the text the caller's wording would mislead, so the message says that the text
    // broke off.
    if (Peek() != static_cast<unsigned char>(c)) Error(at < text.size() ? what : "unexpected end of the text");
    ++at;
  }

  /// Reads one value into `node`, or only checks it when `node` is none.
  void Value(Node* node, size_t depth) {
    SkipSpace();
    switch (Peek()) {
      case '{':
        return Object(node, depth);
      case '[':
        return List(node, depth);
      case '"':
        // The text is still decoded in full, so a skipped part with a bad escape or broken UTF-8
        // fails like a kept one.
        if (!node) return String(scratch);
        node->kind = Node::Kind::Text;
        return String(node->text);
      case 't':
        Literal("true");
        if (node) *node = {.kind = Node::Kind::Bool, .boolean = true};
        return;
      case 'f':
        Literal("false");
        if (node) *node = {.kind = Node::Kind::Bool, .boolean = false};
        return;
      case 'n':
        Literal("null");
        if (node) node->kind = Node::Kind::Null;
        return;
      case -1:
        // `Error` does not return, so this case does not run on into the number.
        Error("unexpected end of the text");
      default:
        return Number(node);
    }
  }

  void Literal(std::string_view word) {
    // Checks just the word's own letters. In "truex" the word matches, and the caller then fails
    // on the "x", where it expects a separator or the end.
    if (text.substr(at, word.size()) != word) Error("invalid literal");
    at += word.size();
  }

  /// Opens a container at `depth`, or throws when it nests too deep. Gives whether its contents are kept.
  bool Open(Node* node, Node::Kind kind, size_t depth) {
    // The tree is freed recursively, so a hostile file of endless brackets must not grow it without bound.
    if (depth >= MAX_DEPTH) throw Failure{"nests more than " + std::to_string(MAX_DEPTH) + " deep"};
    ++at;
    if (!node) return false;
    node->kind = kind;
    // A container that is not kept still has its kind set, so a later read can tell a list from an
    // object although both are empty. With a kept depth of 1, the root's members stay and the
    // containers among them are hollow.
    return depth < keptDepth;
  }

  /// Moves the items gathered since `start` into the container.
  void Close(Node& node, size_t start) {
    // Nested containers have taken their own items off the stack by now, so everything from
    // `start` on belongs to this one. With three items of outer containers below and two read
    // here, `start` is 3: two are moved out and three remain.
    node.items.assign(std::make_move_iterator(pending.begin() + static_cast<ptrdiff_t>(start)),
                      std::make_move_iterator(pending.end()));
    pending.resize(start);
  }

  void Object(Node* node, size_t depth) {
    const bool kept = Open(node, Node::Kind::Object, depth);
    const size_t start = pending.size();
    const size_t keysStart = pendingKeys.size();
    SkipSpace();
    if (Peek() == '}') {
      ++at;
      return;
    }
    for (;;) {
      SkipSpace();
      if (Peek() != '"') Error(at < text.size() ? "expected a member's name" : "unexpected end of the text");
      if (kept) {
        // The reference into `pendingKeys` lasts just for this call. Reading the member's value
        // may add keys of nested objects and move the whole vector.
        String(pendingKeys.emplace_back());
      } else {
        String(scratch);
      }
      Expect(':', "expected ':' after a member's name");
      Item(kept, depth);
      SkipSpace();
      if (Peek() == ',') {
        ++at;
        // Another name must follow the comma, so a trailing comma as in {"a":1,} is an error.
        continue;
      }
      Expect('}', "expected ',' or '}' after a member");
      break;
    }
    // Must come before `Close`, because `node` may be null when nothing is kept.
    if (!kept) return;
    Close(*node, start);
    // Keys and items were pushed in pairs, so taking both from their starting marks keeps keys[i]
    // beside items[i].
    node->keys.assign(std::make_move_iterator(pendingKeys.begin() + static_cast<ptrdiff_t>(keysStart)),
                      std::make_move_iterator(pendingKeys.end()));
    pendingKeys.resize(keysStart);
  }

  void List(Node* node, size_t depth) {
    const bool kept = Open(node, Node::Kind::List, depth);
    const size_t start = pending.size();
    SkipSpace();
    if (Peek() == ']') {
      ++at;
      return;
    }
    for (;;) {
      Item(kept, depth);
      SkipSpace();
      if (Peek() == ',') {
        ++at;
        // Going round again demands a value, so [1,] fails at the closing bracket.
        continue;
      }
      Expect(']', "expected ',' or ']' after an item");
      break;
    }
    if (kept) Close(*node, start);
  }

  /// An item of a container at `depth`, gathered when the container is kept.
  void Item(bool kept, size_t depth) {
    // The depth still rises in skipped content, which keeps the nesting limit in force there.
    if (!kept) return Value(nullptr, depth + 1);
    // Read apart and then moved in: reading it may grow the stack the finished items stand on.
    Node item;
    Value(&item, depth + 1);
    pending.push_back(std::move(item));
  }

  /// Reads a quoted text, decoding its escapes, into `out`. Bytes outside escapes must be UTF-8.
  void String(std::string& out) {
    out.clear();
    // Skips the opening quote; callers come here with `at` on it.
    ++at;
    for (;;) {
      const size_t runStart = at;
      while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
        ++at;
      }
      // Plain ASCII is copied a run at a time. The loop then stops at a quote, an escape, a
      // control character, a longer UTF-8 character or the end, and each of these is dealt with
      // below.
      out.append(text.data() + runStart, at - runStart);
      const int c = Peek();
      if (c == '"') {
        ++at;
        return;
      }
      if (c == -1) Error("a text without its closing quote");
      if (c < 0x20) Error("a control character in a text must be escaped");
      if (c == '\\') {
        Escape(out);
      } else {
        Utf8Sequence(out);
      }
    }
  }

  void Escape(std::string& out) {
    ++at;
    const int c = Peek();
    ++at;
    switch (c) {
      case '"':
        out += '"';
        return;
      case '\\':
        out += '\\';
        return;
      case '/':
        out += '/';
        return;
      case 'b':
        out += '\b';
        return;
      case 'f':
        out += '\f';
        return;
      case 'n':
        out += '\n';
        return;
      case 'r':
        out += '\r';
        return;
      case 't':
        out += '\t';
        return;
      case 'u':
        break;
      default:
        // Steps back so that the reported column is that of the unknown character and not the one
        // after it.
        --at;
        Error("an unknown escape in a text");
    }
    uint32_t code = HexQuad();
    if (code >= 0xDC00 && code <= 0xDFFF) Error("a lone low surrogate in a text");
    if (code >= 0xD800 && code <= 0xDBFF) {
      // A high surrogate must be followed at once by the escaped low one it pairs with.
      if (text.substr(at, 2) != "\\u") Error("a high surrogate without its low one");
      at += 2;
      const uint32_t low = HexQuad();
      if (low < 0xDC00 || low > 0xDFFF) Error("a high surrogate without its low one");
      // Each surrogate carries ten bits. D83D followed by DE00 gives 0x10000 + (0x3D << 10) +
      // 0x200, which is 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
  }

  uint32_t HexQuad() {
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i, ++at) {
      const int c = Peek();
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      // The end of the text also lands here, as `Peek` gives -1 and no digit matches.
      if (digit < 0) Error("\\u must be followed by four hexadecimal digits");
      code = code << 4 | static_cast<uint32_t>(digit);
    }
    return code;
  }

  static void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      // Code 0xE9 becomes the bytes C3 A9: its top bits, 3, go into the lead byte and its low six
      // bits, 0x29, into the next.
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | code >> 18);
      out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  /// Copies one multi-byte UTF-8 character, refusing overlong forms, surrogates and values beyond Unicode.
  void Utf8Sequence(std::string& out) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    // Most leads allow the full range, and four narrow it: after E0 or F0 a lower byte would be an
    // overlong form, after ED a higher one would be a surrogate, and after F4 a higher one would
    // pass U+10FFFF. Leads C0 and C1 could only begin overlong forms and are refused outright.
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      Error("a text that is not UTF-8");
    }
    for (size_t i = 1; i < length; ++i) {
      // A character cut off by the end of the text gives -1, which fits no range and is reported
      // as bad UTF-8.
      const int next = at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : -1;
      const bool fits = i == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
      if (!fits) Error("a text that is not UTF-8");
    }
    out.append(text.data() + at, length);
    at += length;
  }

  size_t Digits() {
    const size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at - first;
  }

  /// A number: an integer that fits 64 bits becomes one, and anything else keeps the text it was written as.
  void Number(Node* node) {
    const size_t first = at;
    const bool negative = Peek() == '-';
    if (negative) ++at;
    // Nothing but the zero is taken, so "012" stops after it and the caller refuses the "1" that
    // follows.
    if (Peek() == '0') {
      ++at;
    } else if (Digits() == 0) {
      Error(negative ? "a number without digits" : "unexpected character");
    }
    bool whole = true;
    if (Peek() == '.') {
      ++at;
      whole = false;
      if (Digits() == 0) Error("a number without digits after its point");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++at;
      whole = false;
      if (Peek() == '+' || Peek() == '-') ++at;
      if (Digits() == 0) Error("a number without digits in its exponent");
    }
    const std::string_view written = text.substr(first, at - first);
    const char* end = written.data() + written.size();
    if (whole && negative) {
      int64_t value = 0;
      // The digits are already checked, so the conversion can fail only by overflow. Such a number
      // falls through and is kept as a `Float` text: -9223372036854775809 and 18446744073709551616
      // both take that way.
      if (std::from_chars(written.data(), end, value).ec == std::errc()) {
        if (node) *node = {.kind = Node::Kind::Integer, .integer = value};
        return;
      }
    } else if (whole) {
      uint64_t value = 0;
      if (std::from_chars(written.data(), end, value).ec == std::errc()) {
        if (node) *node = {.kind = Node::Kind::Unsigned, .unsignedInteger = value};
        return;
      }
    }
    // Checked while reading, so that the message can give the line and column of the number.
    if (IsTooLarge(written)) Error("a number too large for a double");
    if (node) *node = {.kind = Node::Kind::Float, .text = std::string(written)};
  }

  /// Whether a well-formed number is beyond the largest double. One too small for the smallest becomes 0.
  static bool IsTooLarge(std::string_view written) {
    double value = 0;
    const auto result = std::from_chars(written.data(), written.data() + written.size(), value);
    // `from_chars` reports the same error for numbers too large and too small, so the rest of the
    // method has to tell the two apart.
    if (result.ec != std::errc::result_out_of_range) return false;
    // Out of range both ways: the power of ten of the first digit that is not zero tells which way.
    const size_t mantissaEnd = std::min(written.find_first_of("eE"), written.size());
    const std::string_view mantissa = written.substr(0, mantissaEnd);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t firstDigit = mantissa.find_first_of("123456789");
    // A number made of zeros is 0 whatever its exponent.
    if (firstDigit == std::string_view::npos) return false;
    // The place of the first non-zero digit as a power of ten: 0 for "1", 1 for "12.5" and -3 for
    // "0.001". A minus sign shifts the digit and the point alike and so cancels out.
    const int64_t place =
        firstDigit < point ? static_cast<int64_t>(point - firstDigit) - 1 : -static_cast<int64_t>(firstDigit - point);
    int64_t exponent = 0;
    if (mantissaEnd < written.size()) {
      std::string_view digits = written.substr(mantissaEnd + 1);
      const bool down = digits.front() == '-';
      if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
      // Saturated: any exponent of more than nine digits is far past either end.
      for (const char c : digits) exponent = std::min<int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);
      if (down) exponent = -exponent;
    }
    // "1e400" gives 0 + 400 and is too large; "0.001e-400" gives -3 - 400 and is not. The sum lies
    // far from 0 in both cases, as the number is known to be out of range.
    return place + exponent > 0;
  }

  std::string_view text;
  size_t at = 0;
  const size_t keptDepth;
  /// The items of the containers being read, innermost last, and the keys of the objects among them.
  std::vector<Node> pending;
  std::vector<std::string> pendingKeys;
  /// Where texts that are not kept are read to.
  std::string scratch;
};

// JSON has no number for these values, so they travel as quoted texts. The spelling must match
// what `AppendShortest` writes.
std::optional<double> SpecialNumber(std::string_view text) {
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

/// XML writes the infinities its own way.
std::optional<double> XmlSpecialNumber(std::string_view text) {
  // The common names are tried as well, so both "INF" and "Infinity" are accepted from XML.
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
  // `from_chars` does not accept a leading plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "12x" gives nothing instead of 12.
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
  // The comparison is negated so that NaN, for which both tests are false, is refused too. The
  // upper bound is excluded because 2^63 is one more than the largest signed value, and casting it
  // would be undefined.
  if (!(value >= -0x1p63 && value < 0x1p63) || value != std::trunc(value)) return std::nullopt;
  return static_cast<int64_t>(value);
}

std::optional<uint64_t> WholeUnsigned(double value) {
  if (!(value >= 0 && value < 0x1p64) || value != std::trunc(value)) return std::nullopt;
  return static_cast<uint64_t>(value);
}

// `XmlNode` calls itself for each level, so this bounds its use of the call stack as well as the
// tree.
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
      // Comments or CDATA sections can split an element's text into several pieces; they are
      // joined in document order, without the comments.
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) node.text += child.value();
    }
    return true;
  }
  node.kind = Node::Kind::Object;
  for (const pugi::xml_node child : element.children()) {
    // An element that holds other elements loses its own text, which is usually just the
    // indentation between them. Its attributes are not read.
    if (child.type() != pugi::node_element) continue;
    node.keys.emplace_back(child.name());
    node.items.emplace_back();
    // The reference to the last item stays valid, because the recursion adds to the child's
    // vectors and not to this one.
    if (!XmlNode(child, node.items.back(), depth + 1)) return false;
  }
  return true;
}

// An XML element without content could stand for an empty text, list or record. The tree stores it
// as a text, and `EnterList` and `BeginRecord` use this test to accept it as empty.
bool IsBlankText(const Node& node) {
  return node.kind == Node::Kind::Text && node.text.find_first_not_of(" \t\r\n") == std::string::npos;
}

template <class Floating>
void AppendShortest(std::string& out, Floating value) {
  if (std::isnan(value)) {
    // Quoted to keep the output valid JSON; `SpecialNumber` turns it back into a number on
    // reading.
    out += "\"NaN\"";
  } else if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  } else if (value == 0 && std::signbit(value)) {
    out += "-0.0";  // "-0" would read back as the integer 0
  } else {
    char buffer[32];
    // Gives the fewest digits that read back to the same value. This depends on the type: the
    // float 0.1f is written as 0.1, but widened to a double first it would be 0.10000000149011612.
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  }
}

void AppendQuoted(std::string& out, std::string_view text) {
  // Starts over on a repaired copy. It relies on `ToValidUtf8` returning text that passes the
  // check, as the recursion would not end otherwise.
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

// Keeps the output with its open containers, and the parsed tree with the frames that point into
// it. The tree must not change once a frame has been pushed, or those pointers would dangle.
struct Archive::State {
  struct WriteFrame {
    bool isList = false;
    // True until something is written into the container, and so tells whether a comma is due.
    bool first = true;
  };
  struct ReadFrame {
    const Node* node = nullptr;  // none for an entry that is absent
    size_t cursor = 0;           // where the next member is looked for first
    // Whether this frame added a step to the path, which `Leave` must then take away.
    bool hasStep = false;
  };

  std::string out;
  std::vector<WriteFrame> writing;
  Node root;
  std::vector<ReadFrame> reading;

  // Null inside an absent entry. There must be at least one frame, which the two `StartReading`
  // methods push.
  const Node* Current() const { return reading.back().node; }
};

Archive::Archive(const JsonOptions& options, std::string_view sourceName)
    : options(options), sourceName(sourceName), state(std::make_unique<State>()) {}

Archive::~Archive() = default;

// Joins the source, the path and the message, leaving out empty parts. Steps "orders", index 2 and
// "price" in "save.json" give "save.json: orders[2].price: " before the message.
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

// Moves the text out, so it can be taken once, after the last container has been closed.
std::string Archive::WrittenText() { return std::move(state->out); }

Archive::Mark Archive::WriteKey(std::string_view name) {
  State::WriteFrame& frame = state->writing.back();
  // Taken before the comma, so that `Rewind` removes the comma along with the key.
  const Mark mark{state->out.size(), frame.first};
  if (!frame.first) state->out += ',';
  frame.first = false;
  AppendQuoted(state->out, name);
  state->out += ':';
  return mark;
}

void Archive::Rewind(Mark mark) {
  // Drops a key and whatever was written after it. With {"a":1 written, the next key gets a mark
  // of 6, and rewinding cuts back to that. The frame of the object that holds the key must be on
  // top again, so containers opened since then have to be closed first.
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
  // The comma belongs to the enclosing list, so this has to run before the new frame is pushed.
  BeforeValue(state->out, state->writing);
  state->out += '{';
  state->writing.push_back({.isList = false});
}

bool Archive::EndObject() {
  // Members that were rewound do not count, because `Rewind` restores the flag. A caller can use
  // the result to drop an object that turned out empty.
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
  // With a depth of 1 the root's plain members are kept and nested containers are checked but left
  // empty; the other value sets no limit on what is kept.
  TreeReader reader(json, options.topLevelOnly ? 1 : std::numeric_limits<size_t>::max());
  if (!reader.Read(state->root)) Fail(reader.message);
  if (state->root.kind == Node::Kind::Null) Fail("holds nothing but null");
  state->reading.push_back({.node = &state->root});
}

void Archive::StartReadingXml(std::string_view text, std::string_view rootName) {
  reading = true;
  // From here on the `Read` methods use the general conversion, as "12" and "true" arrive as
  // texts.
  xml = true;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) Fail(fmt::format("is not well-formed XML ({} at byte {})", parsed.description(), parsed.offset));
  const pugi::xml_node root = document.document_element();
  if (!root || root.name() != rootName) Fail(fmt::format("is not an XML document of \"{}\"", rootName));
  // The nodes copy names and texts out of the document, which is destroyed when this method
  // returns.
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
      // Wraps around, so members in another order are found as well. With keys a, b and c and b
      // found last, the cursor is 2 and the search goes c, a, b. A cursor past the last key comes
      // back to 0.
      const size_t i = (frame.cursor + k) % keys.size();
      if (keys[i] != name) continue;
      found = &frame.node->items[i];
      found->used = true;
      frame.cursor = i + 1;
    }
  }
  path.push_back({name});
  // A frame and a step are pushed even when the member is missing, so `Leave` is due whatever this
  // returns. The push may move the frames, so `frame` must not be used after it.
  state->reading.push_back({.node = found, .hasStep = true});
  return found != nullptr;
}

// Makes everything entered below it absent too, and adds no step to the path.
void Archive::EnterAbsent() { state->reading.push_back({}); }

size_t Archive::EnterList() {
  const Node& node = *state->Current();
  // Pushes no frame here or below: this checks the current node and gives the count, and the items
  // are then entered one at a time with `EnterItem`. The node must be present.
  if (xml && IsBlankText(node)) return 0;
  // An XML list is an element of items, whatever they are called.
  if (xml && node.kind == Node::Kind::Object) return node.items.size();
  if (node.kind != Node::Kind::List) Fail(fmt::format("expected a list, found {}", KindName(node)));
  return node.items.size();
}

void Archive::EnterItem(size_t index) {
  path.push_back({.index = index, .isIndex = true});
  // The index must be below the count from `EnterList`; it is not checked here.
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
  // A view into the tree, valid as long as the archive keeps it. Entries are taken by position, so
  // a repeated key gives an entry each time.
  return map.keys[index];
}

void Archive::Leave() {
  // The flag has to be read before its frame is popped.
  if (state->reading.back().hasStep) path.pop_back();
  state->reading.pop_back();
}

void Archive::BeginRecord() {
  const Node* node = state->Current();
  if (xml && node && IsBlankText(*node)) return;
  // An absent node passes: its members then all read as absent. A JSON null does not, so callers
  // that allow it must test `IsNull` first.
  if (node && node->kind != Node::Kind::Object) Fail(fmt::format("expected an object, found {}", KindName(*node)));
}

void Archive::EndRecord() {
  const Node* node = state->Current();
  // Outside strict reading, unknown members are ignored.
  if (!node || !options.strict) return;
  for (size_t i = 0; i < node->items.size(); ++i) {
    if (node->items[i].used) continue;
    const auto& keys = node->keys;
    // An unused member whose name also stands earlier in the object is reported as a repeat: in
    // {"a":1,"a":2} a single lookup uses the first and leaves the second.
    const bool isRepeat = std::find(keys.begin(), keys.begin() + static_cast<ptrdiff_t>(i), keys[i]) !=
                          keys.begin() + static_cast<ptrdiff_t>(i);
    // Added so that the message names the member; it need not be removed, as `Fail` throws.
    path.push_back({keys[i]});
    Fail(isRepeat ? "given more than once" : "unknown field");
  }
}

bool Archive::IsNull() const {
  const Node* node = state->Current();
  // An absent entry is not null, so callers can tell a missing member from one set to null.
  return node && node->kind == Node::Kind::Null;
}

bool Archive::IsText() const {
  const Node* node = state->Current();
  return node && node->kind == Node::Kind::Text;
}

bool Archive::Drop(std::string_view message) {
  // Strict reading stops here with the message; otherwise the result is false and reading can go
  // on.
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
      // Any number but zero counts as true, 0.5 included.
      value = number != 0;
      return;
    }
    if (node.kind == Node::Kind::Text) {
      const std::string_view text = Trim(node.text);
      if (enum_detail::SameIgnoringCase(text, "true") || enum_detail::SameIgnoringCase(text, "false")) {
        // One of the two words has matched, so the length tells which: "true" has four letters and
        // "false" five.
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
  // Chooses the message: a value of an accepted kind that has a fraction or is out of range gets
  // the bounds, and another kind is named.
  bool isNumber = true;
  if (node.kind == Node::Kind::Integer) {
    number = node.integer;
  } else if (node.kind == Node::Kind::Unsigned) {
    // Larger values leave `number` empty and fail as out of range instead of wrapping to negative
    // ones.
    if (node.unsignedInteger <= uint64_t(std::numeric_limits<int64_t>::max())) number = int64_t(node.unsignedInteger);
  } else if (node.kind == Node::Kind::Float) {
    // Takes 3.0 with either conversion. 2.5 fails with the strict one and becomes 2 with the
    // general one, which rounds halves to the even neighbour.
    if (const auto parsed = ParseFloating<double>(node.text))
      number = WholeSigned(general ? RoundToEven(*parsed) : *parsed);
  } else if (general && node.kind == Node::Kind::Bool) {
    number = node.boolean ? 1 : 0;
  } else if (general && node.kind == Node::Kind::Text) {
    // A text must be a plain integer: " 12 " passes after trimming, but "12.0" does not.
    number = ParseWhole<int64_t>(Trim(node.text));
  } else {
    isNumber = false;
  }
  if (number && *number >= min && *number <= max) {
    // Assigned after all checks, so a failed read leaves the caller's value as it was.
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
    // A negative number leaves `number` empty and is reported as out of range. "-0" is stored as
    // the signed integer 0 and passes.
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
      // Parsed as the target type itself, which avoids rounding twice. A value such as 1e300 fits
      // a double but gives nothing for a float.
      return ParseWhole<Floating>(node.text);
    case Node::Kind::Text:
      // The special names are accepted without the general conversion, since that is how this
      // class writes them. In JSON they must match exactly; in XML surrounding space is dropped.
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
  // Integers convert to either type, so a number that fails here was one kept as text and out of
  // the type's range.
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
        // Capitalised, unlike the JSON words; `ReadBool` ignores case and so takes these texts
        // back.
        value = node.boolean ? "True" : "False";
        return;
      case Node::Kind::Integer:
        value = std::to_string(node.integer);
        return;
      case Node::Kind::Unsigned:
        value = std::to_string(node.unsignedInteger);
        return;
      case Node::Kind::Float:
        // Gives the number as it was written, so 1.50 stays "1.50" and no digit is lost.
        value = node.text;
        return;
      default:
        break;
    }
  }
  Fail(fmt::format("expected a text, found {}", KindName(node)));
}
