/*
 * Loads a folder of JSON texts into one hash table and answers lookups from it, filling in
 * parameters on the way out. `LoadFolder` builds a new table file by file and swaps it in at the
 * end, while `Get` looks a term up, passes its text through `Fill`, and notes the terms it cannot
 * find. Table and notes share one static state, and keys are folded to lower case both when stored
 * and when asked for.
 */
#include "engine/data/Terms.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/data/Archive.h"
#include "engine/data/Files.h"

namespace fs = std::filesystem;

namespace {

struct Text {
  std::string text;
  /// Which of the folder's files gave it, by its place among them, for the error of a term given twice.
  uint32_t file = 0;
};

using Table = std::unordered_map<std::string, Text>;

// `missing` keeps the order of asking and `missingSet` tells quickly whether a term is listed
// already; the two must change together.
struct Known {
  Table texts;
  std::vector<std::string> missing;
  std::unordered_set<std::string> missingSet;
};

Known& TheTerms() {
  static Known known;
  return known;
}

std::string Folded(std::string_view term) {
  std::string folded(term);
  // Only A to Z change, by adding 32 ('A' 65 becomes 'a' 97); bytes of other UTF-8 letters pass
  // through as they are.
  std::ranges::transform(folded, folded.begin(), [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return folded;
}

/// Adds the texts of `files[index]`, whose earlier files are in already.
void AddFile(const std::vector<fs::path>& files, uint32_t index, Table& texts) {
  const fs::path& file = files[index];
  const std::string name = file.filename().string();
  OrderedMap<std::string, OrderedMap<std::string, std::string>> categories;
  FromJson(ReadFile(file), categories, JsonOptions::Content(), name);
  for (const auto& [category, terms] : categories) {
    for (const auto& [key, text] : terms) {
      const std::string term = category + "/" + key;
      // Inserts only when the folded key is new, so "UI/Ok" and "ui/OK" clash, within one file as
      // well as across two.
      const auto [place, isNew] = texts.try_emplace(Folded(term), Text{text, index});
      if (!isNew) {
        const std::string earlier = files[place->second.file].filename().string();
        throw DataError(fmt::format("{}: {} is given in {} as well", name, term, earlier));
      }
    }
  }
}

std::string Filled(std::string text, std::initializer_list<Terms::Parameter> parameters) {
  return Terms::Fill(std::move(text), [&](std::string_view name) -> std::optional<std::string_view> {
    const auto given = std::ranges::find(parameters, name, &Terms::Parameter::first);
    if (given == parameters.end()) return std::nullopt;
    return given->second;
  });
}

}  // namespace

void Terms::LoadFolder(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the same file the earlier one in a clash error
  // on every run.
  std::ranges::sort(files);
  Table texts;
  for (uint32_t index = 0; index < files.size(); ++index) AddFile(files, index, texts);
  // Reached only when every file loaded, so an error on the way leaves the old texts in place.
  TheTerms().texts = std::move(texts);
}

std::string Terms::Fill(std::string text,
                        const std::function<std::optional<std::string_view>(std::string_view)>& valueOf) {
  for (size_t start = text.find("{["); start != std::string::npos; start = text.find("{[", start)) {
    const size_t end = text.find("]}", start + 2);
    if (end == std::string::npos) break;
    const std::string_view inside = std::string_view(text).substr(start + 2, end - start - 2);
    const size_t bar = inside.find('|');
    const auto given = valueOf(inside.substr(0, bar));
    if (!given) {
      // Steps past the unknown parameter; otherwise the search would find the same opening again
      // and never end.
      start = end + 2;
      continue;
    }
    // An own copy, since `inside` and `forms` look into `text`, which the replacement below
    // rewrites.
    std::string value(*given);
    if (bar != std::string_view::npos) {
      // One form for one, the other for every other number.
      const std::string_view forms = inside.substr(bar + 1);
      const size_t second = forms.find('|');
      // For "{[N|a|b]}" the forms are "a|b": the value "1" takes "a", any other takes "b". The
      // comparison is of text, so "1.0" takes "b". A single form serves every value.
      value = std::string(value == "1" ? forms.substr(0, second)
                                       : (second == std::string_view::npos ? forms : forms.substr(second + 1)));
    }
    text.replace(start, end + 2 - start, value);
    // Goes on behind the inserted value, so a value that itself holds "{[" is not expanded.
    start += value.size();
  }
  return text;
}

bool Terms::Has(std::string_view term) { return TheTerms().texts.contains(Folded(term)); }

std::string Terms::Get(std::string_view term, std::initializer_list<Parameter> parameters) {
  Known& known = TheTerms();
  const auto found = known.texts.find(Folded(term));
  if (found != known.texts.end()) return Filled(found->second.text, parameters);
  if (known.missingSet.emplace(term).second) known.missing.emplace_back(term);
  return std::string(term);
}

const std::vector<std::string>& Terms::MissingTerms() { return TheTerms().missing; }

void Terms::ForgetMissingTerms() {
  TheTerms().missing.clear();
  TheTerms().missingSet.clear();
}
