#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Archive;
class SaveData;

/// The summary kept in the cloud beside a save: enough to order two saves by progress, to tell whether the cloud
/// changed since this device synced (`sha256`), and to draw the conflict screen without fetching the whole save.
struct PFSaveMeta {
  int32_t saveVersion = 0;
  int64_t ascensionLevel = 0;
  int32_t prestigeLevel = 0;
  int32_t pickaxesUnlocked = 0;
  int32_t chestsOpened = 0;
  double lifetimeBlocks = 0;
  int64_t lastSaveTimeUnix = 0;
  double rawPPS = 0;
  std::string activePickaxeID;
  int32_t activePickaxeLevel = 0;
  std::string activeBiomeID;
  bool activeBiomeUpgraded = false;
  /// Digest of the packed save stored with this summary. None is not the same as an empty text.
  std::optional<std::string> sha256;
  std::string appVersion;

  /// The summary of `data`, whose packed text is `compressedBlob`. None for no save.
  static std::unique_ptr<PFSaveMeta> FromSaveData(const SaveData* data,
                                                  const std::optional<std::string>& compressedBlob);
  /// None for an empty text or one that is not a summary.
  static std::unique_ptr<PFSaveMeta> FromJson(std::string_view json);
  /// Every member, a missing digest as null.
  std::string ToJson() const;

  /// Written by a client whose saves are newer than `currentSaveVersion`; such a save is never adopted or overwritten.
  bool IsNewerClientVersionThan(int32_t currentSaveVersion) const { return saveVersion > currentSaveVersion; }
  /// The summarised save has got further than `local`; true when there is no local save.
  bool IsFurtherThan(const SaveData* local) const;
  /// A fresh save carrying only what the conflict screen shows.
  std::unique_ptr<SaveData> ToDisplayStub() const;

  void Describe(Archive& archive);
};

/// The figures that order saves by progress, compared in this order; the first that differs decides.
struct SaveProgress {
  int64_t ascensionLevel = 0;
  int32_t prestigeLevel = 0;
  int32_t pickaxesUnlocked = 0;
  int32_t chestsOpened = 0;
  double lifetimeBlocks = 0;

  static SaveProgress Of(const SaveData& save);
  static SaveProgress Of(const PFSaveMeta& meta);
  /// Strictly further; two equal saves are not further than each other.
  bool IsFurtherThan(const SaveProgress& other) const;
};
