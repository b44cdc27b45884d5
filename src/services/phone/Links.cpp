#include "services/phone/Links.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

#include "engine/core/Log.h"

namespace {

bool logOnly = false;

/// A scheme of letters, digits, "+", "-" or "." after a first letter, then ":". So the handler never reads the link as
/// an option of its own.
bool HasScheme(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace

void Links::SetLogOnly(bool only) { logOnly = only; }

bool Links::Open(const std::string& url) {
  if (!HasScheme(url)) {
    Log::Warning("not a link, so not opened: {}", url);
    return false;
  }
  if (logOnly) {
    Log::Info("opening link {}", url);
    return true;
  }
  // Two forks, so that the handler is nobody's child and leaves no zombie behind.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) {
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
