#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// The shared source of masking keys. Any thread may draw from it; no two draws return the same step.
namespace FObscuredCrypto {

/// Never 0.
int64_t NextLong();
/// Never 0.
int32_t NextInt();
/// Each block of eight bytes is one `NextLong`, lowest byte first.
std::vector<uint8_t> NextBytes(size_t count);

}  // namespace FObscuredCrypto

namespace obscured_detail {

template <class Plain>
using Bits = std::conditional_t<sizeof(Plain) == 8, int64_t, int32_t>;

template <class Plain>
Bits<Plain> ToBits(Plain value) {
  if constexpr (std::is_same_v<Plain, bool>) {
    return value ? 1 : 0;
  } else if constexpr (std::is_floating_point_v<Plain>) {
    return std::bit_cast<Bits<Plain>>(value);
  } else {
    return static_cast<Bits<Plain>>(value);
  }
}

template <class Plain>
Plain FromBits(Bits<Plain> bits) {
  if constexpr (std::is_same_v<Plain, bool>) {
    return bits != 0;
  } else if constexpr (std::is_floating_point_v<Plain>) {
    return std::bit_cast<Plain>(bits);
  } else {
    return static_cast<Plain>(bits);
  }
}

std::string PlainText(int64_t value);
std::string PlainText(float value);
std::string PlainText(double value);

}  // namespace obscured_detail

/// A number or flag held in memory as the value XOR a key drawn afresh at every assignment, so that a memory scanner
/// never sees its plain bits. Files carry the plain value. A value never assigned reads as 0 or false.
///
/// Compute on the plain value and assign the result back: there is no arithmetic but `++` and `--`.
template <class Plain>
class FObscured {
 public:
  using Bits = obscured_detail::Bits<Plain>;

  FObscured() = default;
  FObscured(Plain value) { Mask(value); }

  operator Plain() const { return GetDecrypted(); }
  Plain GetDecrypted() const {
    if (!inited) return Plain{};
    return obscured_detail::FromBits<Plain>(currentCryptoKey ^ hiddenValue);
  }

  /// Masks the same value again under a new key; a value never assigned becomes a masked 0.
  /// Nothing in the game calls it yet.
  void RandomizeCryptoKey() { Mask(GetDecrypted()); }

  /// A new value one more than this one, under a new key; integers wrap.
  FObscured operator++(int) const
    requires(!std::is_same_v<Plain, bool>)
  {
    return FObscured(Step(1));
  }
  FObscured operator--(int) const
    requires(!std::is_same_v<Plain, bool>)
  {
    return FObscured(Step(-1));
  }

  /// By plain value: keys never count, a masked 0 equals one never assigned, and NaN equals NaN.
  bool operator==(const FObscured& other) const {
    const Plain a = GetDecrypted(), b = other.GetDecrypted();
    if constexpr (std::is_floating_point_v<Plain>) {
      if (a != a && b != b) return true;
    }
    return a == b;
  }

  /// The plain value as the plain type writes it; "True" or "False" for a flag.
  /// Nothing in the game calls it yet.
  std::string ToString() const {
    if constexpr (std::is_same_v<Plain, bool>) {
      return GetDecrypted() ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<Plain>) {
      return obscured_detail::PlainText(GetDecrypted());
    } else {
      return obscured_detail::PlainText(static_cast<int64_t>(GetDecrypted()));
    }
  }

  // In files the value stands as its plain self.
  Plain ToArchive() const { return GetDecrypted(); }
  void FromArchive(Plain value) { Mask(value); }

  bool IsInited() const { return inited; }
  Bits CryptoKey() const { return currentCryptoKey; }
  Bits HiddenValue() const { return hiddenValue; }

 private:
  void Mask(Plain value) {
    if constexpr (sizeof(Bits) == 8) {
      currentCryptoKey = FObscuredCrypto::NextLong();
    } else {
      currentCryptoKey = FObscuredCrypto::NextInt();
    }
    hiddenValue = currentCryptoKey ^ obscured_detail::ToBits(value);
    inited = true;
  }

  Plain Step(int delta) const {
    if constexpr (std::is_floating_point_v<Plain>) {
      return GetDecrypted() + static_cast<Plain>(delta);
    } else {
      using Unsigned = std::make_unsigned_t<Plain>;
      return static_cast<Plain>(static_cast<Unsigned>(GetDecrypted()) + static_cast<Unsigned>(delta));
    }
  }

  Bits currentCryptoKey = 0;
  Bits hiddenValue = 0;
  bool inited = false;
};

using FObscuredInt = FObscured<int32_t>;
using FObscuredLong = FObscured<int64_t>;
using FObscuredFloat = FObscured<float>;
using FObscuredDouble = FObscured<double>;
using FObscuredBool = FObscured<bool>;

template <class Plain>
struct std::hash<FObscured<Plain>> {
  size_t operator()(const FObscured<Plain>& value) const { return std::hash<Plain>()(value.GetDecrypted()); }
};

/// A text held masked in memory: its UTF-16 code units, low byte first, each byte XOR a 16-byte key. A missing text
/// is the absence of an object (an empty optional), never an object.
class FObscuredString {
 public:
  static constexpr size_t KeyLength = 16;

  FObscuredString() : FObscuredString(std::string_view()) {}
  FObscuredString(std::string_view utf8);

  operator std::string() const { return GetDecrypted(); }
  std::string GetDecrypted() const;
  /// In UTF-16 code units, as the text's users count them; a character beyond the basic plane counts 2.
  size_t Length() const { return hiddenValue.size() / 2; }
  /// Nothing in the game calls it yet.
  void RandomizeCryptoKey();

  bool operator==(const FObscuredString& other) const { return GetDecrypted() == other.GetDecrypted(); }

  std::string ToArchive() const { return GetDecrypted(); }
  void FromArchive(const std::string& utf8) { *this = FObscuredString(utf8); }

  /// Masks and unmasks: byte i XOR key byte i mod the key's length.
  static std::vector<uint8_t> EncryptDecrypt(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& key);

  const std::vector<uint8_t>& HiddenValue() const { return hiddenValue; }

 private:
  std::vector<uint8_t> currentCryptoKey;
  std::vector<uint8_t> hiddenValue;
};

template <>
struct std::hash<FObscuredString> {
  size_t operator()(const FObscuredString& value) const { return std::hash<std::string>()(value.GetDecrypted()); }
};

/// Whole arrays of masked values to plain ones and back.
namespace ObscuredConverter {

std::vector<int32_t> UnobscureIntArray(const std::vector<FObscuredInt>& values);
std::vector<bool> UnobscureBoolArray(const std::vector<FObscuredBool>& values);
/// Each element under its own key.
std::vector<FObscuredInt> ObscureIntArray(const std::vector<int32_t>& values);

}  // namespace ObscuredConverter
