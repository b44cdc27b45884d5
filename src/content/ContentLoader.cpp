/*
 * Turns a folder of JSON files into one checked registry of entries. Each file is read through the
 * registered kinds, its entries go into the registry at once, and its families wait until all
 * files are read and then expand into further entries. Names that the data mentions are noted
 * along the way with the place they came from, and are checked last, so an entry may refer to one
 * in a later file. The state of a load is reached through the pointer `loading`, which is set only
 * while `LoadFolder` runs.
 */
#include "content/ContentLoader.h"

#include <unordered_map>

#include "content/ContentKinds.h"
#include "engine/core/Paths.h"
#include "engine/data/DataError.h"
#include "engine/scene/Resources.h"

namespace {

using ContentLoader::Builder;
using ContentLoader::Family;
using ContentLoader::NamedThing;
namespace internal = ContentLoader::internal;

// A function's static is built on first use, so registration works however early it runs. The
// order of the list is the order of reading.
std::vector<internal::KindReader>& Kinds() {
  static std::vector<internal::KindReader> kinds;
  return kinds;
}

std::vector<std::pair<std::string, std::function<std::unique_ptr<Family>()>>>& Families() {
  static std::vector<std::pair<std::string, std::function<std::unique_ptr<Family>()>>> families;
  return families;
}

/// What the load in progress has gathered; none outside a load.
struct LoadState {
  std::string file;
  // Only grows during a load: `namesOfEntry` holds positions in it, as a first index and one past
  // the last.
  std::vector<NamedThing> names;
  /// The names noted while each entry of the current file was read.
  std::unordered_map<const FEntity*, std::pair<size_t, size_t>> namesOfEntry;
};
LoadState* loading = nullptr;

// Changes A to Z alone, whatever the locale; the bytes of other letters stay as they are.
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char letter) { return letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : letter; });
  return lower;
}

/// A stable integer id from the text id, so that equality does not depend on the order of files.
int32_t IntegerId(std::string_view id) {
  // Unsigned arithmetic, so overflow wraps around by definition. The result may be negative once
  // it is cast to a signed integer.
  uint32_t hash = 2166136261u;
  for (const char letter : id) hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
  return static_cast<int32_t>(hash);
}

struct Defaults {
  void Describe(Archive& archive) {
    for (auto& kind : Kinds()) kind.read(archive, true);
  }
};

struct File {
  std::vector<std::pair<std::string, std::unique_ptr<Family>>> families;

  void Describe(Archive& archive) {
    Defaults defaults;
    // Defaults are described before the entries of any kind, so they are known when the entries
    // are read.
    archive("defaults", defaults);
    for (auto& kind : Kinds()) kind.read(archive, false);
    for (auto& [section, family] : families) archive(section, *family);
  }
};

class RegistryBuilder : public Builder {
 public:
  void Add(std::shared_ptr<FEntity> entry, const std::string& place) override {
    // Comes first, since the hash, the name and both clash tests rest on the lower-case id:
    // "Stone" and "stone" are the same id, and the second one is refused.
    entry->id = LowerCase(entry->id);
    entry->intID = IntegerId(entry->id);
    entry->SetName(entry->id);
    if (const auto taken = places.find(entry->id); taken != places.end()) {
      throw DataError(place + ": the id \"" + entry->id + "\" is already taken by " + taken->second);
    }
    // An equal id was refused above, so a hit here means two different texts with one hash.
    // Integer ids must stay unique, hence the request to rename.
    if (const auto clash = intIds.find(entry->intID); clash != intIds.end()) {
      throw DataError(place + ": the id \"" + entry->id + "\" hashes like \"" + clash->second + "\"; rename one");
    }
    try {
      registry->Add(entry);
    } catch (const std::invalid_argument& error) {
      throw DataError(place + ": " + error.what());
    }
    places.emplace(entry->id, place);
    intIds.emplace(entry->intID, entry->id);
  }

  // Sees only what has been added so far, which is why the order in which families expand matters.
  FEntity* Find(const std::string& id) const override { return registry->FindById(LowerCase(id)); }

  void Name(ContentNotes::Kind kind, std::string name, const std::string& place, ContentNotes::ClassTest isWanted,
            std::string wantedClass) override {
    loading->names.push_back({kind, std::move(name), place, isWanted, std::move(wantedClass)});
  }

  std::shared_ptr<FEntityManagerData> registry = std::make_shared<FEntityManagerData>();

 private:
  std::unordered_map<std::string, std::string> places;
  std::unordered_map<int32_t, std::string> intIds;
};

void ReadOneFile(const std::filesystem::path& path, const std::string& label, RegistryBuilder& builder,
                 std::vector<std::pair<std::string, std::unique_ptr<Family>>>& pending) {
  loading->file = label;
  loading->namesOfEntry.clear();
  const size_t firstName = loading->names.size();
  // The kind readers are shared by all files and are reset before each one, while families are
  // made anew for every file.
  for (auto& kind : Kinds()) kind.reset();
  File file;
  for (auto& [section, make] : Families()) file.families.emplace_back(section, make());
  FromJson(ReadFile(path), file, JsonOptions::Content(), label);

  for (size_t i = firstName; i < loading->names.size(); ++i) loading->names[i].place = label;
  for (auto& kind : Kinds()) {
    std::vector<std::pair<std::string, std::shared_ptr<FEntity>>> entries;
    kind.take(entries);
    for (auto& [id, entry] : entries) {
      const std::string place = label + ": " + id;
      // Narrows the place from the file to the entry. With the range 4 to 7, names 4, 5 and 6 get
      // a place such as "blocks.json: stone", and an error can point to that entry.
      if (const auto range = loading->namesOfEntry.find(entry.get()); range != loading->namesOfEntry.end()) {
        for (size_t i = range->second.first; i < range->second.second; ++i) loading->names[i].place = place;
      }
      entry->id = id;
      builder.Add(std::move(entry), place);
    }
  }
  for (auto& [section, family] : file.families) pending.emplace_back(label + ": " + section, std::move(family));
}

void CheckReferences(const FEntityManagerData& registry) {
  for (const NamedThing& named : loading->names) {
    if (named.kind != ContentNotes::Kind::Entry) continue;
    const FEntity* entry = registry.FindById(LowerCase(named.name));
    if (!entry) throw DataError(named.place + ": nothing has the id \"" + named.name + "\"");
    // Without a test, an entry of any class will do.
    if (named.isWanted && !named.isWanted(*entry)) {
      throw DataError(named.place + ": \"" + named.name + "\" is a " + TypeName(typeid(*entry)) + ", not a " +
                      named.wantedClass);
    }
  }
}

}  // namespace

void ContentNotes::Note(Kind kind, std::string_view name, ClassTest isWanted, std::string_view wantedClass) {
  if (!loading) return;
  loading->names.push_back({kind, std::string(name), loading->file, isWanted, std::string(wantedClass)});
}

void ContentLoader::internal::AddKind(KindReader reader) {
  // The first registration of a name wins and a repeated one is ignored, so registering twice does
  // not read a section twice.
  for (const auto& known : Kinds()) {
    if (known.name == reader.name) return;
  }
  Kinds().push_back(std::move(reader));
}

void ContentLoader::internal::AddFamily(std::string section, std::function<std::unique_ptr<Family>()> make) {
  for (const auto& known : Families()) {
    if (known.first == section) return;
  }
  Families().emplace_back(std::move(section), std::move(make));
}

// The caller takes `NamesSoFar` before it reads an entry and passes it here afterwards; what was
// noted in between belongs to that entry.
void ContentLoader::internal::EntryRead(std::shared_ptr<FEntity> entry, size_t namesBefore) {
  if (loading) loading->namesOfEntry[entry.get()] = {namesBefore, loading->names.size()};
}

size_t ContentLoader::internal::NamesSoFar() { return loading ? loading->names.size() : 0; }

std::shared_ptr<FEntityManagerData> ContentLoader::LoadFolder(const std::filesystem::path& folder,
                                                              std::vector<NamedThing>* named) {
  LoadState state;
  loading = &state;
  // Clears the pointer on every way out, exceptions included, as `state` is a local that ends with
  // this function.
  struct Stop {
    ~Stop() { loading = nullptr; }
  } stop;

  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
  }
  // Directory iteration has no fixed order; sorting makes the order of entries, and which of two
  // clashing ids is reported, the same on each run.
  std::sort(files.begin(), files.end());

  RegistryBuilder builder;
  std::vector<std::pair<std::string, std::unique_ptr<Family>>> pending;
  for (const auto& path : files) {
    ReadOneFile(path, std::filesystem::relative(path, folder).generic_string(), builder, pending);
  }
  // Families expand one kind after another, in the order they were registered, so that a later one may name what an
  // earlier one made: the pickaxe wiring names pickaxes of the ladder, whatever the files are called.
  for (const auto& [section, make] : Families()) {
    // The colon and space keep a section from matching the tail of a longer one: ": ladder" fits
    // "a.json: ladder" but not "a.json: stepladder".
    const std::string suffix = ": " + section;
    for (auto& [place, family] : pending) {
      if (!place.ends_with(suffix)) continue;
      // Names noted during the expansion are thereby reported under the family's place.
      loading->file = place;
      family->Expand(builder, place);
    }
  }
  CheckReferences(*builder.registry);
  // Handed over after the check, so a failed load leaves the caller's list untouched.
  if (named) *named = std::move(state.names);
  return builder.registry;
}

void ContentLoader::RegisterContent() {
  // Has to come before the registry can be loaded, or the loader would know no kinds to read.
  RegisterContentKinds();
  Resources::RegisterAsset<FEntityManagerData>(FEntityManagerData::PATH,
                                               [] { return LoadFolder(Paths::Asset("data/content")); });
}
