#pragma once

#include <string>

class Archive;

/// Settings built into the game: its version and the tokens that sign what it writes. The tokens live in
/// data/config/QuorvelCoreData.json, never in the code.
struct QuorvelCoreData {
  /// The version of this build, such as "1.0.0".
  std::string AppVersion;
  /// Appended to a save's text before it is digested; every writer and reader of saves must share it.
  std::string HashBrowns;
  /// Mixed into the digest that signs requests.
  std::string EncryptionToken;
  /// The time server asked for the time, by name; empty asks none.
  std::string TimeServerHost;

  void Describe(Archive& archive);

  /// Read once, on first use. Throws `DataError` when the file is missing or damaged, since no save could be
  /// trusted without it.
  static const QuorvelCoreData& Get();
};
