/*
 * Sends requests through local backends and checks how the replies reach the caller: in which
 * frame, in what order, and with what error when the game is offline, a fault is set or a login
 * has expired. Callbacks, mostly those of a Reply, record each outcome while Wait or Await lets
 * the game run on. Replies of one backend come in request order, so waiting for the last one
 * covers those before it. Pausing, offline mode and the log listener are global, so the tests undo
 * them before they end.
 */
#include "engine/host/Application.h"
#include "engine/scene/World.h"
#include "tests/services/backend/BackendFixture.h"

namespace {

using DeliveryTest = BackendTest;

TEST_F(DeliveryTest, RepliesComeInRequestOrderInALaterFrameAndNeverInsideTheCall) {
  const auto phone = Phone();
  Login(*phone, "custom");
  std::vector<int> order;
  // Taken before the first request, so a reply delivered inside a call or later in this same frame
  // would carry this number and fail the strict comparison below.
  const long requestFrame = Time::FrameCount();
  std::vector<long> frames;
  const auto note = [&](int index) {
    order.push_back(index);
    frames.push_back(Time::FrameCount());
  };
  // A slow request, a fast one, one that fails at once and one that fails in the store, mixed.
  Reply<Done> hashed;
  phone->AddUsernamePassword("digger", "ada@example.com", "hunter22",
                             Backend::OnResult<Done>::Unowned([&](const Done&) { note(0); }), hashed.OnError());
  phone->GetTitleData({}, Backend::OnResult<TitleData>::Unowned([&](const TitleData&) { note(1); }), nullptr);
  // Without credentials the inventory request fails at once, yet its error still has to queue
  // behind the two earlier replies.
  phone->ForgetCredentials();
  phone->GetInventory(nullptr, Backend::OnError::Unowned([&](const BackendError&) { note(2); }));
  phone->LoginWithCustomId("missing", false, nullptr, Backend::OnError::Unowned([&](const BackendError&) { note(3); }));
  EXPECT_TRUE(order.empty());

  Await([&] { return order.size() == 4; });
  EXPECT_EQ(order, (std::vector{0, 1, 2, 3}));
  for (const long frame : frames) EXPECT_GT(frame, requestFrame);
}

TEST_F(DeliveryTest, ARequestMadeEarlyInAFrameIsAnsweredInALaterOne) {
  const auto phone = Phone();
  Reply<LoginResult> login;
  long askedIn = -1;
  // A system of the input phase runs before the frame's queue is drained.
  bool asked = false;
  World::Get().AddSystem(World::Phase::Input, [&] {
    if (asked) return;
    asked = true;
    askedIn = Time::FrameCount();
    phone->LoginWithCustomId("custom", true, login.OnResult(), login.OnError());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the work is done before the queue is drained
  });
  Wait(login);
  // The reply is ready before this frame's drain, so a drain that took whatever is ready would
  // give an equal number; only holding it back for a later frame gives a greater one.
  EXPECT_GT(login.frame, askedIn);
}

TEST_F(DeliveryTest, RepliesStillComeWhilePausedAndAtFlush) {
  const auto phone = Phone();
  Login(*phone, "custom");
  World::Get().Pause();
  Reply<TitleData> whilePaused;
  phone->GetTitleData({}, whilePaused.OnResult(), whilePaused.OnError());
  // The predicate itself calls Idle on the paused world, so each check of the condition also gives
  // the reply a chance to arrive.
  Await([&] {
    World::Get().Idle();
    return whilePaused.Arrived();
  });
  World::Get().Resume();

  Reply<TitleData> atQuit;
  phone->GetTitleData({}, atQuit.OnResult(), atQuit.OnError());
  World::Get().Pause();  // a quitting game runs no more frames either
  // No Await follows, so the reply has to be delivered before Flush returns.
  phone->Flush();
  EXPECT_TRUE(atQuit.result);
  World::Get().Resume();
}

TEST_F(DeliveryTest, OfflineEveryRequestFailsAsUnreachableAndTheLogSaysSoOnce) {
  const auto phone = Phone();
  Login(*phone, "custom");
  int offlineLines = 0;
  Log::SetListener([&](Log::Level, std::string_view line) {
    offlineLines += line.find("the game is offline") != std::string_view::npos;
  });
  Application::SetOffline(true);
  Reply<LoginResult> login;
  Reply<ScriptResult> script;
  phone->LoginWithCustomId("custom", false, login.OnResult(), login.OnError());
  phone->RunCloudScript("UnixCheck", "", script.OnResult(), script.OnError());
  Wait(script);
  Application::SetOffline(false);
  EXPECT_EQ(login.Code(), BackendCode::Unreachable);
  EXPECT_EQ(script.Code(), BackendCode::Unreachable);
  EXPECT_EQ(offlineLines, 1);

  // Back online and offline again, the first refusal is logged anew.
  Reply<PlayerData> online, offlineAgain;
  phone->GetPlayerData({}, online.OnResult(), online.OnError());
  Wait(online);
  Application::SetOffline(true);
  phone->GetPlayerData({}, offlineAgain.OnResult(), offlineAgain.OnError());
  Wait(offlineAgain);
  Application::SetOffline(false);
  // The listener holds a reference to the local counter and would outlive it if left installed.
  Log::SetListener(nullptr);
  EXPECT_EQ(offlineLines, 2);
}

TEST_F(DeliveryTest, ATestCanMakeTheServiceFailLagOrStaySilent) {
  const auto phone = Phone();
  Login(*phone, "custom");

  phone->SetFaults({.failWith = BackendCode::InvalidLoginTicket});
  Reply<PlayerData> failed;
  phone->GetPlayerData({}, failed.OnResult(), failed.OnError());
  EXPECT_EQ(Wait(failed).Code(), BackendCode::InvalidLoginTicket);

  // Each call replaces the whole set of faults. Fields not named take their defaults, so the
  // earlier failWith no longer applies and the late reply is a success.
  phone->SetFaults({.lagSeconds = 2});
  Reply<PlayerData> lagging;
  const double asked = Time::RealTime();
  phone->GetPlayerData({}, lagging.OnResult(), lagging.OnError());
  Wait(lagging);
  EXPECT_TRUE(lagging.result);
  EXPECT_GE(Time::RealTime() - asked, 2);

  phone->SetFaults({.silent = true});
  Reply<PlayerData> lost;
  phone->GetPlayerData({}, lost.OnResult(), lost.OnError());
  phone->Flush();
  Frames::RunFor(5);
  EXPECT_FALSE(lost.Arrived());

  phone->SetFaults({});
  EXPECT_TRUE(Read(*phone).empty());
}

TEST_F(DeliveryTest, SettingAndRemovingPlayerDataIsOneStep) {
  const auto phone = Phone();
  Login(*phone, "custom");
  Write(*phone, {{"saveDatav6", "old"}, {"saveData", "older"}, {"save_meta", "{}"}});
  // Removing absent, which was not stored, is no error. Of three stored keys two go, save_meta is
  // overwritten and saveDataV7 is added, which leaves two.
  Write(*phone, {{"saveDataV7", "new"}, {"save_meta", R"({"saveVersion":4})"}}, {"saveDatav6", "saveData", "absent"});
  PlayerData data = Read(*phone);
  EXPECT_EQ(data.size(), 2u);
  EXPECT_EQ(data.at("saveDataV7").value, "new");
  EXPECT_EQ(data.at("save_meta").value, R"({"saveVersion":4})");

  // A request that cannot be met in full changes nothing.
  Reply<Done> refused;
  // Key x is both set and removed, so the request is refused, and the valid change of saveDataV7
  // beside it must be dropped too.
  phone->UpdatePlayerData({{"saveDataV7", "newer"}, {"x", "1"}}, {"x"}, DataPermission::Private, refused.OnResult(),
                          refused.OnError());
  EXPECT_EQ(Wait(refused).Code(), BackendCode::InvalidParams);
  data = Read(*phone, {"saveDataV7", "x"});
  EXPECT_EQ(data.size(), 1u);
  EXPECT_EQ(data.at("saveDataV7").value, "new");
}

TEST_F(DeliveryTest, TwoPhonesOnOneFileShareAccountsAndSeeEachOthersWrites) {
  const auto phoneA = Phone();
  const auto phoneB = Phone();
  const std::string player = Login(*phoneA, "shared-account").playerId;
  EXPECT_EQ(Login(*phoneB, "shared-account").playerId, player);

  // Both write at once, many times; every write lands.
  std::vector<Reply<Done>> writes(40);
  // The vector has its full size before the loop, since growth would move the replies that the
  // callbacks fill in. Even indices go to phoneA and odd ones to phoneB, 20 each under distinct
  // keys, so a lost write leaves fewer than 40.
  for (size_t i = 0; i < writes.size(); ++i) {
    LocalBackend& phone = i % 2 ? *phoneB : *phoneA;
    phone.UpdatePlayerData({{"key" + std::to_string(i), "value"}}, {}, DataPermission::Private, writes[i].OnResult(),
                           writes[i].OnError());
  }
  // Request order holds within one backend, so the last reply to one phone says nothing about the
  // other's.
  Await([&] { return std::ranges::all_of(writes, &Reply<Done>::Arrived); });
  for (const Reply<Done>& write : writes) EXPECT_TRUE(write.result) << write.Code();
  EXPECT_EQ(Read(*phoneA).size(), writes.size());

  Reply<LoginResult> newPhone;
  phoneB->LoginWithDevice({"0b0b0b0b0b0b0b0b", "Android OS 14", "Tablet"}, true, newPhone.OnResult(),
                          newPhone.OnError());
  ASSERT_TRUE(Wait(newPhone).result);
  EXPECT_NE(newPhone.result->playerId, player);
}

TEST_F(DeliveryTest, ALoginExpiresAfterADay) {
  const auto phone = Phone();
  Login(*phone, "custom");
  Clock::Advance(24 * 3600 + 1);
  Reply<PlayerData> expired;
  phone->GetPlayerData({}, expired.OnResult(), expired.OnError());
  EXPECT_EQ(Wait(expired).Code(), BackendCode::ExpiredLoginTicket);
  Login(*phone, "custom");
  EXPECT_TRUE(Read(*phone).empty());
}

}  // namespace
