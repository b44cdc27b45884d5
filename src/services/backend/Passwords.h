#pragma once

#include <string>
#include <string_view>

/// Passwords are kept only as salted scrypt hashes, so that a copied backend file gives none of them away.
namespace Passwords {

/// A fresh salt and the hash of `password` with it, as one text for storing.
std::string Hash(std::string_view password);
/// True when `password` is the one that made `stored`. Takes the same time whichever byte differs.
bool Matches(std::string_view password, std::string_view stored);

/// Readies the crypto library for use from any thread until the process is gone. Call once before a worker
/// thread first hashes: otherwise the library tears itself down at exit while a worker may still be inside it.
void Prepare();

}  // namespace Passwords
