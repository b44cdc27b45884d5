/*
 * Passes file contents from the calling threads to one writer thread through a single waiting
 * slot. The mutex guards the slot and both flags, and one condition variable wakes the writer as
 * well as those waiting in `Finish`.
 */
#include "engine/data/FileWriter.h"

#include "engine/data/Files.h"

FileWriter::FileWriter(std::filesystem::path file) : file(std::move(file)) {}

FileWriter::~FileWriter() {
  {
    const std::lock_guard guard(lock);
    stopping = true;
  }
  changed.notify_all();
  if (writer.joinable()) writer.join();
}

void FileWriter::Write(Contents contents, Outcome outcome) {
  {
    const std::lock_guard guard(lock);
    waiting = Job{std::move(contents), std::move(outcome)};
    if (!writer.joinable()) writer = std::thread(&FileWriter::WriteInTurn, this);
  }
  changed.notify_all();
}

bool FileWriter::IsBusy() const {
  const std::lock_guard guard(lock);
  return waiting || writing;
}

void FileWriter::Finish() {
  std::unique_lock guard(lock);
  changed.wait(guard, [this] { return !waiting && !writing; });
}

void FileWriter::WriteInTurn() {
  std::unique_lock guard(lock);
  for (;;) {
    changed.wait(guard, [this] { return waiting || stopping; });
    // Stops only with an empty slot, so the last job is still written.
    if (!waiting) return;
    const Job job = std::move(*waiting);
    waiting.reset();
    writing = true;
    guard.unlock();
    std::string failure;
    try {
      WriteFileAtomically(file, job.contents());
    } catch (const std::exception& error) {
      failure = error.what();
      if (failure.empty()) failure = "the write failed";
    }
    // Runs unlocked, so an outcome may call `Write`; it must not throw, being outside the `try`,
    // nor call `Finish`, which would wait for itself.
    if (job.outcome) job.outcome(failure);
    guard.lock();
    writing = false;
    changed.notify_all();
  }
}
