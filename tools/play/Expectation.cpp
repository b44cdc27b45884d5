/*
 * Splits an expectation line into pointer, operator and value, then tests it against a JSON text.
 * Parse admits only known operators, which lets the Compare overloads end in an unchecked last
 * case. Check decides from the value whether numbers or texts are compared, and throws for an
 * expectation that makes no sense but returns a message for one that is merely not met.
 */
#include "tools/play/Expectation.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/data/JsonPointer.h"

namespace {

constexpr std::array NUMBER_OPS = {"==", "!=", "<", "<=", ">", ">="};

bool IsNumberOp(std::string_view op) { return std::find(NUMBER_OPS.begin(), NUMBER_OPS.end(), op) != NUMBER_OPS.end(); }

/// The number a text stands for, including the words the save format uses for values that are not finite.
std::optional<double> NumberIn(std::string_view text) {
  if (text == "true") return 1;
  if (text == "false") return 0;
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  double number = 0;
  // The whole text must be used up, so "12 " and "12abc" are texts, as is "+5", since from_chars
  // takes no leading plus.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

bool Compare(double actual, std::string_view op, double expected) {
  // NaN is a value the game can hold, so a check for it must be able to pass.
  const bool equal = actual == expected || (std::isnan(actual) && std::isnan(expected));
  if (op == "==") return equal;
  if (op == "!=") return !equal;
  if (op == "<") return actual < expected;
  if (op == "<=") return actual <= expected;
  if (op == ">") return actual > expected;
  return actual >= expected;
}

bool Compare(const std::string& actual, std::string_view op, std::string_view expected) {
  if (op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  // Only "contains" gets this far: Check has already refused the ordering operators for texts.
  return actual.find(expected) != std::string::npos;
}

}  // namespace

Expectation Expectation::Parse(std::string_view line) {
  const size_t pointerEnd = line.find(' ');
  const size_t opStart = line.find_first_not_of(' ', pointerEnd);
  const size_t opEnd = line.find(' ', opStart);
  const size_t valueStart = line.find_first_not_of(' ', opEnd);
  // A missing part leaves npos, which each later search passes on, so this one test covers them
  // all: "/picks >" has no opEnd and therefore no valueStart.
  if (valueStart == std::string_view::npos) throw std::invalid_argument("expected POINTER OP VALUE");
  Expectation expectation{std::string(line.substr(0, pointerEnd)), std::string(line.substr(opStart, opEnd - opStart)),
                          std::string(line.substr(valueStart))};
  if (!expectation.pointer.starts_with('/')) {
    throw std::invalid_argument("\"" + expectation.pointer + "\" is not a JSON pointer such as /picks");
  }
  if (!IsNumberOp(expectation.op) && expectation.op != "contains") {
    throw std::invalid_argument("\"" + expectation.op + "\" is none of == != < <= > >= contains");
  }
  return expectation;
}

std::optional<std::string> Expectation::Check(std::string_view json) const {
  const JsonValue actual = FindJsonValue(json, pointer);
  // The size test keeps a lone quote mark from counting as both the opening and the closing one.
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  const std::string text = quoted ? value.substr(1, value.size() - 2) : value;
  // Quotes force a text: "12" in quotes allows == but makes > throw below.
  std::optional<double> number = quoted ? std::nullopt : NumberIn(value);
  if (number && op == "contains") throw std::invalid_argument("contains looks for a text, not a number");
  if (!number && op != "==" && op != "!=" && op != "contains") {
    throw std::invalid_argument(op + " compares numbers, not the text \"" + text + "\"");
  }

  bool met = false;
  std::string shown;
  switch (actual.kind) {
    case JsonValue::Kind::List:
    case JsonValue::Kind::Object:
      throw std::invalid_argument(pointer + " is not a single value");
    case JsonValue::Kind::Text:
      shown = "\"" + actual.text + "\"";
      // A text member that reads as a number is compared as one, so a stored "Infinity" meets > 5.
      if (const auto inText = NumberIn(actual.text); number && inText) {
        met = Compare(*inText, op, *number);
      } else {
        // A text that is no number differs from every number: only != is met.
        met = number ? op == "!=" : Compare(actual.text, op, text);
      }
      break;
    default:
      shown = actual.kind == JsonValue::Kind::Absent ? "absent" : fmt::format("{}", actual.number);
      // Against a text value only != is met here, so an absent member does not equal "".
      met = number ? Compare(actual.number, op, *number) : op == "!=";
      break;
  }
  if (met) return std::nullopt;
  return fmt::format("{} is {}, not {} {}", pointer, shown, op, value);
}
