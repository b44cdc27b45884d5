#include "economy/redeem/ZellCodes.h"

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "mining/BiomeData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

TEST(ZellCodes, ACodePaysOncePerSaveFromTheDesertOn) {
  TemporaryDataDirectory folder;
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  using Result = ZellCodes::Result;
  EXPECT_EQ(ZellCodes::Redeem("DIGDEEP"), Result::Locked);
  SaveData::Instance().biomeSaveDatas[BiomeData::Desert()->id].unlocked = true;

  const struct {
    const char* code;
    Result result;
    int32_t runic;
  } steps[] = {
      {"nothing", Result::Unknown, 0},
      {"  digdeep ", Result::Accepted, 50},
      {"DIGDEEP", Result::AlreadyUsed, 50},
      {"", Result::Unknown, 50},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(ZellCodes::Redeem(step.code), step.result) << step.code;
    EXPECT_EQ(RunicDust::Instance()->GetCount(), step.runic) << step.code;
  }
}

}  // namespace
