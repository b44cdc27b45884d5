#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The texts that players read, looked up by term key: a category, a slash and a key, such as "UI_POPUP/Hello".
/// Keys compare without regard to case. Main thread only.
///
/// Texts live in data/text/, one JSON file for each feature, a category to an object of keys to texts:
///
///     { "UI_POPUP": { "Hello": "Hello, {[NAME]}!", "Bye": "See you soon." } }
///
/// A text may hold parameters, written "{[NAME]}", that the caller fills in.
namespace Terms {

using Parameter = std::pair<std::string_view, std::string_view>;

/// Replaces all texts with those of the folder's *.json files. Throws `DataError` for a damaged file or a term that
/// two places give, naming both; the texts are then unchanged.
void LoadFolder(const std::filesystem::path& folder);

bool Has(std::string_view term);

/// Fills a text's parameters from `valueOf`, which gives none for a parameter it lacks. Besides "{[NAME]}", a text may
/// pick a word by a number: "{[NUM|chest|chests]}" reads "chest" when NUM is 1 and "chests" for any other value.
/// Parameters not given stay as they are; a value is never searched for parameters of its own.
std::string Fill(std::string text, const std::function<std::optional<std::string_view>(std::string_view)>& valueOf);

/// The text of `term` with each "{[NAME]}" replaced by its parameter's value: Get("UI_POPUP/Hello", {{"NAME", "Ada"}}).
/// Parameters that the text lacks are ignored, and those it has but is not given stay as they are. A missing term
/// gives the key itself, and is remembered in `MissingTerms`.
std::string Get(std::string_view term, std::initializer_list<Parameter> parameters = {});

/// Each term that `Get` could not find, once, in the order they were asked for; a scripted run fails on any.
const std::vector<std::string>& MissingTerms();
void ForgetMissingTerms();

}  // namespace Terms
