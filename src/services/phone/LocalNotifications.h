#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

/// The phone's local notifications on this desktop. What is planned is kept in a file of the data folder
/// ("notifications.json"), rewritten at every change, where a player or a test can read it. While the game is away
/// in the background, `ShowDue` shows each one whose time has come as a notification of the desktop, when the desktop
/// offers them and the program was made with that wish; either way it is marked shown in the file. Main thread only;
/// the file itself is written on a thread of the service's own, so that no change waits for the disk.
class LocalNotifications {
 public:
  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    /// 0 none to 4 high.
    int importance = 4;
  };

  struct Notification {
    std::string channel;
    std::string title;
    std::string text;
    /// Unix seconds: when it was planned and when it first shows.
    double scheduledAt = 0;
    double fireTime = 0;
    /// Shown again every so many seconds after that; none for once.
    std::optional<int64_t> repeatSeconds;
    /// 0xRRGGBBAA.
    uint32_t colour = 0;
    std::string smallIcon;
    std::string largeIcon;
    /// How often it has been shown.
    int32_t timesShown = 0;
  };

  /// `desktop`: show due notifications on the desktop, where it offers them.
  LocalNotifications(std::filesystem::path file, bool desktop);
  /// Writes what is still waiting first.
  ~LocalNotifications();
  LocalNotifications(const LocalNotifications&) = delete;
  LocalNotifications& operator=(const LocalNotifications&) = delete;

  /// "notifications.json" in the data directory.
  static std::filesystem::path DefaultFile();

  static void Install(std::unique_ptr<LocalNotifications> service);
  static bool IsInstalled();
  /// Throws when none is installed.
  static LocalNotifications& Get();

  /// The player lets the game notify; true unless told otherwise.
  bool Enabled() const { return enabled; }
  void SetEnabled(bool allowed) { enabled = allowed; }

  void RegisterChannel(const Channel& channel);
  void Send(const Notification& notification);
  /// Every planned and every shown notification goes.
  void CancelAll();
  /// The shown ones that will not come again go; the planned stay.
  void RemoveShown();
  /// Shows every notification due by `now` that has not been shown for its time yet.
  void ShowDue(double now);

  const std::vector<Channel>& Channels() const { return channels; }
  const std::vector<Notification>& Notifications() const { return notifications; }

  /// Waits until the file holds the last change.
  void Flush();

 private:
  /// What the file holds.
  struct Planned {
    std::vector<Channel> channels;
    std::vector<Notification> notifications;
  };
  /// Hands what the file is to hold to the writing thread; what is still waiting is replaced, as it is out of date.
  void Write();
  static std::string Text(const Planned& planned);
  void WriteInTurn();
  void Present(const Notification& notification) const;

  std::filesystem::path file;
  bool desktop;
  bool enabled = true;
  std::vector<Channel> channels;
  std::vector<Notification> notifications;

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable written;
  std::optional<Planned> waiting;
  bool writing = false;
  bool stopping = false;
  std::thread writer;
};
