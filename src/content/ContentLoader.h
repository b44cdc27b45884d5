#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"
#include "foundation/FEntityManager.h"

class FEntityManagerData;

/// Reads the authored content of data/content/ into a registry. A file holds, under a class name, its entries by id,
/// and may give defaults for a class that every entry of that file starts from:
///
///     { "defaults": { "BlockData": { "biomeDataAffinity": "plain" } },
///       "BlockData": { "dirt": { "OrderRank": 1 }, "clay": { "HasRecipe": true } } }
///
/// Families are rules that make many entries at once (gear as material x slot); each registers its own section.
/// Every mistake throws a `DataError` naming the file and the entry.
namespace ContentLoader {

/// One reference, picture, sound or term that a file names, and where.
struct NamedThing {
  ContentNotes::Kind kind;
  std::string name;
  std::string place;  // "file.json: entry"
  ContentNotes::ClassTest isWanted = nullptr;
  std::string wantedClass;
};

/// What a family rule is given: the file being read, and a way to add entries.
class Builder {
 public:
  virtual ~Builder() = default;
  /// Takes a new entry in; `place` names where it came from in errors.
  virtual void Add(std::shared_ptr<FEntity> entry, const std::string& place) = 0;
  /// An entry already added, in any file read so far, or none.
  virtual FEntity* Find(const std::string& id) const = 0;
  /// Notes a name that the rule made up, to be checked like one read from a file.
  virtual void Name(ContentNotes::Kind kind, std::string name, const std::string& place,
                    ContentNotes::ClassTest isWanted = nullptr, std::string wantedClass = {}) = 0;
};

/// A family section: read its part of the file now, and expand it once every file is in.
struct Family {
  virtual ~Family() = default;
  virtual void Describe(Archive& archive) = 0;
  virtual void Expand(Builder& builder, const std::string& file) = 0;
};

namespace internal {
struct KindReader {
  std::string name;
  /// Reads the defaults and the entries of this class from one file.
  std::function<void(Archive&, bool defaults)> read;
  /// Hands over what was read, then forgets it.
  std::function<void(std::vector<std::pair<std::string, std::shared_ptr<FEntity>>>&)> take;
  std::function<void()> reset;
};
void AddKind(KindReader reader);
void AddFamily(std::string section, std::function<std::unique_ptr<Family>()> make);
/// Entries of the file being read, in order, with how many names each had noted.
void EntryRead(std::shared_ptr<FEntity> entry, size_t namesBefore);
size_t NamesSoFar();
}  // namespace internal

/// Lets files hold entries of class `T` (which has `void Describe(Archive&)`) under its class name, and makes the
/// class known to the registry with its direct base.
template <class T, class Base>
void RegisterKind();

/// Lets files hold a family section named `section`, read into a new `F`.
template <class F>
void RegisterFamily(std::string section) {
  internal::AddFamily(std::move(section), [] { return std::make_unique<F>(); });
}

/// Builds a new registry from every *.json file below `folder`, in file-name order. Entry references must resolve.
/// With `named`, it is given everything that the files named (references, pictures, sounds and terms), for the
/// content check; the game does without them, and they go with the load.
std::shared_ptr<FEntityManagerData> LoadFolder(const std::filesystem::path& folder,
                                               std::vector<NamedThing>* named = nullptr);

/// The configuration at data/config/<class>.json, read with content rules.
template <class T>
std::shared_ptr<T> LoadConfig(const std::filesystem::path& folder, const std::string& className);

/// Makes the registry asset and the content kinds known. The registry is built from data/content/ on first use.
void RegisterContent();

}  // namespace ContentLoader

namespace ContentLoader::internal {

/// One entry as a file holds it: it starts as a copy of the file's defaults.
template <class T>
struct EntryReader {
  static inline T* prototype = nullptr;
  std::shared_ptr<T> entry;
  void Describe(Archive& archive) {
    const size_t before = NamesSoFar();
    entry = prototype ? std::make_shared<T>(*prototype) : std::make_shared<T>();
    entry->Describe(archive);
    EntryRead(entry, before);
  }
};

}  // namespace ContentLoader::internal

template <class T, class Base>
void ContentLoader::RegisterKind() {
  RegisterContentKind<T, Base>();
  struct State {
    T defaults;
    OrderedMap<std::string, internal::EntryReader<T>> entries;
  };
  auto state = std::make_shared<State>();
  internal::AddKind({
      .name = TypeName<T>(),
      .read =
          [state](Archive& archive, bool defaults) {
            if (defaults) {
              archive(TypeName<T>(), state->defaults);
            } else {
              internal::EntryReader<T>::prototype = &state->defaults;
              archive(TypeName<T>(), state->entries);
              internal::EntryReader<T>::prototype = nullptr;
            }
          },
      .take =
          [state](std::vector<std::pair<std::string, std::shared_ptr<FEntity>>>& into) {
            for (auto& [id, reader] : state->entries) into.emplace_back(id, reader.entry);
            state->entries.clear();
          },
      .reset = [state] { state->defaults = T(); },
  });
}

template <class T>
std::shared_ptr<T> ContentLoader::LoadConfig(const std::filesystem::path& folder, const std::string& className) {
  auto config = std::make_shared<T>();
  const std::filesystem::path file = folder / (className + ".json");
  FromJson(ReadFile(file), *config, JsonOptions::Content(), file.filename().string());
  return config;
}
