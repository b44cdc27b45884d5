#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/Files.h"
#include "tests/save/SaveTestFolder.h"

namespace fs = std::filesystem;

namespace {

/// Writes a save file as the game would, with its hash, and dates it.
fs::path WriteSave(const SaveTestFolder& test, const std::string& name, double picks, double ageSeconds) {
  SaveData save;
  save.currentPicks = picks;
  const fs::path file = test.folder / name;
  WriteFileAtomically(file, *save.PrepareSaveData(false, false));
  const double when = Clock::Utc() - ageSeconds;
  const timespec times[2] = {{static_cast<time_t>(when), 0}, {static_cast<time_t>(when), 0}};
  ::utimensat(AT_FDCWD, file.c_str(), times, 0);
  return file;
}

struct Outcome {
  int successes = 0;
  int completions = 0;
  std::vector<SaveStatus> failures;
};

/// Loads, counting what the game hears.
Outcome LoadCounting() {
  static Outcome outcome;
  outcome = {};
  SaveSystem::OnLoadSuccess += [](std::string, bool) { ++outcome.successes; };
  SaveSystem::OnLoadCompleted += [] { ++outcome.completions; };
  SaveTestFolder::Load();
  return outcome;
}

TEST(SaveFiles, LoadsTheNewestGoodFileAndKeepsOneThatFailedItsCheck) {
  SaveTestFolder test;
  WriteSave(test, "quorvel100.json", 1, 300);
  WriteSave(test, "quorvel200.json", 2, 200);
  const fs::path edited = WriteSave(test, "quorvel300.json", 3, 100);
  std::string text = ReadFile(edited);
  text.replace(text.find("currentPicks\":3"), 15, "currentPicks\":9");
  WriteFileAtomically(edited, text);
  static int failures = 0;
  SaveSystem::OnLoadFailure += [](SaveStatus status, std::string) { failures += status == SaveStatus::HashFailure; };
  SaveSystem::Init();  // the failure handler is heard only by storage made after it subscribed

  SaveTestFolder::Load();
  EXPECT_TRUE(SaveSystem::loadSucceeded);
  EXPECT_FALSE(SaveSystem::IsFreshLaunch);
  EXPECT_EQ(SaveData::Instance().currentPicks, 2);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(fs::exists(edited));
}

TEST(SaveFiles, DamagedEmptyAndTruncatedFilesEndInQuarantineAndTheGameStartsFresh) {
  SaveTestFolder test;
  const fs::path good = WriteSave(test, "quorvel100.json", 5, 400);
  WriteFileAtomically(test.folder / "quorvel200.json", "");
  WriteFileAtomically(test.folder / "quorvel300.json", ReadFile(good).substr(0, 50));
  fs::remove(good);

  const Outcome outcome = LoadCounting();
  EXPECT_EQ(outcome.successes, 0);
  EXPECT_EQ(outcome.completions, 1);
  EXPECT_TRUE(SaveSystem::IsFreshLaunch);
  EXPECT_TRUE(SaveSystem::loadSucceeded);
  EXPECT_TRUE(test.Saves().empty());
  EXPECT_TRUE(fs::exists(test.folder / ".corrupt/quorvel200.json"));
  EXPECT_TRUE(fs::exists(test.folder / ".corrupt/quorvel300.json"));
}

TEST(SaveFiles, AnEmptyFolderStartsFreshAndSaves) {
  SaveTestFolder test;
  const Outcome outcome = LoadCounting();
  EXPECT_EQ(outcome.successes, 0);
  EXPECT_EQ(outcome.completions, 1);
  EXPECT_TRUE(SaveSystem::IsFreshLaunch);
  EXPECT_FALSE(fs::exists(test.folder / ".corrupt"));
  EXPECT_TRUE(SaveSystem::Save(false));
  EXPECT_EQ(test.Saves().size(), 1u);
}

TEST(SaveFiles, ASignedFileThatIsNoSaveIsSkippedThenSetAside) {
  SaveTestFolder test;
  WriteSave(test, "quorvel100.json", 4, 300);
  const std::string unsignedText = R"({"finalHash":"","runic":"lots"})";
  const std::string hash = QuorvelSaveData::EncryptSalt(unsignedText);
  std::string signedText = unsignedText;
  signedText.replace(signedText.find("\"\""), 2, "\"" + hash + "\"");
  WriteFileAtomically(test.folder / "quorvel200.json", signedText);

  const Outcome outcome = LoadCounting();
  EXPECT_EQ(outcome.successes, 2);
  EXPECT_EQ(outcome.completions, 1);
  EXPECT_EQ(SaveData::Instance().currentPicks, 4);
  EXPECT_TRUE(fs::exists(test.folder / ".corrupt/quorvel200.json"));
}

TEST(SaveFiles, NothingIsSavedBeforeALoadOrWhileLocked) {
  SaveTestFolder test;
  EXPECT_FALSE(SaveSystem::Save(false));
  SaveTestFolder::Load();
  SaveSystem::saveLocked = true;
  EXPECT_FALSE(SaveSystem::Save(false));
  EXPECT_FALSE(SaveSystem::ForceSave(*SaveData::Instance().PrepareSaveData(false, false), false));
  EXPECT_TRUE(test.Saves().empty());
}

TEST(SaveFiles, SavesOfOneInstantGetUniqueNamesAndTheLastOneLoads) {
  Clock::UseVirtual(1'800'000'000);
  {
    SaveTestFolder test;
    SaveTestFolder::Load();
    for (int i = 1; i <= 4; ++i) {
      SaveData::Instance().currentPicks = i;
      ASSERT_TRUE(SaveSystem::Save(true));
    }
    EXPECT_EQ(test.Saves().size(), 4u);
    QuorvelSaveData::ResetSaveDataInstance();
    SaveSystem::Init();
    SaveTestFolder::Load();
    EXPECT_EQ(SaveData::Instance().currentPicks, 4);
  }
}

TEST(SaveFiles, TheRoutineSavePurgesToTheNewestFiveAndAClosingOneNever) {
  SaveTestFolder test;
  for (int i = 0; i < 9; ++i) WriteSave(test, "quorvel" + std::to_string(100 + i) + ".json", i, 1000 - i);
  SaveTestFolder::Load();
  ASSERT_TRUE(SaveSystem::Save(true));
  SaveSystem::WaitForPurges();
  EXPECT_EQ(test.Saves().size(), 10u);

  ASSERT_TRUE(SaveSystem::Save(false));
  SaveSystem::WaitForPurges();
  const auto left = test.Saves();
  ASSERT_EQ(left.size(), 5u);
  EXPECT_EQ(left[0].filename(), "quorvel106.json");
}

TEST(SaveFiles, AFutureFileIsCopiedAsideAndTheNewestFivePastOnesStay) {
  SaveTestFolder test;
  WriteSave(test, "quorvel999.json", 99, -86400);
  for (int i = 0; i < 8; ++i) WriteSave(test, "quorvel" + std::to_string(100 + i) + ".json", i, 1000 - i);
  SaveTestFolder::Load();
  // Loading prefers the newest file of the past when the future one holds no more purchases.
  EXPECT_EQ(SaveData::Instance().currentPicks, 7);
  ASSERT_TRUE(SaveSystem::Save(false));
  SaveSystem::WaitForPurges();
  EXPECT_EQ(test.Saves().size(), 5u);
  EXPECT_FALSE(fs::exists(test.folder / "quorvel999.json"));
  EXPECT_EQ(SaveFiles().List(test.folder, "recoveryt-", ".json").size(), 1u);
}

TEST(SaveFiles, AFutureFileWithMorePurchasesWins) {
  SaveTestFolder test;
  SaveData buyer;
  buyer.currentPicks = 99;
  buyer.recordIntDictionary[Record::IAPsPurchasedValid] = 3;
  WriteFileAtomically(test.folder / "quorvel999.json", *buyer.PrepareSaveData(false, false));
  const double future = Clock::Utc() + 86400;
  const timespec times[2] = {{static_cast<time_t>(future), 0}, {static_cast<time_t>(future), 0}};
  ::utimensat(AT_FDCWD, (test.folder / "quorvel999.json").c_str(), times, 0);
  WriteSave(test, "quorvel100.json", 1, 100);
  SaveTestFolder::Load();
  EXPECT_EQ(SaveData::Instance().currentPicks, 99);
}

/// A disk that takes no more writes.
class FullDisk : public SaveFiles {
 public:
  void Write(const fs::path& file, std::string_view) override {
    throw DataError(file.filename().string() + ": cannot write: No space left on device");
  }
};

TEST(SaveFiles, AFailedWriteIsReportedAndPurgesNothing) {
  auto full = std::make_shared<FullDisk>();
  SaveTestFolder test(full);
  for (int i = 0; i < 12; ++i) WriteSave(test, "quorvel" + std::to_string(100 + i) + ".json", i, 1000 - i);
  SaveTestFolder::Load();
  static int reports = 0;
  SaveSystem::Platform()->OnSaveComplete += [](bool saved) { reports += saved ? 100 : 1; };

  EXPECT_FALSE(SaveSystem::Save(false));
  EXPECT_FALSE(SaveSystem::ForceSave(*SaveData::Instance().PrepareSaveData(false, false), false));
  SaveSystem::WaitForPurges();
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(test.Saves().size(), 12u);
}

TEST(SaveFiles, AReadOnlyFolderKeepsItsSavesAndReportsFailure) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  SaveTestFolder test;
  for (int i = 0; i < 12; ++i) WriteSave(test, "quorvel" + std::to_string(100 + i) + ".json", i, 1000 - i);
  fs::permissions(test.folder, fs::perms::owner_read | fs::perms::owner_exec);
  SaveTestFolder::Load();
  EXPECT_EQ(SaveData::Instance().currentPicks, 11);
  EXPECT_FALSE(SaveSystem::Save(false));
  SaveSystem::WaitForPurges();
  fs::permissions(test.folder, fs::perms::owner_all);
  EXPECT_EQ(test.Saves().size(), 12u);
}

/// A folder that cannot even be listed.
class UnreadableFolder : public SaveFiles {
 public:
  std::vector<fs::path> List(const fs::path& folder, std::string_view, std::string_view) const override {
    throw DataError(folder.filename().string() + ": cannot list: Input/output error");
  }
};

TEST(SaveFiles, ALoadThatCannotRunStillReportsAndWritesNothing) {
  SaveTestFolder test(std::make_shared<UnreadableFolder>());
  const Outcome outcome = LoadCounting();
  EXPECT_EQ(outcome.completions, 1);
  EXPECT_FALSE(SaveSystem::loadSucceeded);
  EXPECT_FALSE(SaveSystem::Save(false));
}

/// A folder that lists its saves once and then fails, as a removed memory card would.
class FolderLostAfterOneListing : public SaveFiles {
 public:
  std::vector<fs::path> List(const fs::path& folder, std::string_view prefix, std::string_view suffix) const override {
    if (suffix == ".json" && listings++ > 0)
      throw DataError(folder.filename().string() + ": cannot list: No such device");
    return SaveFiles::List(folder, prefix, suffix);
  }
  mutable int listings = 0;
};

TEST(SaveFiles, ALoadThatFailsWhileGoingOnAfterAnUnreadableSaveStillReports) {
  SaveTestFolder test(std::make_shared<FolderLostAfterOneListing>());
  WriteSave(test, "quorvel100.json", 4, 300);
  const std::string unsignedText = R"({"finalHash":"","runic":"lots"})";
  std::string signedText = unsignedText;
  signedText.replace(signedText.find("\"\""), 2, "\"" + QuorvelSaveData::EncryptSalt(unsignedText) + "\"");
  WriteFileAtomically(test.folder / "quorvel200.json", signedText);

  const Outcome outcome = LoadCounting();
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.completions, 1);
  EXPECT_FALSE(SaveSystem::loadSucceeded);
  EXPECT_FALSE(SaveSystem::isLoading);
  EXPECT_EQ(test.Saves().size(), 2u);
}

/// Lists a file that is gone by the time its date is read.
class FolderWithAGhost : public SaveFiles {
 public:
  std::vector<fs::path> List(const fs::path& folder, std::string_view prefix, std::string_view suffix) const override {
    auto found = SaveFiles::List(folder, prefix, suffix);
    if (prefix == "quorvel") found.push_back(folder / "quorvel999.json");
    return found;
  }
};

TEST(SaveFiles, AFileThatVanishesAfterTheListingIsSkipped) {
  SaveTestFolder test(std::make_shared<FolderWithAGhost>());
  for (int i = 0; i < 10; ++i) WriteSave(test, "quorvel" + std::to_string(100 + i) + ".json", i, 1000 - i);
  SaveTestFolder::Load();
  EXPECT_TRUE(SaveSystem::loadSucceeded);
  EXPECT_EQ(SaveData::Instance().currentPicks, 9);
  ASSERT_TRUE(SaveSystem::Save(false));
  SaveSystem::WaitForPurges();
  EXPECT_EQ(test.Saves().size(), 5u);
}

TEST(SaveFiles, DeletingAFileAnotherPurgeTookFirstIsNoFailure) {
  SaveTestFolder test;
  WriteSave(test, "quorvel100.json", 1, 1000);
  SaveFiles files;
  const fs::path file = test.folder / "quorvel100.json";
  files.Delete(file);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_NO_THROW(files.Delete(file));
}

/// A file system mounted read-only: reading works, every change fails. Plays the read-only folder where
/// permissions do not bind, as for the superuser.
class ReadOnlyDisk : public SaveFiles {
 public:
  void Write(const fs::path& file, std::string_view) override { Refuse(file); }
  void Copy(const fs::path&, const fs::path& to) override { Refuse(to); }
  void Move(const fs::path& from, const fs::path&) override { Refuse(from); }
  void Delete(const fs::path& file) override { Refuse(file); }
  void CreateDirectory(const fs::path& folder) override { Refuse(folder); }

 private:
  [[noreturn]] static void Refuse(const fs::path& file) {
    throw DataError(file.filename().string() + ": Read-only file system");
  }
};

TEST(SaveFiles, AReadOnlyDiskLoadsWhatItCanAndLosesNothing) {
  SaveTestFolder test(std::make_shared<ReadOnlyDisk>());
  for (int i = 0; i < 12; ++i) WriteSave(test, "quorvel" + std::to_string(100 + i) + ".json", i, 1000 - i);
  WriteFileAtomically(test.folder / "quorvel200.json", "{\"finalHash\":\"0\"}");
  SaveTestFolder::Load();
  EXPECT_TRUE(SaveSystem::loadSucceeded);
  EXPECT_EQ(SaveData::Instance().currentPicks, 11);
  EXPECT_FALSE(SaveSystem::Save(false));
  EXPECT_FALSE(SaveSystem::ForceSave(*SaveData::Instance().PrepareSaveData(false, false), false));
  SaveSystem::WaitForPurges();
  EXPECT_EQ(test.Saves().size(), 13u);
}

TEST(SaveFiles, AReadOnlyDiskWithNoGoodSaveStartsFreshAndKeepsTheBadOnes) {
  SaveTestFolder test(std::make_shared<ReadOnlyDisk>());
  WriteFileAtomically(test.folder / "quorvel200.json", "");
  const Outcome outcome = LoadCounting();
  EXPECT_EQ(outcome.completions, 1);
  EXPECT_TRUE(SaveSystem::IsFreshLaunch);
  EXPECT_TRUE(fs::exists(test.folder / "quorvel200.json"));
}

TEST(SaveFiles, ResetsWipeTheSavesButNotTheQuarantine) {
  SaveTestFolder test;
  WriteSave(test, "quorvel100.json", 1, 10);
  fs::create_directories(test.folder / ".corrupt");
  WriteFileAtomically(test.folder / ".corrupt/quorvel1.json", "x");
  SaveTestFolder::Load();
  static int resets = 0;
  SaveSystem::OnDestructiveGameReset += [] { ++resets; };
  SaveSystem::DeletedAccountReset();
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(SaveSystem::loadSucceeded);
  EXPECT_TRUE(test.Saves().empty());
  EXPECT_TRUE(fs::exists(test.folder / ".corrupt/quorvel1.json"));
}

/// A disk on which one file cannot be read, as after a bad sector.
class OneUnreadableFile : public SaveFiles {
 public:
  std::string Read(const fs::path& file) const override {
    if (file.filename() == "quorvel300.json") throw DataError("quorvel300.json: cannot be read: Input/output error");
    return SaveFiles::Read(file);
  }
};

// The newest file failed, so an older one loaded and the failed one stayed where it was. Saves later it is among the
// oldest, which the purge removes: it must go to the quarantine, whatever made it fail, never to nothing.
TEST(SaveFiles, AFileThatFailedIsSetAsideByThePurgeNeverDeleted) {
  for (const bool unreadable : {false, true}) {
    SaveTestFolder test(unreadable ? std::make_shared<OneUnreadableFile>() : nullptr);
    for (int i = 0; i < 4; ++i) WriteSave(test, "quorvel" + std::to_string(100 + i) + ".json", i, 1000 - i);
    const fs::path failed = WriteSave(test, "quorvel300.json", 9, 100);
    if (!unreadable) {
      std::string text = ReadFile(failed);
      text.replace(text.find("currentPicks\":9"), 15, "currentPicks\":8");
      WriteFileAtomically(failed, text);
    }
    const std::string bytes = ReadFile(failed);
    SaveTestFolder::Load();
    ASSERT_EQ(SaveData::Instance().currentPicks, 3);
    for (int save = 0; save < 5; ++save) {
      ASSERT_TRUE(SaveSystem::Save(false));
      SaveSystem::WaitForPurges();
    }
    EXPECT_EQ(test.Saves().size(), 5u);
    EXPECT_FALSE(fs::exists(failed));
    ASSERT_TRUE(fs::exists(test.folder / ".corrupt/quorvel300.json")) << (unreadable ? "unreadable" : "failed check");
    EXPECT_EQ(ReadFile(test.folder / ".corrupt/quorvel300.json"), bytes);
    QuorvelSaveData::ResetSaveDataInstance();
  }
}

// A save that failed its check in an earlier run, hidden since by newer good ones, is never read again; when the
// purge reaches it, it is still set aside rather than deleted.
TEST(SaveFiles, AFileThatFailedInAnEarlierRunIsSetAsideWhenThePurgeReachesIt) {
  SaveTestFolder test;
  const fs::path failed = WriteSave(test, "quorvel050.json", 9, 5000);
  std::string text = ReadFile(failed);
  text.replace(text.find("currentPicks\":9"), 15, "currentPicks\":8");
  WriteFileAtomically(failed, text);
  for (int i = 0; i < 4; ++i) WriteSave(test, "quorvel" + std::to_string(100 + i) + ".json", i, 1000 - i);
  // Older than every good save, as it was when they hid it.
  fs::last_write_time(failed, fs::last_write_time(test.folder / "quorvel100.json") - std::chrono::hours(1));
  SaveTestFolder::Load();
  ASSERT_EQ(SaveData::Instance().currentPicks, 3);
  for (int save = 0; save < 5; ++save) {
    ASSERT_TRUE(SaveSystem::Save(false));
    SaveSystem::WaitForPurges();
  }
  EXPECT_FALSE(fs::exists(failed));
  ASSERT_TRUE(fs::exists(test.folder / ".corrupt/quorvel050.json"));
  EXPECT_EQ(ReadFile(test.folder / ".corrupt/quorvel050.json"), text);
  QuorvelSaveData::ResetSaveDataInstance();
}

// A kill between writing a save and giving it its name leaves it under the temporary one. Whole, it is the newest
// progress and is taken; cut short, it is thrown away, and the saves before it stand.
TEST(SaveFiles, ASaveThatAKillLeftUnderItsTemporaryNameIsTakenWholeOrDropped) {
  SaveTestFolder test;
  WriteSave(test, "quorvel100.json", 1, 300);
  const std::string whole = ReadFile(WriteSave(test, "quorvel200.json", 2, 200));
  fs::rename(test.folder / "quorvel200.json", test.folder / "quorvel200.json.new");
  const std::string cut = ReadFile(WriteSave(test, "quorvel300.json", 3, 100));
  fs::remove(test.folder / "quorvel300.json");
  WriteFileAtomically(test.folder / "quorvel300.json.new", cut.substr(0, cut.size() / 2));

  SaveTestFolder::Load();
  EXPECT_EQ(SaveData::Instance().currentPicks, 2);
  EXPECT_EQ(ReadFile(test.folder / "quorvel200.json"), whole);
  EXPECT_EQ(SaveFiles().List(test.folder, "", ".new").size(), 0u);
  EXPECT_EQ(test.Saves().size(), 2u);
  EXPECT_FALSE(fs::exists(test.folder / ".corrupt"));
}

/// A disk that fills up and is freed again.
class DiskThatFills : public SaveFiles {
 public:
  void Write(const fs::path& file, std::string_view bytes) override {
    if (full) throw DataError(file.filename().string() + ": cannot write: No space left on device");
    SaveFiles::Write(file, bytes);
  }
  bool full = false;
};

// One failed save may be a blip; the second in a row tells the player, once, that progress is not being kept. Each
// failure is an error in the log, which on a full disk may reach only standard error.
TEST(SaveFiles, TheSecondRoutineSaveInARowThatFailsTellsThePlayerOnce) {
  const auto disk = std::make_shared<DiskThatFills>();
  SaveTestFolder test(disk);
  SaveTestFolder::Load();
  static int told = 0;
  SaveSystem::OnSavesFailing += [] { ++told; };
  int errors = 0;
  Log::SetListener([&](Log::Level level, std::string_view line) {
    errors += level == Log::Level::Error && line.starts_with("The game could not be saved");
  });
  const auto saveTelling = [&](bool full) {
    disk->full = full;
    SaveSystem::Save(false);
    return told;
  };
  const bool fullness[] = {true, false, true, true, true, false, true, true};
  const int toldAfter[] = {0, 0, 0, 1, 1, 1, 1, 2};
  for (size_t save = 0; save < std::size(fullness); ++save) {
    EXPECT_EQ(saveTelling(fullness[save]), toldAfter[save]) << "after save " << save;
  }
  Log::SetListener(nullptr);
  EXPECT_EQ(errors, 6);
  SaveSystem::WaitForPurges();
  EXPECT_EQ(test.Saves().size(), 2u);
}

/// A disk whose writes from any thread but the test's wait until the test lets them through, one or all; it keeps the
/// picks of each save in the order they landed.
class HeldDisk : public SaveFiles {
 public:
  void Write(const fs::path& file, std::string_view bytes) override {
    if (std::this_thread::get_id() != test) {
      std::unique_lock lock(mutex);
      ++arrived;
      changed.notify_all();
      changed.wait(lock, [this] { return let > 0; });
      --let;
    }
    SaveFiles::Write(file, bytes);
    const std::lock_guard lock(mutex);
    landed.push_back(nlohmann::json::parse(bytes).value("currentPicks", -1));
  }
  void AwaitArrivals(int count) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return arrived >= count; });
  }
  void Let(int count) {
    const std::lock_guard lock(mutex);
    let += count;
    changed.notify_all();
  }
  std::vector<int> Landed() {
    const std::lock_guard lock(mutex);
    return landed;
  }

 private:
  const std::thread::id test = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable changed;
  int arrived = 0, let = 0;
  std::vector<int> landed;
};

void SaveInBackgroundWith(double picks) {
  SaveData::Instance().currentPicks = picks;
  ASSERT_TRUE(SaveSystem::SaveInBackground());
}

// The routine save goes to the disk beside the game. While one is being written, a newer one takes the place of the
// one still waiting, and a save that must be on the disk when it returns waits for the one being written and drops
// the waiting one: saves land in the order they were made, and the last one made loads.
TEST(SaveFiles, SavesHandedToTheWriterLandInTheOrderMadeAndNewerOnesReplaceThoseWaiting) {
  const auto disk = std::make_shared<HeldDisk>();
  SaveTestFolder test(disk);
  SaveTestFolder::Load();
  SaveInBackgroundWith(1);
  disk->AwaitArrivals(1);
  SaveInBackgroundWith(2);
  SaveInBackgroundWith(3);
  disk->Let(2);
  SaveSystem::FinishWrites();
  EXPECT_EQ(disk->Landed(), (std::vector<int>{1, 3}));

  SaveInBackgroundWith(4);
  disk->AwaitArrivals(3);
  SaveInBackgroundWith(5);
  std::thread letting([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    disk->Let(2);
  });
  SaveData::Instance().currentPicks = 6;
  EXPECT_TRUE(SaveSystem::Save(true));
  letting.join();
  SaveSystem::FinishWrites();
  EXPECT_EQ(disk->Landed(), (std::vector<int>{1, 3, 4, 6}));
  QuorvelSaveData::ResetSaveDataInstance();
  SaveSystem::Init();
  SaveTestFolder::Load();
  EXPECT_EQ(SaveData::Instance().currentPicks, 6);
}

// Quitting waits for the save the writer still holds, and replacing the storage writes it before the old one goes;
// a write that fails is heard of on the main thread, as a save written at once is.
TEST(SaveFiles, TheQuitWaitsForTheWriterAndItsFailuresAreReported) {
  const auto disk = std::make_shared<HeldDisk>();
  {
    SaveTestFolder test(disk);
    SaveTestFolder::Load();
    SaveInBackgroundWith(7);
    disk->AwaitArrivals(1);
    std::thread letting([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      disk->Let(1);
    });
    SaveSystem::WaitForPurges();
    EXPECT_EQ(disk->Landed(), std::vector<int>{7});
    letting.join();

    SaveInBackgroundWith(8);
    disk->Let(1);
    SaveSystem::Init();
    EXPECT_EQ(disk->Landed(), (std::vector<int>{7, 8}));
    QuorvelSaveData::ResetSaveDataInstance();
  }
  SaveTestFolder test(std::make_shared<FullDisk>());
  SaveTestFolder::Load();
  static int reports = 0;
  reports = 0;
  SaveSystem::Platform()->OnSaveComplete += [](bool saved) { reports += saved ? 100 : 1; };
  SaveInBackgroundWith(9);
  SaveSystem::FinishWrites();
  EXPECT_EQ(reports, 0) << "heard of on the main thread";
  while (MainThread::Pending() > 0) MainThread::Drain();
  EXPECT_EQ(reports, 1);
}

}  // namespace
