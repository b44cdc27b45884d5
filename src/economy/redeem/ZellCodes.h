#pragma once

#include <string>
#include <vector>

#include "economy/RewardData.h"
#include "engine/data/Enum.h"

class Archive;

/// A code and what it pays. Only the SHA-256 of the code's upper-case text is authored, so the table does not give
/// the codes away.
struct RedeemCode {
  std::string sha256;
  RewardData reward;

  void Describe(Archive& archive);
};

/// The support commands that the redeem field also takes. They are never used up, except the egg hunt's word and the
/// pencil's secret word, which give their bundle and their chest once.
ENUM(RedeemCommand, int32_t, VersionCheck, CloudLoad, PlatformRestore, GameServiceLogin, DeLink, EmailLogout,
     ExtendEvent, EggBundle, PencilSecret)

/// A hidden command, also known only by its digest.
struct RedeemCommandCode {
  std::string sha256;
  RedeemCommand command = RedeemCommand::VersionCheck;
  /// For `ExtendEvent`: the days the last ended event is re-opened for.
  int32_t days = 1;

  void Describe(Archive& archive);
};

/// The redeem field's codes: each pays once per save, recorded in `SaveData.SpecialZellCodesEntered` by its hash.
class ZellCodes {
 public:
  /// `Refused`: a hidden command that cannot do its work now, such as re-opening an event while another runs.
  enum class Result { Accepted, AlreadyUsed, Unknown, Locked, Refused };

  /// The field opens once the desert biome is reached.
  static bool IsOpen();
  /// Checks the code (blanks around it and letter case do not matter) and pays it, or runs the hidden command it
  /// names.
  static Result Redeem(const std::string& code);

 private:
  struct Table;
  static const Table& Codes();
  /// False when the command could not do its work.
  static bool Run(const RedeemCommandCode& command);
};
