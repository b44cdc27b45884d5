#include "economy/redeem/ZellCodes.h"

#include <algorithm>
#include <cctype>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Digest.h"
#include "engine/data/Files.h"
#include "mining/BiomeData.h"
#include "save/SaveData.h"

namespace {

struct RedeemCodeTable {
  std::vector<RedeemCode> codes;
  void Describe(Archive& archive) { archive("codes", codes); }
};

std::string Normalised(const std::string& code) {
  std::string text;
  for (char c : code) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

}  // namespace

void RedeemCode::Describe(Archive& archive) {
  archive("sha256", sha256);
  archive("reward", reward);
}

const std::vector<RedeemCode>& ZellCodes::Codes() {
  static const std::vector<RedeemCode> codes = [] {
    RedeemCodeTable table;
    FromJson(ReadFile(Paths::Asset("data/config/RedeemCodes.json")), table, JsonOptions::Content(), "RedeemCodes.json");
    return table.codes;
  }();
  return codes;
}

bool ZellCodes::IsOpen() {
  const BiomeData* desert = BiomeData::Desert();
  if (!desert) return false;
  const auto& records = SaveData::Instance().biomeSaveDatas;
  const auto found = records.find(desert->id);
  return found != records.end() && found->second.unlocked;
}

ZellCodes::Result ZellCodes::Redeem(const std::string& code) {
  if (!IsOpen()) return Result::Locked;
  // TODO(themed pickaxes): the pencil pickaxe's secret word through PencilPickaxeScript::HandleSecretCode
  const std::string hash = Sha256Hex(Normalised(code));
  const auto& codes = Codes();
  const auto match =
      std::find_if(codes.begin(), codes.end(), [&](const RedeemCode& each) { return each.sha256 == hash; });
  if (match == codes.end()) return Result::Unknown;
  auto& entered = SaveData::Instance().SpecialZellCodesEntered;
  if (std::find(entered.begin(), entered.end(), hash) != entered.end()) return Result::AlreadyUsed;
  entered.push_back(hash);
  match->reward.Collect(RunicRewardOrigins::ZellCode);
  return Result::Accepted;
}
