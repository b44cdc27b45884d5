#pragma once

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>

/// Runs `measure` in a child process and hands back what it found, or NaN when the child failed. Whatever the
/// measure leaves alive dies with the child, so one benchmark's world never reaches the next.
inline double InChild(const std::function<double()>& measure) {
  std::array<int, 2> pipe{};
  if (::pipe(pipe.data()) != 0) return std::nan("");
  const pid_t child = fork();
  if (child == 0) {
    close(pipe[0]);
    double value = std::nan("");
    try {
      value = measure();
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}\n", error.what());
    }
    const ssize_t written = write(pipe[1], &value, sizeof value);
    _exit(written == sizeof value ? 0 : 1);
  }
  close(pipe[1]);
  double value = std::nan("");
  if (read(pipe[0], &value, sizeof value) != sizeof value) value = std::nan("");
  close(pipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return value;
}
