/*
 * Turns typed text into a reward or a support command without holding any code in readable form:
 * the text is normalised, hashed with SHA-256 and looked up by digest in a table read from JSON. A
 * reward code's digest then goes into the save's list of entered codes, which blocks a second
 * payout. The egg bundle command keeps its own digest in that same list.
 */
#include "economy/redeem/ZellCodes.h"

#include <algorithm>
#include <cctype>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Digest.h"
#include "engine/data/Files.h"
#include "events/EventController.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "mining/BiomeData.h"
#include "online/account/EmailSyncManager.h"
#include "online/account/PFAuthController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "pickaxes/scripts/PencilPickaxeScript.h"
#include "save/SaveData.h"

namespace {

// Drops whitespace anywhere in the text, not only at its ends, and upper-cases the rest: " ab 1c"
// becomes "AB1C". A digest in the table has to be made from text in this form to be matched. The
// casts to unsigned char matter because isspace and toupper are undefined for negative char
// values.
std::string Normalised(const std::string& code) {
  std::string text;
  for (char c : code) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

}  // namespace

struct ZellCodes::Table {
  std::vector<RedeemCode> codes;
  std::vector<RedeemCommandCode> commands;

  void Describe(Archive& archive) {
    archive("codes", codes);
    archive("commands", commands);
  }
};

void RedeemCode::Describe(Archive& archive) {
  archive("sha256", sha256);
  archive("reward", reward);
}

void RedeemCommandCode::Describe(Archive& archive) {
  archive("sha256", sha256);
  archive("command", command);
  archive("days", days);
}

// Read on first use and kept for the rest of the run, so the references and iterators that Redeem
// takes from it stay valid.
const ZellCodes::Table& ZellCodes::Codes() {
  static const Table table = [] {
    Table read;
    FromJson(ReadFile(Paths::Asset("data/config/RedeemCodes.json")), read, JsonOptions::Content(), "RedeemCodes.json");
    return read;
  }();
  return table;
}

// The cases that break out report true once their call returns, whatever came of it. The last
// three return an answer of their own, and Redeem turns false into `Refused`.
bool ZellCodes::Run(const RedeemCommandCode& code) {
  switch (code.command) {
    case RedeemCommand::VersionCheck:
      PFVersionCheck::ExecuteCheck(false);
      break;
    case RedeemCommand::CloudLoad:
      PFCloudSave::ForceLoad(false);
      break;
    case RedeemCommand::PlatformRestore:
      PlatformCloudSave::DownloadPopup();
      break;
    case RedeemCommand::GameServiceLogin:
      PFAuthController::LoginWithGoogleAccount();
      break;
    case RedeemCommand::DeLink:
      DeviceSync::DeLinkToNewCustomID(false);
      break;
    case RedeemCommand::EmailLogout:
      EmailSyncManager::Logout();
      break;
    case RedeemCommand::EggBundle:
      // Once per player, as a reward code is.
      if (auto& entered = SaveData::Instance().SpecialZellCodesEntered;
          std::ranges::find(entered, code.sha256) == entered.end()) {
        entered.push_back(code.sha256);
        UIFestiveEggPopup::CreateFestiveEgg();
        return true;
      }
      return false;
    // The days are widened before the multiplication, since a 32-bit product would overflow from
    // 24,856 days on; 3 days give 259,200 seconds.
    case RedeemCommand::ExtendEvent:
      // Refused while another event runs, like the paid re-opening.
      return EventController::IsAlive() && EventController::Instance()->ExtendEndedEvent(int64_t{code.days} * 86400);
    case RedeemCommand::PencilSecret:
      // Once its chest was given the word is refused; until then it may be tried again.
      return !PencilPickaxeScript::HasEnteredPencilCode() && PencilPickaxeScript::HandleSecretCode();
  }
  return true;
}

// Closed as well when the desert has no definition or the save holds no record of it.
bool ZellCodes::IsOpen() {
  const BiomeData* desert = BiomeData::Desert();
  if (!desert) return false;
  const auto& records = SaveData::Instance().biomeSaveDatas;
  const auto found = records.find(desert->id);
  return found != records.end() && found->second.unlocked;
}

ZellCodes::Result ZellCodes::Redeem(const std::string& code) {
  if (!IsOpen()) return Result::Locked;
  const std::string hash = Sha256Hex(Normalised(code));
  const auto& commands = Codes().commands;
  // Commands are searched first, so a digest present in both tables runs its command and pays no
  // reward.
  if (const auto command = std::find_if(commands.begin(), commands.end(),
                                        [&](const RedeemCommandCode& each) { return each.sha256 == hash; });
      command != commands.end()) {
    return Run(*command) ? Result::Accepted : Result::Refused;
  }
  const auto& codes = Codes().codes;
  const auto match =
      std::find_if(codes.begin(), codes.end(), [&](const RedeemCode& each) { return each.sha256 == hash; });
  if (match == codes.end()) return Result::Unknown;
  auto& entered = SaveData::Instance().SpecialZellCodesEntered;
  if (std::find(entered.begin(), entered.end(), hash) != entered.end()) return Result::AlreadyUsed;
  entered.push_back(hash);
  match->reward.Collect(RunicRewardOrigins::ZellCode);
  return Result::Accepted;
}
