#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "save/PlatformSaveSystem.h"

class EncryptPrefs;
class SaveFiles;

/// The saves as files in one folder. A save never replaces another: each is a new file "quorvel" + the UTC time of
/// writing as a Windows file time + ".json", and after a routine save a worker deletes the surplus, keeping the
/// newest five. A load offers the newest file that passes the hash check and goes on with older ones while files
/// fail; files that failed are set aside in ".corrupt", never deleted.
///
/// Files are ordered by their last-write time; files of one time by the number in their names, which is unique.
///
/// The purge never deletes a file that failed this run's load: it sets it aside too. A save that a kill left whole
/// under its temporary name is taken at the next load; one cut short is deleted.
///
/// The routine save is written by a thread of its own, so that the frame never waits for the disk; every other save
/// is written on the calling thread, after the one that thread is writing, and in place of one still waiting for it.
/// So saves land in the order they were made, and a save written at once that returns true is on the disk.
class MobileSaveSystem : public PlatformSaveSystem {
 public:
  static constexpr size_t SAVE_PURGE_THRESHOLD = 10;
  static constexpr size_t SAVE_PURGE_KEEP_COUNT = 5;
  static constexpr std::string_view savePrefix = "quorvel";
  /// Routine saves that fail one after another before the player is told (`SaveSystem::OnSavesFailing`).
  static constexpr int SAVES_FAILED_BEFORE_TELLING = 2;

  /// Over the disk, or over `files` when given.
  explicit MobileSaveSystem(std::shared_ptr<SaveFiles> files = nullptr);
  /// Writes the save still waiting for the writer, then waits for running purges.
  ~MobileSaveSystem() override;

  /// Only once a load has ended well and none is running. An empty text saves the current `SaveData`. A closing
  /// save does not purge, and neither does one that failed, so a full disk never costs a good save. A failed write
  /// is an error in the log.
  bool Save(const std::filesystem::path& folder, bool isClosing, const std::string& jsonSaveData) override;
  bool ForceSave(const std::filesystem::path& folder, bool isClosing, const std::string& jsonSaveData) override;
  /// With the gates of `Save`; the text is made here and handed to the writer, in place of one still waiting there.
  /// The outcome is reported on the main thread a frame after the write, as `Save` reports it: an error in the log,
  /// `OnSaveComplete`, and the player told of failures that go on.
  bool SaveInBackground(const std::filesystem::path& folder, const std::string& jsonSaveData) override;
  void FinishWrites() override;
  /// Reads from `SaveSystem::StoragePath`. Always reports, even when the folder cannot be read.
  void Load() override;
  void LoadNextAfterParseFailure() override;
  void MoveParseFailedFilesAside() override;
  void DeleteLocalFiles() override;

  /// Blocks until the saves handed to the writer are written and every purge started so far has ended.
  void WaitForPurges();

 private:
  struct Purge {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  /// A save handed to the writer, with the files that failed the load as they stood when it was made.
  struct Write {
    std::filesystem::path folder;
    std::string text;
    std::vector<std::filesystem::path> failed;
  };

  /// The text a save writes: the one given, else the current `SaveData`'s; none before a load has ended well or while
  /// one runs, nor for a blank text, which is logged and reported as a failed save.
  std::optional<std::string> TextToSave(bool isClosing, const std::string& jsonSaveData);
  bool SaveLocal(const std::string& jsonSaveData, const std::filesystem::path& folder);
  bool SaveToDisk(const std::string& jsonSaveData, const std::filesystem::path& folder);
  /// Tells of a routine save's outcome, and the player of failures that go on.
  void ReportRoutineSave(bool saved);
  /// The writer's thread: writes each save handed over, until told to stop with none waiting.
  void WriteHandedOverSaves();
  /// Drops the save waiting for the writer and waits for the one it is writing, so that the caller's save, which is
  /// newer, lands last.
  void TakeOverWrites();
  void StartPurge(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& failed);
  static void PurgeOldSaves(SaveFiles& files, const std::filesystem::path& folder,
                            const std::vector<std::filesystem::path>& failed);
  /// Uses or deletes what a kill left of saves being written.
  void RecoverUnfinishedSaves();
  /// Once, while the folder holds no save but old XML saves: each becomes a save beside it, and one that does not
  /// read is renamed "invalidXML-" and never tried again. The old files stay.
  void ConvertLegacySaves();
  void ConvertOldSaveXmlFiles();
  /// The old save record in a file; none, with a warning, when it does not read as one.
  std::unique_ptr<EncryptPrefs> DeSerializeXml(const std::filesystem::path& file) const;
  /// Goes on with the load, turning an error that ends it into a report, so that every load reports.
  void LoadReporting(std::vector<std::filesystem::path> filesAttempted);
  void LoadJsonFromDisk(std::vector<std::filesystem::path> filesAttempted);
  std::optional<std::filesystem::path> FindLatestJsonFile(const std::vector<std::filesystem::path>& blackList) const;
  void MoveFilesAside(const std::vector<std::filesystem::path>& files);
  /// Moves one file into `quarantine`; a failure leaves it where it is.
  static void MoveAside(SaveFiles& files, const std::filesystem::path& quarantine, const std::filesystem::path& file);

  std::shared_ptr<SaveFiles> files;
  std::vector<std::filesystem::path> lastFilesAttempted;
  std::vector<std::filesystem::path> parseFailedFiles;
  /// Every file that failed this load, whatever the reason.
  std::vector<std::filesystem::path> failedFiles;
  int writesFailedInARow = 0;
  std::mutex purgesLock;
  std::vector<Purge> purges;

  std::mutex writesLock;
  std::condition_variable writesChanged;
  std::optional<Write> waiting;
  bool writing = false;
  bool stopping = false;
  std::thread writer;
  /// Reports that the writer posts to the main thread find this gone once the storage has been replaced.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
