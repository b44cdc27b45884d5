#include "services/phone/Links.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace {

bool logOnly = false;
std::string handler = "xdg-open";

/// Whether the desktop's handler is a program on the search path. Without one the link cannot open, and the caller
/// must hear so rather than take the fork's success for the link's.
bool HandlerInstalled() {
  if (handler.find('/') != std::string::npos) return access(handler.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    const std::string candidate = (dir.empty() ? std::string(".") : std::string(dir)) + "/" + handler;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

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

void Links::SetHandler(const std::string& program) { handler = program.empty() ? "xdg-open" : program; }

bool Links::Open(const std::string& url) {
  if (!HasScheme(url)) {
    Log::Warning("not a link, so not opened: {}", url);
    return false;
  }
  if (logOnly) {
    Log::Info("opening link {}", url);
    return true;
  }
  if (!HandlerInstalled()) {
    Log::Warning("no program to open links with ({}), so not opened: {}", handler, url);
    return false;
  }
  // Two forks, so that the handler is nobody's child and leaves no zombie behind.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) {
      execlp(handler.c_str(), handler.c_str(), url.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
