/*
 * Runs tests against a local backend kept in a folder on disk. Requests take a pair of callbacks
 * that fill a Reply, while Await steps frames until a condition holds, so a test reads like
 * straight-line code. The static helpers wrap one request each and report a failed one as a test
 * failure with its error code. Phones made in one test share the backend file, so what one writes
 * another can find.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/scene/Time.h"
#include "services/backend/BackendStore.h"
#include "services/backend/LocalBackend.h"
#include "tests/support/Frames.h"

/// What one request answered, and in which frame.
template <class Result>
struct Reply {
  std::optional<Result> result;
  std::optional<BackendError> error;
  // Stays -1 until an answer comes, whichever callback delivers it.
  long frame = -1;

  bool Arrived() const { return result || error; }
  Backend::OnResult<Result> OnResult() {
    // The callback keeps this object's address, so a Reply must neither move nor go out of scope
    // while its request is open.
    return Backend::OnResult<Result>::Unowned([this](const Result& value) {
      result = value;
      frame = Time::FrameCount();
    });
  }
  Backend::OnError OnError() {
    return Backend::OnError::Unowned([this](const BackendError& value) {
      error = value;
      frame = Time::FrameCount();
    });
  }
  // Gives 0 for a success and also while nothing has arrived, so wait before comparing it.
  int Code() const { return error ? error->code : 0; }
};

/// A backend file in a folder of its own, and the phones that use it.
class BackendTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    // Process id plus test name keeps test processes running side by side out of each other's
    // files.
    folder = std::filesystem::temp_directory_path() / ("backend-" + std::to_string(getpid()) + "-" +
                                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "config");
    file = folder / "backend.sqlite";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::unique_ptr<LocalBackend> Phone() { return std::make_unique<LocalBackend>(file, folder / "config"); }

  /// Runs frames until `done` holds; fails after a few seconds of the machine's time.
  template <class Done>
  static void Await(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "no reply came";
        // The failure is not fatal and the caller carries on, so it must cope with a Reply that is
        // still empty.
        return;
      }
      Frames::Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // Hands back the same reply, so that a check can wait and look at the answer in one expression.
  template <class Result>
  static Reply<Result>& Wait(Reply<Result>& reply) {
    Await([&] { return reply.Arrived(); });
    return reply;
  }

  static LoginResult Login(LocalBackend& phone, const std::string& customId) {
    Reply<LoginResult> reply;
    phone.LoginWithCustomId(customId, true, reply.OnResult(), reply.OnError());
    Wait(reply);
    EXPECT_TRUE(reply.result) << reply.Code();
    // A failed login yields an empty LoginResult instead of reading an optional without a value.
    return reply.result.value_or(LoginResult{});
  }

  static ScriptResult Script(LocalBackend& phone, const std::string& name, const std::string& argument = "") {
    Reply<ScriptResult> reply;
    phone.RunCloudScript(name, argument, reply.OnResult(), reply.OnError());
    Wait(reply);
    EXPECT_TRUE(reply.result) << reply.Code();
    return reply.result.value_or(ScriptResult{});
  }

  static void Write(LocalBackend& phone, const OrderedMap<std::string, std::string>& set,
                    const std::vector<std::string>& remove = {}) {
    Reply<Done> reply;
    phone.UpdatePlayerData(set, remove, DataPermission::Private, reply.OnResult(), reply.OnError());
    EXPECT_TRUE(Wait(reply).result) << reply.Code();
  }

  static PlayerData Read(LocalBackend& phone, const std::vector<std::string>& keys = {}) {
    Reply<PlayerData> reply;
    phone.GetPlayerData(keys, reply.OnResult(), reply.OnError());
    Wait(reply);
    EXPECT_TRUE(reply.result) << reply.Code();
    return reply.result.value_or(PlayerData{});
  }

  std::filesystem::path folder;
  std::filesystem::path file;
};
