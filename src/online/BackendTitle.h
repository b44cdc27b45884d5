#pragma once

#include <string>

class Archive;

/// Which title of the hosted backend this build talks to, and which one the released game uses. A build pointed at
/// another title says so on screen, so that nobody plays a test title's saves by mistake. Read from
/// data/config/BackendTitle.json.
struct BackendTitle {
  std::string TitleId;
  std::string ProductionTitleId;
  /// The title the game is tried out on before a release; empty when there is none.
  std::string TestTitleId;

  void Describe(Archive& archive);

  /// Read once, on first use; a missing or damaged file is logged and leaves the production title.
  static const BackendTitle& Get();
  /// The configured title is not the production one.
  bool IsNonProduction() const { return TitleId != ProductionTitleId; }
  /// The two lines of the on-screen warning, with "null" for a blank title.
  std::string WarningText() const;
};
