#pragma once

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>

/// Runs `measure` in a child process and hands back what it found, or NaNs when the child failed. Whatever the
/// measure leaves alive dies with the child, so one benchmark's world never reaches the next.
template <size_t N>
std::array<double, N> InChildAll(const std::function<std::array<double, N>()>& measure) {
  std::array<double, N> failed;
  failed.fill(std::nan(""));
  std::array<int, 2> pipe{};
  if (::pipe(pipe.data()) != 0) return failed;
  const pid_t child = fork();
  if (child == 0) {
    close(pipe[0]);
    std::array<double, N> values = failed;
    try {
      values = measure();
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}\n", error.what());
    }
    const ssize_t written = write(pipe[1], values.data(), sizeof values);
    _exit(written == sizeof values ? 0 : 1);
  }
  close(pipe[1]);
  std::array<double, N> values = failed;
  if (read(pipe[0], values.data(), sizeof values) != sizeof values) values = failed;
  close(pipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return values;
}

/// The same for a measure of one figure.
inline double InChild(const std::function<double()>& measure) {
  return InChildAll<1>([&measure] { return std::array<double, 1>{measure()}; })[0];
}
