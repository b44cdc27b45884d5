#include "economy/currencies/PremiumCurrencies.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/data/Digest.h"
#include "game/RecordsController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"

namespace {

/// A whole-number sum that stops at the type's limits instead of wrapping.
template <class Amount>
Amount SaturatingAdd(Amount balance, int64_t amount) {
  const int64_t limit = std::numeric_limits<Amount>::max();
  if (amount > 0 && balance > limit - amount) return static_cast<Amount>(limit);
  return static_cast<Amount>(balance + amount);
}

/// Records hold 32-bit counts; a larger amount counts as the largest that fits.
void AddToIntRecord(Record record, int64_t amount) {
  RecordsController::AddToRecord(record,
                                 static_cast<int32_t>(std::min<int64_t>(amount, std::numeric_limits<int32_t>::max())));
}

/// Every premium currency awarded also counts among the lifetime blocks, as a block picked up does.
void AddToLifetimeBlocks(int64_t amount) {
  if (amount > 0) RecordsController::AddToRecord(Record::LifetimeBlocks, static_cast<double>(amount));
}

/// One balance of the save and the hash beside it.
template <class Amount>
struct Account {
  std::string_view currency;
  Amount& balance;
  std::string& hash;
  const Event<>& changed;

  Amount Checked() {
    if (!CurrencyHash::Vouches(hash, currency, balance)) {
      Log::Warning("the {} balance of the save failed its check and is reset to 0", currency);
      Set(0);
    }
    return balance;
  }

  void Set(Amount amount) {
    balance = amount;
    hash = CurrencyHash::For(currency, amount);
    changed();
  }

  /// Runic dust is bought with money, so each change of it goes up at once; the others wait for the window.
  void RequestCloudSave() const {
    if (Backend::IsInstalled()) PFCloudSave::AttemptSave(currency == "runic", false, nullptr);
  }

  void Add(int64_t amount) {
    Set(SaturatingAdd(Checked(), std::max<int64_t>(0, amount)));
    RequestCloudSave();
  }

  bool Take(int64_t cost) {
    if (cost < 0 || Checked() < cost) return false;
    Set(static_cast<Amount>(balance - cost));
    RequestCloudSave();
    return true;
  }
};

Account<int32_t> Runic() {
  SaveData& save = SaveData::Instance();
  return {"runic", save.runic, save.runicHash, RunicDust::OnCurrencyUpdated};
}

Account<int64_t> Pearls() {
  SaveData& save = SaveData::Instance();
  return {"enderPearls", save.enderPearls, save.enderPearlHash, EnderPearls::OnCurrencyUpdated};
}

Account<int64_t> Dust() {
  SaveData& save = SaveData::Instance();
  return {"artifactDust", save.artifactDust, save.artifactDustHash, ArtifactDust::OnCurrencyUpdated};
}

Record RecordForOrigin(RunicRewardOrigins origin) {
  switch (origin) {
    case RunicRewardOrigins::FreeChest:
      return Record::RunicFromChests;
    case RunicRewardOrigins::DailyReward:
      return Record::RunicFromDaily;
    case RunicRewardOrigins::IAP:
      return Record::RunicFromIAP;
    case RunicRewardOrigins::Offerwall:
      return Record::RunicFromOfferwall;
    case RunicRewardOrigins::RunicMachine:
      return Record::RunicFromRunicMachine;
    default:
      return Record::RunicFromOther;
  }
}

}  // namespace

namespace {

/// The hash of a balance, from the last few worked out: a price on show asks whether the dust at hand pays for it on
/// every frame, and the balance changes far less often than that.
const std::string& HashOf(std::string_view currency, int64_t balance) {
  struct Known {
    std::string currency;
    int64_t balance = 0;
    std::string hash;
  };
  // One a currency nearly always; the save's writer asks too, on its own thread.
  thread_local std::array<Known, 4> known;
  thread_local size_t next = 0;
  for (const Known& entry : known) {
    if (!entry.hash.empty() && entry.balance == balance && entry.currency == currency) return entry.hash;
  }
  Known& entry = known[next];
  next = (next + 1) % known.size();
  entry.currency = currency;
  entry.balance = balance;
  entry.hash = Sha256Hex(fmt::format("tunnelmancer|{}|{}|balance", currency, balance));
  return entry.hash;
}

}  // namespace

std::string CurrencyHash::For(std::string_view currency, int64_t balance) { return HashOf(currency, balance); }

bool CurrencyHash::Vouches(const std::string& hash, std::string_view currency, int64_t balance) {
  if (hash.empty()) return balance == 0;
  return hash == HashOf(currency, balance);
}

int32_t RunicDust::GetCount() { return Runic().Checked(); }

int32_t RunicDust::UIinteger() const { return SaveData::Instance().runic; }

void RunicDust::Award(int32_t amount, RunicRewardOrigins origin) {
  const int32_t earned = std::max(0, amount);
  Runic().Add(earned);
  AddToIntRecord(Record::LifetimeRunic, earned);
  AddToLifetimeBlocks(earned);
  AddToIntRecord(RecordForOrigin(origin), earned);
  if (earned > 0) PlexaAnalyticsEvent::LogRunicEarn(origin, earned);
}

bool RunicDust::Spend(int32_t cost, const std::string& sink) {
  if (!_spend(cost)) return false;
  PlexaAnalyticsEvent::LogRunicSpend(sink, cost);
  // The dust that leaves is heard, as the dust that comes is.
  if (cost > 0) AudioManager::PlayRunicRemove();
  return true;
}

bool RunicDust::_spend(int32_t cost) {
  if (!Runic().Take(cost)) return false;
  int32_t& buildUp = SaveData::Instance().RunicBuildUpForPickaxeExplosion;
  buildUp = SaturatingAdd(buildUp, cost);
  return true;
}

void RunicDust::SetBalance(int32_t balance) { Runic().Set(std::max(0, balance)); }

int64_t EnderPearls::GetCount() { return Pearls().Checked(); }

int64_t EnderPearls::UIinteger() const { return SaveData::Instance().enderPearls; }

void EnderPearls::Award(int64_t amount) {
  const int64_t earned = std::max<int64_t>(0, amount);
  Pearls().Add(earned);
  AddToIntRecord(Record::EnderPearlsEarned, earned);
  AddToLifetimeBlocks(earned);
}

bool EnderPearls::Spend(int64_t cost, const std::string& sink) {
  if (!_spend(cost)) return false;
  PlexaAnalyticsEvent::LogPearlSpend(sink, cost);
  return true;
}

bool EnderPearls::_spend(int64_t cost) { return Pearls().Take(cost); }

void EnderPearls::SetBalance(int64_t balance) { Pearls().Set(std::max<int64_t>(0, balance)); }

int64_t ArtifactDust::GetCount() { return Dust().Checked(); }

int64_t ArtifactDust::UIinteger() const { return SaveData::Instance().artifactDust; }

void ArtifactDust::Award(int64_t amount) {
  const int64_t earned = std::max<int64_t>(0, amount);
  Dust().Add(earned);
  AddToIntRecord(Record::ArtifactDustEarned, earned);
  AddToLifetimeBlocks(earned);
}

bool ArtifactDust::_spend(int32_t cost) { return Dust().Take(cost); }

void ArtifactDust::SetBalance(int64_t balance) { Dust().Set(std::max<int64_t>(0, balance)); }
