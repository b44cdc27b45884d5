#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "foundation/FEntityManager.h"

/// What a content file names besides its own fields: other entries, pictures, sounds and terms. The loader notes each
/// name as it is read, together with the file and the entry that hold it, so that a name that leads nowhere can be
/// reported with its place once everything is in.
namespace ContentNotes {

enum class Kind { Entry, Picture, Sound, Term };

/// Tells whether an entry is of the class a reference asks for.
using ClassTest = bool (*)(const FEntity& entry);

/// Called by the references below while they are read. Outside a content load it does nothing.
void Note(Kind kind, std::string_view name, ClassTest isWanted = nullptr, std::string_view wantedClass = {});

}  // namespace ContentNotes

/// A reference from one entry to another, written in a file as the other's id. Empty means none. It keeps what it
/// found until the registry changes, so reading it every frame costs no lookup.
template <class T>
class ContentRef {
 public:
  ContentRef() = default;
  ContentRef(std::string id) : id(std::move(id)) {}

  const std::string& Id() const { return id; }
  bool IsSet() const { return !id.empty(); }
  /// The entry, or none when unset, unknown or of another class.
  T* Get() const {
    if (id.empty()) return nullptr;
    if (const uint64_t now = internal::Generation(); foundAt != now) {
      found = FEntityManager::Get<T>(id);
      foundAt = now;
    }
    return found;
  }
  T* operator->() const { return Get(); }
  bool operator==(const ContentRef& other) const { return id == other.id; }

  std::string ToArchive() const { return id; }
  void FromArchive(std::string text) {
    id = std::move(text);
    foundAt = 0;
    if (!id.empty()) ContentNotes::Note(ContentNotes::Kind::Entry, id, &IsWanted, TypeName<T>());
  }

 private:
  static bool IsWanted(const FEntity& entry) { return dynamic_cast<const T*>(&entry) != nullptr; }

  std::string id;
  mutable T* found = nullptr;
  /// The registry's generation when `found` was looked up; 0 for never.
  mutable uint64_t foundAt = 0;
};

/// A name that must be found in one of the authored collections: pictures ("blocks/dirt"), sounds or terms.
template <ContentNotes::Kind K>
class AuthoredName {
 public:
  AuthoredName() = default;
  AuthoredName(std::string name) : name(std::move(name)) {}

  const std::string& Name() const { return name; }
  bool IsSet() const { return !name.empty(); }
  bool operator==(const AuthoredName& other) const = default;

  std::string ToArchive() const { return name; }
  void FromArchive(std::string text) {
    name = std::move(text);
    if (!name.empty()) ContentNotes::Note(K, name);
  }

 private:
  std::string name;
};

/// The id of a picture recipe, such as "blocks/dirt".
using Picture = AuthoredName<ContentNotes::Kind::Picture>;
/// The name of a sound recipe.
using SoundName = AuthoredName<ContentNotes::Kind::Sound>;
/// A term key of a player's text, such as "BLOCKS/dirt".
using TermKey = AuthoredName<ContentNotes::Kind::Term>;

class Archive;

/// Reads and writes what every entry has besides its id: the override of its name's term.
void DescribeEntity(Archive& archive, FEntity& entry);
