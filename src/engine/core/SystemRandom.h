#pragma once

#include <cstddef>
#include <span>
#include <string>

/// Unpredictable bytes straight from the operating system, for ids, salts and tokens: whatever works as a login or
/// must differ from one phone to the next. The game's seed never reaches them, unlike `Chance`, so a seeded run still
/// gives every phone an identity of its own. Any thread.
namespace SystemRandom {

/// Fills `bytes`. Throws when the system has none to give.
void Fill(std::span<std::byte> bytes);
/// That many random bytes as lower- or upper-case hex digits.
std::string Hex(size_t bytes, bool upperCase = false);
/// A fresh random GUID (version 4) as 36 lower-case characters, 8-4-4-4-12.
std::string Guid();

}  // namespace SystemRandom
