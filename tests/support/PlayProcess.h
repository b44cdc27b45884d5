#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "save/SaveSystem.h"
#include "tools/play/PlayOptions.h"
#include "tools/play/Player.h"
#include "tutorials/TutorialEntity.h"

/// What a script played in a process of its own left behind.
struct PlayOutcome {
  int exitCode = -1;
  std::string answers;
  std::string errors;
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

/// Marks every tutorial done as each save loads, for stories told by players past the tutorials that would hold a
/// newcomer. For the child process only: the subscription is never taken back.
inline void SkipTutorialsOnLoad() {
  SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
    if (const TutorialManagerData* tutorials = TutorialManagerData::Instance()) {
      for (const ContentRef<TutorialEntity>& tutorial : tutorials->tutorialEntities) {
        if (const TutorialEntity* entity = tutorial.Get()) entity->SetAsUnlock();
      }
    }
  });
}

/// Plays `script` as the program would, in a forked process, with `flags` as its command line (the program's name
/// first). In the child `beforeRun` runs once the flags are read, and `afterRun` gets the script's exit code and the
/// answers to write to. The answers and errors go through the two files and come back whole.
inline PlayOutcome PlayInOwnProcess(const std::vector<std::string>& flags, const std::string& script,
                                    const std::filesystem::path& answersFile, const std::filesystem::path& errorsFile,
                                    const std::function<void()>& beforeRun = {},
                                    const std::function<void(int, std::ostream&)>& afterRun = {}) {
  const pid_t child = fork();
  if (child == 0) {
    std::ofstream answers(answersFile), errors(errorsFile);
    std::vector<const char*> argv;
    for (const std::string& flag : flags) argv.push_back(flag.c_str());
    PlayOptions options;
    if (const auto exitCode = ReadPlayFlags(static_cast<int>(argv.size()), argv.data(), options, answers, errors)) {
      _exit(*exitCode);
    }
    if (beforeRun) beforeRun();
    Player player(options, answers, errors);
    std::istringstream lines(script);
    const int exitCode = player.Run(lines);
    if (afterRun) afterRun(exitCode, answers);
    answers.flush();
    errors.flush();
    _exit(exitCode);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(answersFile), ReadWholeFile(errorsFile)};
}
