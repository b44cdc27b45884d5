#include "save/MobileSaveSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/data/Files.h"
#include "engine/scene/MainThread.h"
#include "game/Record.h"
#include "save/SaveData.h"
#include "save/SaveFiles.h"
#include "save/SaveReading.h"
#include "save/SaveSystem.h"
#include "save/legacy/EncryptPrefs.h"

namespace fs = std::filesystem;

namespace {

// 100-nanosecond steps from 1601 to 1970.
constexpr int64_t WINDOWS_EPOCH_OFFSET = 116'444'736'000'000'000;

int64_t WindowsFileTime(double unixSeconds) {
  return static_cast<int64_t>(std::llround(unixSeconds * 1e7)) + WINDOWS_EPOCH_OFFSET;
}

/// The number in "quorvel<number>.json"; -1 for other names, such as converted saves.
int64_t NameNumber(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::string_view digits = std::string_view(name).substr(MobileSaveSystem::savePrefix.size(),
                                                                name.size() - 5 - MobileSaveSystem::savePrefix.size());
  int64_t number = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return error == std::errc() && end == digits.data() + digits.size() ? number : -1;
}

struct Dated {
  fs::path file;
  double time = 0;
  int64_t number = -1;
};

/// Newest first; a tie goes to the larger number in the name.
std::vector<Dated> NewestFirst(const SaveFiles& files, const std::vector<fs::path>& paths) {
  std::vector<Dated> dated;
  dated.reserve(paths.size());
  for (const fs::path& file : paths) {
    // A file may go between the listing and this look at it, for instance to a purge still running.
    try {
      dated.push_back({file, files.LastWriteTime(file), NameNumber(file)});
    } catch (const std::exception&) {
      if (files.Exists(file)) throw;
    }
  }
  // The order is total, since names are unique, so any sort gives the same result.
  std::ranges::sort(dated, [](const Dated& a, const Dated& b) {
    if (a.time != b.time) return a.time > b.time;
    if (a.number != b.number) return a.number > b.number;
    return a.file.filename() > b.file.filename();
  });
  return dated;
}

bool Contains(const std::vector<fs::path>& list, const fs::path& file) {
  return std::find(list.begin(), list.end(), file) != list.end();
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

std::optional<int32_t> PurchasesIn(const SaveFiles& files, const fs::path& file) {
  auto save = std::make_unique<SaveData>();
  FromJson(files.Read(file), *save, JsonOptions::Save(), file.filename().string());
  return save->GetIntRecord(Record::IAPsPurchasedValid);
}

}  // namespace

MobileSaveSystem::MobileSaveSystem(std::shared_ptr<SaveFiles> files)
    : files(files ? std::move(files) : std::make_shared<SaveFiles>()) {}

MobileSaveSystem::~MobileSaveSystem() {
  {
    std::unique_lock lock(writesLock);
    stopping = true;
  }
  writesChanged.notify_all();
  if (writer.joinable()) writer.join();
  WaitForPurges();
}

std::optional<std::string> MobileSaveSystem::TextToSave(bool isClosing, const std::string& jsonSaveData) {
  if (!SaveSystem::loadSucceeded || SaveSystem::isLoading) return std::nullopt;
  std::string text = jsonSaveData;
  if (text.empty()) text = SaveData::Instance().PrepareSaveData(isClosing, false).value_or("");
  if (IsBlank(text)) {
    Log::Warning("An empty save was not written");
    RaiseSaveComplete(false);
    return std::nullopt;
  }
  return text;
}

bool MobileSaveSystem::Save(const fs::path& folder, bool isClosing, const std::string& jsonSaveData) {
  const std::optional<std::string> text = TextToSave(isClosing, jsonSaveData);
  if (!text) return false;
  TakeOverWrites();
  const bool saved = SaveToDisk(*text, folder);
  ReportRoutineSave(saved);
  if (saved && !isClosing) StartPurge(folder, failedFiles);
  return saved;
}

void MobileSaveSystem::ReportRoutineSave(bool saved) {
  RaiseSaveComplete(saved);
  // Each failure is in the log; the player hears of it once a second one in a row shows that it goes on.
  writesFailedInARow = saved ? 0 : writesFailedInARow + 1;
  if (writesFailedInARow == SAVES_FAILED_BEFORE_TELLING) SaveSystem::OnSavesFailing();
}

bool MobileSaveSystem::SaveInBackground(const fs::path& folder, const std::string& jsonSaveData) {
  std::optional<std::string> text = TextToSave(false, jsonSaveData);
  if (!text) return false;
  {
    const std::lock_guard lock(writesLock);
    waiting = Write{folder, std::move(*text), failedFiles};
    if (!writer.joinable()) writer = std::thread(&MobileSaveSystem::WriteHandedOverSaves, this);
  }
  writesChanged.notify_all();
  return true;
}

void MobileSaveSystem::WriteHandedOverSaves() {
  std::unique_lock lock(writesLock);
  for (;;) {
    writesChanged.wait(lock, [this] { return waiting || stopping; });
    if (!waiting) return;
    const Write write = std::move(*waiting);
    waiting.reset();
    writing = true;
    lock.unlock();
    const bool saved = SaveToDisk(write.text, write.folder);
    if (saved) StartPurge(write.folder, write.failed);
    MainThread::Post([this, alive = std::weak_ptr(alive), saved] {
      if (alive.lock()) ReportRoutineSave(saved);
    });
    lock.lock();
    writing = false;
    writesChanged.notify_all();
  }
}

void MobileSaveSystem::TakeOverWrites() {
  std::unique_lock lock(writesLock);
  waiting.reset();
  writesChanged.wait(lock, [this] { return !writing; });
}

void MobileSaveSystem::FinishWrites() {
  std::unique_lock lock(writesLock);
  writesChanged.wait(lock, [this] { return !waiting && !writing; });
}

bool MobileSaveSystem::ForceSave(const fs::path& folder, bool, const std::string& jsonSaveData) {
  return SaveLocal(jsonSaveData, folder);
}

bool MobileSaveSystem::SaveLocal(const std::string& jsonSaveData, const fs::path& folder) {
  TakeOverWrites();
  const bool saved = SaveToDisk(jsonSaveData, folder);
  RaiseSaveComplete(saved);
  return saved;
}

bool MobileSaveSystem::SaveToDisk(const std::string& jsonSaveData, const fs::path& folder) {
  if (IsBlank(jsonSaveData)) {
    Log::Warning("An empty save was not written");
    return false;
  }
  try {
    // Two saves within one tick of the clock would share a name; the later one takes the next free number.
    int64_t stamp = WindowsFileTime(Clock::Utc());
    fs::path file;
    do {
      file = folder / (std::string(savePrefix) + std::to_string(stamp++) + ".json");
    } while (files->Exists(file));
    files->Write(file, jsonSaveData);
    return true;
  } catch (const std::exception& error) {
    // An error, not a warning: the player's progress since the last save is at stake, and on a full disk standard
    // error may be the only place that still takes a line.
    Log::Error("The game could not be saved, and old saves are kept: {}", error.what());
    return false;
  }
}

void MobileSaveSystem::StartPurge(const fs::path& folder, const std::vector<fs::path>& failed) {
  const std::lock_guard lock(purgesLock);
  std::erase_if(purges, [](Purge& purge) {
    if (!*purge.done) return false;
    purge.thread.join();
    return true;
  });
  auto done = std::make_shared<std::atomic<bool>>(false);
  purges.push_back({std::thread([files = files, folder, failed, done] {
                      const ScopeGuard finished([&] { *done = true; });
                      try {
                        PurgeOldSaves(*files, folder, failed);
                      } catch (const std::exception& error) {
                        Log::Warning("Old saves were not purged: {}", error.what());
                      }
                    }),
                    done});
}

void MobileSaveSystem::WaitForPurges() {
  // The writer starts a purge after each save it wrote.
  FinishWrites();
  std::vector<Purge> running;
  {
    const std::lock_guard lock(purgesLock);
    running.swap(purges);
  }
  for (Purge& purge : running) purge.thread.join();
}

namespace {

bool PassesCheck(SaveFiles& files, const fs::path& file) {
  try {
    return SaveData::CheckHashMatch(files.Read(file));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void MobileSaveSystem::PurgeOldSaves(SaveFiles& files, const fs::path& folder, const std::vector<fs::path>& failed) {
  if (!SaveSystem::loadSucceeded) return;
  const std::vector<Dated> saves = NewestFirst(files, files.List(folder, savePrefix, ".json"));
  if (saves.size() < SAVE_PURGE_THRESHOLD) return;

  const double now = Clock::Utc();
  std::vector<fs::path> doomed;
  size_t future = 0;
  if (saves.front().time > now) {
    files.Copy(saves.front().file, folder / ("recoveryt-" + std::to_string(WindowsFileTime(now)) + ".json"));
    for (const Dated& save : saves) {
      if (save.time <= now) continue;
      doomed.push_back(save.file);
      ++future;
    }
  }
  for (size_t i = future + SAVE_PURGE_KEEP_COUNT; i < saves.size(); ++i) {
    if (!Contains(doomed, saves[i].file)) doomed.push_back(saves[i].file);
  }
  const std::vector<Dated> copies = NewestFirst(files, files.List(folder, "recovery", ".json"));
  if (copies.size() >= SAVE_PURGE_THRESHOLD) {
    for (size_t i = SAVE_PURGE_KEEP_COUNT; i < copies.size(); ++i) doomed.push_back(copies[i].file);
  }
  for (const fs::path& file : doomed) {
    // One that failed may hold what is left of the player's progress: it is set aside, never deleted, whether it
    // failed in this run or in an earlier one that a newer save has hidden since.
    if (Contains(failed, file) || !PassesCheck(files, file)) {
      MoveAside(files, folder / ".corrupt", file);
    } else {
      files.Delete(file);
    }
  }
}

void MobileSaveSystem::Load() {
  // A save still being written is the newest progress there is.
  FinishWrites();
  parseFailedFiles.clear();
  failedFiles.clear();
  RecoverUnfinishedSaves();
  ConvertLegacySaves();
  LoadReporting({});
}

void MobileSaveSystem::ConvertLegacySaves() {
  // Whatever goes wrong here, the load goes on: the old files stay, and the loading screen always hears an answer.
  try {
    const fs::path folder = SaveSystem::StoragePath;
    // The old saves are looked for first: almost every folder has none, and then the saves need no second listing.
    if (files->List(folder, "tm", ".xml").empty()) return;
    if (!files->List(folder, savePrefix, ".json").empty()) return;
    ConvertOldSaveXmlFiles();
  } catch (const std::exception& error) {
    Log::Warning("The old saves were not converted: {}", error.what());
  }
}

void MobileSaveSystem::ConvertOldSaveXmlFiles() {
  const fs::path folder = SaveSystem::StoragePath;
  std::vector<Dated> legacy = NewestFirst(*files, files->List(folder, "tm", ".xml"));
  // Oldest first, so that the newest old save is written last and the load, which takes the newest file, offers it.
  std::ranges::reverse(legacy);
  for (const Dated& old : legacy) {
    const std::string name = old.file.filename().string();
    std::unique_ptr<EncryptPrefs> record = DeSerializeXml(old.file);
    if (!record) {
      try {
        files->Move(old.file, folder / ("invalidXML-" + name));
      } catch (const std::exception& error) {
        Log::Warning("{} stays where it is: {}", name, error.what());
      }
      continue;
    }
    std::string stem = name;
    for (size_t at; (at = stem.find(".xml")) != std::string::npos;) stem.erase(at, 4);
    const auto text = SaveData::MigrateFromEncryptPrefs(*record)->PrepareSaveData(false, false);
    if (!text) throw std::runtime_error(name + " could not be written as a save");
    const fs::path converted = folder / (std::string(savePrefix) + "-migrated-" + stem + ".json");
    files->Write(converted, *text);
    // Dated as the old save it came from, so that the newest old save is the newest save whatever the clock did.
    files->SetLastWriteTime(converted, old.time);
    Log::Info("{} was converted", name);
  }
}

std::unique_ptr<EncryptPrefs> MobileSaveSystem::DeSerializeXml(const fs::path& file) const {
  try {
    return EncryptPrefs::FromXmlText(files->Read(file), file.filename().string());
  } catch (const std::exception& error) {
    Log::Warning("{} is no old save: {}", file.filename().string(), error.what());
    return nullptr;
  }
}

void MobileSaveSystem::RecoverUnfinishedSaves() {
  const fs::path folder = SaveSystem::StoragePath;
  const std::string suffix = ".json" + std::string(UNFINISHED_SUFFIX);
  try {
    for (const fs::path& unfinished : files->List(folder, savePrefix, suffix)) {
      // A kill between the write and the rename leaves a whole save under the temporary name: it is the newest
      // progress there is. Anything less is a write cut short, which the older files make up for.
      const fs::path save = folder / unfinished.stem();
      bool whole = false;
      try {
        whole = !files->Exists(save) && SaveData::CheckHashMatch(files->Read(unfinished));
      } catch (const std::exception&) {
        // Unreadable: cut short as well.
      }
      if (whole) {
        files->Move(unfinished, save);
        Log::Info("{} was written whole before the game stopped, and is kept", save.filename().string());
      } else {
        files->Delete(unfinished);
      }
    }
  } catch (const std::exception& error) {
    Log::Warning("Saves cut short could not be tidied away: {}", error.what());
  }
}

void MobileSaveSystem::LoadReporting(std::vector<fs::path> filesAttempted) {
  try {
    LoadJsonFromDisk(std::move(filesAttempted));
  } catch (const std::exception& error) {
    // Without a report the loading screen would wait for ever. Nothing is written in this run, so whatever
    // could not be read is still there at the next start.
    Log::Warning("The saves could not be read: {}", error.what());
    SaveSystem::isLoading = false;
    RaiseLoadComplete("", SaveStatus::ParseError, true);
  }
}

void MobileSaveSystem::LoadJsonFromDisk(std::vector<fs::path> filesAttempted) {
  lastFilesAttempted = std::move(filesAttempted);
  SaveSystem::isLoading = true;
  const ScopeGuard loaded([] { SaveSystem::isLoading = false; });
  while (const auto file = FindLatestJsonFile(lastFilesAttempted)) {
    lastFilesAttempted.push_back(*file);
    try {
      if (!files->Exists(*file)) continue;
      const std::string text = files->Read(*file);
      if (SaveReading::CheckHashMatchForLoad(text)) {
        RaiseLoadComplete(text, SaveStatus::Success, true);
        return;
      }
      Log::Warning("{} failed its check", file->filename().string());
      failedFiles.push_back(*file);
      QueueLoadFailure(SaveStatus::HashFailure, "");
    } catch (const std::exception& error) {
      Log::Warning("{} cannot be read: {}", file->filename().string(), error.what());
      failedFiles.push_back(*file);
    }
  }
  if (!parseFailedFiles.empty()) {
    RaiseLoadComplete("", SaveStatus::ParseError, true);
    return;
  }
  MoveFilesAside(lastFilesAttempted);
  SaveSystem::loadSucceeded = true;
  RaiseLoadComplete("", SaveStatus::NoValidSaves, true);
}

std::optional<fs::path> MobileSaveSystem::FindLatestJsonFile(const std::vector<fs::path>& blackList) const {
  const std::vector<Dated> saves = NewestFirst(*files, files->List(SaveSystem::StoragePath, savePrefix, ".json"));
  const auto untried = [&](const Dated& save) { return !Contains(blackList, save.file); };
  const auto newest = std::find_if(saves.begin(), saves.end(), untried);
  if (newest == saves.end()) return std::nullopt;
  const double now = Clock::Utc();
  if (saves.front().time <= now) return newest->file;

  // The newest file lies in the future: the device's clock went back, or was set forward when it was written.
  // The newest file of the past wins unless the future one holds more purchases.
  const auto past =
      std::find_if(saves.begin(), saves.end(), [&](const Dated& save) { return save.time < now && untried(save); });
  if (past == saves.end()) return newest->file;
  if (past == newest) return past->file;
  try {
    if (PurchasesIn(*files, newest->file) > PurchasesIn(*files, past->file)) return newest->file;
  } catch (const std::exception&) {
    // Either does not read; the past one is the safer choice.
  }
  return past->file;
}

void MobileSaveSystem::LoadNextAfterParseFailure() {
  if (!lastFilesAttempted.empty()) {
    parseFailedFiles.push_back(lastFilesAttempted.back());
    failedFiles.push_back(lastFilesAttempted.back());
  }
  LoadReporting(lastFilesAttempted);
}

void MobileSaveSystem::MoveParseFailedFilesAside() { MoveFilesAside(parseFailedFiles); }

void MobileSaveSystem::MoveFilesAside(const std::vector<fs::path>& failed) {
  const fs::path quarantine = fs::path(SaveSystem::StoragePath) / ".corrupt";
  for (const fs::path& file : failed) MoveAside(*files, quarantine, file);
}

void MobileSaveSystem::MoveAside(SaveFiles& files, const fs::path& quarantine, const fs::path& file) {
  try {
    if (!files.Exists(file)) return;
    files.CreateDirectory(quarantine);
    files.Move(file, quarantine / file.filename());
  } catch (const std::exception& error) {
    Log::Warning("{} stays where it is: {}", file.filename().string(), error.what());
  }
}

void MobileSaveSystem::DeleteLocalFiles() {
  // A save written after the wipe would bring back what it wiped.
  TakeOverWrites();
  const fs::path folder = SaveSystem::StoragePath;
  for (const fs::path& file : files->List(folder, savePrefix, ".json")) files->Delete(file);
  for (const fs::path& file : files->List(folder, "tm", ".xml")) files->Delete(file);
}
