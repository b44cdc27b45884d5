/*
 * Keeps the planned notifications in memory, shows those that fall due through the desktop's
 * notifier, and mirrors channels and notifications to a JSON file. A change to either list goes
 * through Write, which leaves a snapshot for the writer's thread; WriteInTurn makes the text and
 * stores it with the lock released. The lock guards the snapshot and the flags but not the lists,
 * so the methods that use the lists must be called from one thread. Nothing here keeps a timer:
 * due notifications appear when ShowDue is called with the current time.
 */
#include "services/phone/LocalNotifications.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Dates.h"
#include "engine/data/Files.h"

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<LocalNotifications> installed;

constexpr const char* NOTIFIER = "notify-send";

/// A person reads the times in the file: "2026-12-29 16:05:00" in the device's time.
std::string LocalText(double unixSeconds) {
  const DateTime date = LocalDate(unixSeconds);
  // Rounded down, so that 59.9 seconds reads 59 and not 60.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", date.year, date.month, date.day, date.hour, date.minute,
                     static_cast<int>(std::floor(date.second)));
}

/// The desktop offers notifications when its message bus is there and the program that shows them is installed.
bool DesktopOffersNotifications() {
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::stringstream folders(path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && ::access((fs::path(folder) / NOTIFIER).c_str(), X_OK) == 0) return true;
  }
  return false;
}

/// The next time at or after `fireTime` that a notification repeating every `repeat` seconds is due, after `shown`
/// showings.
double NextDue(const LocalNotifications::Notification& notification) {
  if (notification.timesShown == 0) return notification.fireTime;
  // Infinity is later than any time ShowDue is given, so a single notification that was shown is
  // not due again. It also ends the counting loop there, which an interval of zero would keep
  // running.
  if (!notification.repeatSeconds || *notification.repeatSeconds <= 0) return INFINITY;
  // Counted from the first time, so late showings do not shift the later ones: 1000 repeating
  // every 60 is due at 1120 after two showings.
  return notification.fireTime +
         static_cast<double>(*notification.repeatSeconds) * static_cast<double>(notification.timesShown);
}

}  // namespace

LocalNotifications::LocalNotifications(fs::path file, bool desktop)
    : file(std::move(file)), desktop(desktop && DesktopOffersNotifications()) {}

LocalNotifications::~LocalNotifications() {
  // The thread is started by the first Write, so without one there is nothing to wait for.
  if (!writer.joinable()) return;
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  writer.join();
}

void LocalNotifications::Flush() {
  std::unique_lock lock(mutex);
  written.wait(lock, [this] { return !waiting && !writing; });
}

void LocalNotifications::WriteInTurn() {
  std::unique_lock lock(mutex);
  while (true) {
    wake.wait(lock, [this] { return waiting || stopping; });
    // Stopping ends the loop only when no snapshot waits, so the last change is still written
    // before the destructor's join returns.
    if (!waiting) return;
    const Planned planned = std::move(*waiting);
    waiting.reset();
    // Set before the lock is released: with the snapshot already taken, this flag is all that
    // tells Flush a write is still under way.
    writing = true;
    lock.unlock();
    try {
      // Done without the lock, so that Write can leave a newer snapshot meanwhile. The text comes
      // from the local copy alone.
      WriteFileAtomically(file, Text(planned));
    } catch (const std::exception& failure) {
      Log::Warning("could not write the planned notifications: {}", failure.what());
    }
    lock.lock();
    writing = false;
    written.notify_all();
  }
}

fs::path LocalNotifications::DefaultFile() { return Paths::DataDirectory() / "notifications.json"; }

void LocalNotifications::Install(std::unique_ptr<LocalNotifications> service) { installed = std::move(service); }

bool LocalNotifications::IsInstalled() { return static_cast<bool>(installed); }

LocalNotifications& LocalNotifications::Get() {
  if (!installed) throw std::logic_error("no local notification service is installed");
  return *installed;
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
  for (Channel& known : channels) {
    if (known.id == channel.id) {
      known = channel;
      Write();
      return;
    }
  }
  channels.push_back(channel);
  Write();
}

void LocalNotifications::Send(const Notification& notification) {
  notifications.push_back(notification);
  Write();
}

void LocalNotifications::CancelAll() {
  if (notifications.empty() && fs::exists(file)) return;
  notifications.clear();
  Write();
}

void LocalNotifications::RemoveShown() {
  const size_t before = notifications.size();
  // A repeating one stays after it was shown, as it has showings to come.
  std::erase_if(notifications, [](const Notification& n) { return n.timesShown > 0 && !n.repeatSeconds; });
  if (notifications.size() != before) Write();
}

void LocalNotifications::ShowDue(double now) {
  bool changed = false;
  for (Notification& notification : notifications) {
    // After a long sleep a repeating one shows once, not once for every interval it slept through.
    if (NextDue(notification) > now) continue;
    Present(notification);
    // Counts the missed showings as well. With a first time of 100, a repeat of 60 and now at 250,
    // the count goes from 0 to 3 and the next is due at 280, though it was presented once.
    do {
      ++notification.timesShown;
    } while (NextDue(notification) <= now);
    changed = true;
  }
  if (changed) Write();
}

void LocalNotifications::Present(const Notification& notification) const {
  Log::Info("notification shown: {}: {}", notification.title, notification.text);
  if (!desktop) return;
  // Two forks, as for links: the notifier is nobody's child, and its arguments never pass through a shell.
  const pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    if (fork() == 0) {
      // The "--" ends the options, so a title that begins with a dash is still taken as text.
      execlp(NOTIFIER, NOTIFIER, "--app-name=Tunnelmancer", "--", notification.title.c_str(), notification.text.c_str(),
             static_cast<char*>(nullptr));
      // Reached only when the notifier could not be started. Unlike exit, _exit runs none of the
      // game's exit handlers in the forked copy.
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  // Short, as the first child ends right after its own fork; it does not wait for the notifier.
  waitpid(child, &status, 0);
}

void LocalNotifications::Write() {
  // The file's text is made on the writing thread: the game coming back cancels what it planned on leaving, in the
  // frame that greets the player.
  {
    const std::lock_guard lock(mutex);
    // Replaces a snapshot the writer has not taken yet. Each holds both lists whole, so several
    // changes in a row may end in one write and nothing is lost.
    waiting = Planned{channels, notifications};
    if (!writer.joinable()) writer = std::thread([this] { WriteInTurn(); });
  }
  wake.notify_one();
}

std::string LocalNotifications::Text(const Planned& planned) {
  // These names hide the members of the same name, so the writer's thread reads the snapshot and
  // not the lists the game may be changing.
  const auto& [channels, notifications] = planned;
  Json root{{"channels", Json::array()}, {"notifications", Json::array()}};
  for (const Channel& channel : channels) {
    root["channels"].push_back({{"id", channel.id},
                                {"name", channel.name},
                                {"description", channel.description},
                                {"importance", channel.importance}});
  }
  for (const Notification& n : notifications) {
    Json entry{{"channel", n.channel},
               {"title", n.title},
               {"text", n.text},
               {"scheduledAt", LocalText(n.scheduledAt)},
               {"fireTime", LocalText(n.fireTime)},
               {"delaySeconds", std::llround(n.fireTime - n.scheduledAt)}};
    if (n.repeatSeconds) entry["repeatSeconds"] = *n.repeatSeconds;
    entry["colour"] = fmt::format("#{:08x}", n.colour);
    entry["smallIcon"] = n.smallIcon;
    entry["largeIcon"] = n.largeIcon;
    entry["timesShown"] = n.timesShown;
    root["notifications"].push_back(std::move(entry));
  }
  // Malformed UTF-8 in a title or text becomes the replacement character; by default dump would
  // throw, and the whole file would go unwritten.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
