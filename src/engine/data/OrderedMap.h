#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace ordered_map_detail {

/// Lets a map with text keys be searched with a `string_view` without making a string.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

template <class Key>
struct Lookup {
  using Hash = std::hash<Key>;
  using Equal = std::equal_to<Key>;
};

template <>
struct Lookup<std::string> {
  using Hash = TextHash;
  using Equal = std::equal_to<>;
};

}  // namespace ordered_map_detail

/// A map that is walked in the order its keys were first added, and whose values never move while they are in it,
/// so that a reference to one stays good until its entry is erased. Walking it and saving it give the same order
/// on every run. Written in the manner of the standard containers.
template <class Key, class Value>
class OrderedMap {
  using Entries = std::list<std::pair<const Key, Value>>;
  using Hash = typename ordered_map_detail::Lookup<Key>::Hash;
  using Equal = typename ordered_map_detail::Lookup<Key>::Equal;

 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<const Key, Value>;
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const value_type& entry : entries) insert_or_assign(entry.first, entry.second);
  }
  OrderedMap(const OrderedMap& other) : OrderedMap() { *this = other; }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this == &other) return *this;
    clear();
    for (const value_type& entry : other) emplace(entry.first, entry.second);
    return *this;
  }
  // Moving a list keeps its elements where they are, so the index stays true. Both maps take new marks: the entries
  // have left the one and come to the other.
  OrderedMap(OrderedMap&& other) noexcept : entries(std::move(other.entries)), index(std::move(other.index)) {
    other.Renew();
  }
  OrderedMap& operator=(OrderedMap&& other) noexcept {
    if (this == &other) return *this;
    entries = std::move(other.entries);
    index = std::move(other.index);
    Renew();
    other.Renew();
    return *this;
  }

  /// A mark that no other map shares and that changes whenever an entry may have left this one (an erase, a clear, an
  /// assignment, a move): a reference to a value, kept beside the mark it was taken under, is good while the mark is
  /// the same. Adding entries keeps the mark.
  uint64_t Mark() const { return mark; }

  size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  iterator begin() { return entries.begin(); }
  iterator end() { return entries.end(); }
  const_iterator begin() const { return entries.begin(); }
  const_iterator end() const { return entries.end(); }

  template <class K>
  iterator find(const K& key) {
    const auto found = index.find(key);
    return found == index.end() ? end() : found->second;
  }
  template <class K>
  const_iterator find(const K& key) const {
    const auto found = index.find(key);
    return found == index.end() ? end() : const_iterator(found->second);
  }
  template <class K>
  bool contains(const K& key) const {
    return index.contains(key);
  }

  /// Throws `std::out_of_range` when the key is absent.
  template <class K>
  Value& at(const K& key) {
    const auto found = index.find(key);
    if (found == index.end()) throw std::out_of_range("no such key in the map");
    return found->second->second;
  }
  template <class K>
  const Value& at(const K& key) const {
    return const_cast<OrderedMap&>(*this).at(key);
  }

  /// Adds a default value at the end when the key is absent.
  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  /// Adds at the end, unless the key is present; then nothing changes. True when it was added.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    if (const auto found = index.find(key); found != index.end()) return {found->second, false};
    entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                         std::forward_as_tuple(std::forward<Args>(args)...));
    const auto added = std::prev(entries.end());
    index.emplace(added->first, added);
    return {added, true};
  }
  template <class V>
  std::pair<iterator, bool> emplace(const Key& key, V&& value) {
    return try_emplace(key, std::forward<V>(value));
  }
  /// A present key keeps its place and takes the new value.
  template <class V>
  std::pair<iterator, bool> insert_or_assign(const Key& key, V&& value) {
    auto result = try_emplace(key, std::forward<V>(value));
    if (!result.second) result.first->second = std::forward<V>(value);
    return result;
  }

  /// The number of entries erased, 0 or 1.
  template <class K>
    requires(!std::is_convertible_v<K, const_iterator>)
  size_t erase(const K& key) {
    const auto found = index.find(key);
    if (found == index.end()) return 0;
    entries.erase(found->second);
    index.erase(found);
    Renew();
    return 1;
  }
  iterator erase(const_iterator position) {
    index.erase(index.find(position->first));
    Renew();
    return entries.erase(position);
  }
  void clear() {
    index.clear();
    entries.clear();
    Renew();
  }

  /// Equal when both hold the same entries in the same order.
  bool operator==(const OrderedMap& other) const { return entries == other.entries; }

 private:
  static uint64_t NextMark() {
    static std::atomic<uint64_t> last{0};
    return ++last;
  }
  void Renew() { mark = NextMark(); }

  Entries entries;
  std::unordered_map<Key, iterator, Hash, Equal> index;
  uint64_t mark = NextMark();
};
