/*
 * Parses a JSON text into a tree and copies single values out of it by pointer. The tree type is
 * defined only here, which keeps the JSON library out of the header.
 */
#include "engine/data/JsonPointer.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataError.h"

namespace {

using Json = nlohmann::json;

JsonValue ValueOf(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      return {.kind = JsonValue::Kind::Null};
    case Json::value_t::boolean:
      return {.kind = JsonValue::Kind::Bool, .number = json.get<bool>() ? 1.0 : 0.0};
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      // Integers become doubles too, so those beyond 2^53 may lose their last digits.
      return {.kind = JsonValue::Kind::Number, .number = json.get<double>()};
    case Json::value_t::string:
      return {.kind = JsonValue::Kind::Text, .text = json.get<std::string>()};
    case Json::value_t::array:
      return {.kind = JsonValue::Kind::List, .text = json.dump()};
    default:
      // The library keeps members sorted by name, so {"b":1,"a":2} is written back as
      // {"a":2,"b":1}.
      return {.kind = JsonValue::Kind::Object, .text = json.dump()};
  }
}

}  // namespace

struct JsonDocument::Tree {
  Json json;
};

JsonDocument::JsonDocument(std::string_view json) : tree(std::make_unique<Tree>()) {
  // The last argument turns exceptions off; a bad text gives a discarded value instead.
  tree->json = Json::parse(json, nullptr, false);
  if (tree->json.is_discarded()) throw DataError("not a JSON text");
}

// These are defined here because `unique_ptr` needs the complete `Tree` to delete it. A moved-from
// document has no tree and must not be searched.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonValue JsonDocument::Find(std::string_view pointer) const {
  try {
    const Json::json_pointer at{std::string(pointer)};
    return tree->json.contains(at) ? ValueOf(tree->json.at(at)) : JsonValue{};
  } catch (const Json::exception& error) {
    throw DataError("\"" + std::string(pointer) + "\" is not a JSON pointer: " + error.what());
  }
}

JsonValue FindJsonValue(std::string_view json, std::string_view pointer) { return JsonDocument(json).Find(pointer); }
