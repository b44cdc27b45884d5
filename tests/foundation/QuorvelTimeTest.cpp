/*
 * Tests the game clock and the time server client that feeds it. A request runs on a worker
 * thread, and its answer reaches the clock when the main thread steps a frame; the clock then
 * counts on by frame time. Without server time it estimates from a stored stamp and the device's
 * up-time, or falls back on the device clock. Most tests move a virtual clock by hand, while those
 * with a request talk to a small UDP server on loopback and wait in real time.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <thread>

#include "engine/host/Application.h"
#include "foundation/NistServerTime.h"
#include "foundation/QuorvelTime.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

/// A time server on loopback that answers every request with one fixed reply, for as long as it lives.
class LoopbackTimeServer {
 public:
  explicit LoopbackTimeServer(std::vector<uint8_t> reply) : reply(std::move(reply)) {
    handle = socket(AF_INET, SOCK_DGRAM, 0);
    // The port is left at zero, so the system picks a free one; getsockname below reads back
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // Receiving gives up after 50 ms, so the loop in Serve regularly gets to look at the stop
    // flag.
    timeval tick{0, 50'000};
    setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &tick, sizeof tick);
    // The thread starts last, once the socket is ready and the port is known.
    server = std::thread([this] { Serve(); });
  }
  // The order matters: the flag ends the loop, join waits for it, and the socket is closed when
  // the thread no longer uses it.
  ~LoopbackTimeServer() {
    stopping = true;
    server.join();
    close(handle);
  }

  uint16_t port = 0;
  // Atomic because the server thread counts while the test reads.
  std::atomic<int> requests = 0;

 private:
  void Serve() {
    while (!stopping) {
      std::array<uint8_t, 48> request{};
      sockaddr_in from{};
      socklen_t length = sizeof from;
      // A timeout lands here too and leads back to the check of the stop flag.
      if (recvfrom(handle, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &length) < 0) {
        continue;
      }
      // Counted before the reply leaves, so a client that has its answer is already included.
      ++requests;
      sendto(handle, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
    }
  }

  std::vector<uint8_t> reply;
  int handle = -1;
  std::atomic<bool> stopping = false;
  std::thread server;
};

/// A server's reply: mode 4, the given stratum and transmit time.
std::vector<uint8_t> Reply(uint32_t seconds, uint32_t fraction = 0, uint8_t stratum = 2, size_t length = 48) {
  std::vector<uint8_t> reply(length);
  reply[0] = 0x1C;
  // Lengths below 48 build replies that are cut short, so each write is guarded by the length.
  if (length > 1) reply[1] = stratum;
  for (int byte = 0; byte < 4 && length >= 48; ++byte) {
    // Big-endian, as on the network: the shifts are 24, 16, 8 and 0, with the seconds in bytes 40
    // to 43 and the fraction in 44 to 47.
    reply[40 + byte] = static_cast<uint8_t>(seconds >> (24 - 8 * byte));
    reply[44 + byte] = static_cast<uint8_t>(fraction >> (24 - 8 * byte));
  }
  return reply;
}

// Less the 2,208,988,800 seconds between 1900 and 1970 this is 1,704,067,200, the unix time
// expected below. It still fits 32 unsigned bits.
constexpr uint32_t START_OF_2024 = 3'913'056'000;  // seconds since 1900

TEST(NistServerTime, RepliesAreBelievedOnlyWhenSoundAndPlausible) {
  struct Case {
    std::vector<uint8_t> reply;
    std::optional<int64_t> unixSeconds;
  };
  std::vector<uint8_t> client = Reply(START_OF_2024);
  // The low three bits hold the mode: 3 for a client here, where Reply sets 4 for a server.
  client[0] = 0x1B;  // our own request echoed back
  // The largest fraction does not round the second up. Refused are a zero time, strata 0 and 16,
  // and a reply one byte short of 48.
  const Case cases[] = {
      {Reply(START_OF_2024), 1'704'067'200},
      {Reply(START_OF_2024, 0xFFFFFFFF), 1'704'067'200},
      {Reply(0), std::nullopt},
      {Reply(3'800'000'000), std::nullopt},  // 2020: a ms count since 1900 would pass the unix threshold
      {Reply(START_OF_2024, 0, 0), std::nullopt},
      {Reply(START_OF_2024, 0, 16), std::nullopt},
      {client, std::nullopt},
      {Reply(START_OF_2024, 0, 2, 47), std::nullopt},
  };
  for (size_t index = 0; index < std::size(cases); ++index) {
    EXPECT_EQ(NistServerTime::ReadReply(cases[index].reply), cases[index].unixSeconds) << "case " << index;
  }
}

class ClockTest : public testing::Test {
 protected:
  void SetUp() override { Frames::UseVirtualClock(); }

  TemporaryDataDirectory data;

  /// Frames until the worker's answer or its end arrives, for at most a few seconds of wall time.
  void WaitForTheWorker() {
    // At most 400 waits of 10 ms, so 4 seconds. The sleep is real because the virtual clock does
    // not drive the worker thread.
    for (int tries = 0; tries < 400 && NistServerTime::IsRequestRunning(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The answer is handed over on a frame, so one step is needed after the worker has finished.
    Frames::Step();
  }
};

TEST_F(ClockTest, AFreshInstallRunsOnTheDeviceClockAndStampsIt) {
  // The shift makes the device time differ from the virtual start of 1,800,000,000, which shows
  // that the clock follows the device.
  Clock::ShiftDeviceClock(-500);
  EXPECT_EQ(QuorvelTime::CurrentUnixTime(), 1'800'000'000 - 500);
  EXPECT_TRUE(QuorvelTime::IsUsingLocalDeviceTime());
  ASSERT_TRUE(QuorvelTime::StoredStamp());
  EXPECT_EQ(QuorvelTime::StoredStamp()->unixSeconds, 1'800'000'000 - 500);
  EXPECT_EQ(QuorvelTime::StoredStamp()->deviceUpTime, QuorvelTime::GetElapsedTimeSinceLastBoot());
  EXPECT_FALSE(NistServerTime::IsRequestRunning());  // no host, no request
}

TEST_F(ClockTest, ServerTimeIsTakenOverAndGrowsWithFrameTime) {
  // Static, so that the handler needs no capture and its counter outlives the test.
  static int updates = 0;
  QuorvelTime::OnServerTimeUpdated += [] { ++updates; };
  QuorvelTime::Instance()->ServerTimeReceived(1'700'000'000);
  EXPECT_EQ(QuorvelTime::CurrentUnixTime(), 1'700'000'000);
  EXPECT_EQ(QuorvelTime::StoredStamp()->unixSeconds, 1'700'000'000);
  Frames::Run(2, 1);  // the first frame after the session began is not counted
  EXPECT_EQ(QuorvelTime::CurrentUnixTime(), 1'700'000'001);
  EXPECT_TRUE(QuorvelTime::HasServerTime());
  EXPECT_EQ(updates, 1);
}

TEST_F(ClockTest, AnHourInTheBackgroundIsMeasuredByUpTimeWhateverTheDeviceClockSays) {
  QuorvelTime::Instance()->ServerTimeReceived(1'700'000'000);
  World::Get().Pause();
  // Up-time grows by 3600 seconds while the device clock also jumps three days ahead. The result,
  // 1,700,000,000 + 3600, shows that the jump is ignored.
  Clock::Advance(3600);
  Clock::ShiftDeviceClock(86400 * 3);
  World::Get().Resume();
  EXPECT_FALSE(QuorvelTime::HasServerTime());
  EXPECT_TRUE(QuorvelTime::IsUsingEstimatedTime());
  EXPECT_EQ(QuorvelTime::CurrentUnixTime(), 1'700'003'600);
}

TEST_F(ClockTest, AfterARestartTheDeviceClockIsUsedAgain) {
  QuorvelTime::Instance()->ServerTimeReceived(1'700'000'000);
  QuorvelTime::Instance()->SessionEnd();
  // An up-time below the stamp's means that the device restarted, so the difference between the
  // two measures nothing and no estimate is made.
  Clock::UseVirtual(1'600'000'000);  // the device's up-time starts again below the stamp's
  QuorvelTime::Instance()->SessionStart();
  EXPECT_TRUE(QuorvelTime::IsUsingLocalDeviceTime());
  EXPECT_EQ(QuorvelTime::CurrentUnixTime(), 1'600'000'000);
}

TEST_F(ClockTest, LosingFocusKeepsTheSessionAndRegainingItDoesNotRestartIt) {
  QuorvelTime::Instance()->ServerTimeReceived(1'700'000'000);
  // Losing focus is not a pause: the server time stays, whereas a pause and resume gives it up.
  World::Get().SetFocus(false);
  World::Get().SetFocus(true);
  EXPECT_TRUE(QuorvelTime::HasServerTime());
}

TEST_F(ClockTest, UnixTimesRoundHalvesToEven) {
  EXPECT_EQ(QuorvelTime::ToUnixTime(10.5), 10);
  EXPECT_EQ(QuorvelTime::ToUnixTime(11.5), 12);
  EXPECT_EQ(QuorvelTime::GetSecondsFromDays(2), 172800);
}

TEST_F(ClockTest, TheTimeServersAnswerArrivesOnTheMainThread) {
  LoopbackTimeServer server(Reply(START_OF_2024));
  // The server is configured before the first use of Instance, because that use already sends the
  // request.
  NistServerTime::Configure({.host = "127.0.0.1", .port = server.port});
  QuorvelTime::Instance();  // its session start asks at once
  WaitForTheWorker();
  Frames::Step();
  EXPECT_TRUE(QuorvelTime::HasServerTime());
  EXPECT_EQ(QuorvelTime::CurrentUnixTime(), 1'704'067'200);
}

TEST_F(ClockTest, AnImplausibleServerIsRetriedOnTheBackupsAndTheRequestEnds) {
  LoopbackTimeServer server(Reply(0));
  // The backup has the same address, so its requests reach this server too and the count covers
  // the first try and the backup tries.
  NistServerTime::Configure({.host = "127.0.0.1", .port = server.port, .backupServers = {"127.0.0.1"}});
  NistServerTime::RequestServerTime();
  WaitForTheWorker();
  EXPECT_FALSE(NistServerTime::IsRequestRunning());
  EXPECT_EQ(server.requests, 1 + NistServerTime::BACKUP_TRIES);
  EXPECT_FALSE(QuorvelTime::HasServerTime());
}

TEST_F(ClockTest, AnOfflineGameAsksNoTimeServer) {
  LoopbackTimeServer server(Reply(START_OF_2024));
  NistServerTime::Configure({.host = "127.0.0.1", .port = server.port});
  // The server is running and configured, so a count of zero can be put down to the offline
  // setting, which is switched back before the checks.
  Application::SetOffline(true);
  NistServerTime::RequestServerTime();
  WaitForTheWorker();
  Application::SetOffline(false);
  EXPECT_EQ(server.requests, 0);
  EXPECT_FALSE(QuorvelTime::HasServerTime());
}

TEST_F(ClockTest, WithoutServerTimeTheClockAsksEveryTenSeconds) {
  LoopbackTimeServer server(Reply(0));
  // Created before a host is configured, so the request at its session start goes nowhere and the
  // count begins at zero.
  QuorvelTime::Instance();
  NistServerTime::Configure({.host = "127.0.0.1", .port = server.port});
  // 36 frames of 0.25 seconds make 9 seconds, too early for a request; the 6 frames below bring it
  // to 10.5 seconds, and one request is sent.
  Frames::Run(9 * 4, 0.25);
  EXPECT_EQ(server.requests, 0);
  Frames::Run(6, 0.25);
  WaitForTheWorker();
  EXPECT_EQ(server.requests, 1);
}

}  // namespace
