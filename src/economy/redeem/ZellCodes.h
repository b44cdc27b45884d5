#pragma once

#include <string>
#include <vector>

#include "economy/RewardData.h"

class Archive;

/// A code and what it pays. Only the SHA-256 of the code's upper-case text is authored, so the table does not give
/// the codes away.
struct RedeemCode {
  std::string sha256;
  RewardData reward;

  void Describe(Archive& archive);
};

/// The redeem field's codes: each pays once per save, recorded in `SaveData.SpecialZellCodesEntered` by its hash.
class ZellCodes {
 public:
  enum class Result { Accepted, AlreadyUsed, Unknown, Locked };

  /// The field opens once the desert biome is reached.
  static bool IsOpen();
  /// Checks the code (blanks around it and letter case do not matter) and pays it.
  static Result Redeem(const std::string& code);

 private:
  static const std::vector<RedeemCode>& Codes();
};
