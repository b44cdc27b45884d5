/*
 * Runs the build's Python layer check over throwaway copies of the game's sources and compares its
 * exit code and printed text with what is expected. An unchanged copy must pass with 0; then each
 * case edits a fresh copy and must be refused with its own message. The real tree is only read,
 * since edits go through paths under the copy's root.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Verdict {
  // Stays -1 when the script could not be started or was ended by a signal, which matches neither
  // the 0 nor the 1 the test expects.
  int exitCode = -1;
  std::string refusals;
};

/// The build's layer check, run over a tree of sources.
Verdict CheckLayers(const fs::path& src) {
  const fs::path script = fs::path(PROJECT_SOURCE) / "cmake" / "check_layers.py";
  // The pipe carries standard output alone, so standard error is joined to it; the quotes keep a
  // path with spaces in one argument.
  const std::string command = "python3 '" + script.string() + "' '" + src.string() + "' 2>&1";
  Verdict verdict;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return verdict;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) verdict.refusals += buffer;
  // Closing waits for the script and gives a wait status, not an exit code: on Linux an exit with
  // 1 arrives as 256 and has to be unpacked.
  const int status = pclose(pipe);
  verdict.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return verdict;
}

std::string Read(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

/// A copy of the game's headers and sources that one case may change.
class SourceCopy {
 public:
  // The process id keeps test processes running at once apart, but two copies within one process
  // would share a folder, so one must be gone before the next is made.
  SourceCopy() : root(fs::path(testing::TempDir()) / ("layers-" + std::to_string(getpid()))), src(root / "src") {
    fs::remove_all(root);
    const fs::path original = fs::path(PROJECT_SOURCE) / "src";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(original)) {
      const fs::path extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      const fs::path copy = src / fs::relative(entry.path(), original);
      fs::create_directories(copy.parent_path());
      fs::copy_file(entry.path(), copy);
    }
  }
  ~SourceCopy() {
    // Taking the error code keeps a failed removal from throwing out of the destructor, which
    // would end the whole test run.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // A second object with the same root would delete the tree while the first still uses it.
  SourceCopy(const SourceCopy&) = delete;
  SourceCopy& operator=(const SourceCopy&) = delete;

  // Changes the first occurrence only. A failed assertion returns from here alone, so the calling
  // case still goes on to run the check.
  void Replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = Read(src / file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " no longer holds " << from;
    Write(src / file, text.replace(at, from.size(), to));
  }

  // Declared before `src`, whose initialiser reads it.
  const fs::path root;
  const fs::path src;
};

}  // namespace

// The tutorials are asked only from the files the check lists, each through the headers listed with it; an include
// slipped in anywhere else, in whatever form, fails the build, and so does a list that has outgrown the game.
TEST(LayerCheck, RefusesATutorialIncludeFromAFileItDoesNotList) {
  {
    const SourceCopy untouched;
    const Verdict verdict = CheckLayers(untouched.src);
    EXPECT_EQ(verdict.exitCode, 0) << verdict.refusals;
  }
  struct Case {
    const char* what;
    std::function<void(const SourceCopy&)> change;
    const char* refusal;
  };
  const Case cases[] = {
      {"a new screen",
       [](const SourceCopy& copy) {
         Write(copy.src / "ui/UINewScreen.cpp",
               "#include \"ui/UIScreenManager.h\"\n#include \"tutorials/FTETutorial_8.h\"\n");
       },
       "src/ui/UINewScreen.cpp:2: includes a tutorial, \"tutorials/FTETutorial_8.h\""},
      {"a header",
       [](const SourceCopy& copy) {
         Write(copy.src / "mining/NewRule.h", "#pragma once\n\n#include \"tutorials/TutorialController.h\"\n");
       },
       "src/mining/NewRule.h:3: includes a tutorial"},
      {"from the file's own folder",
       [](const SourceCopy& copy) {
         Write(copy.src / "ui/UINewScreen.cpp", "#include \"../tutorials/UITutorialManager.h\"\n");
       },
       "src/ui/UINewScreen.cpp:1: includes a tutorial, \"../tutorials/UITutorialManager.h\""},
      {"a listed file, through a header not listed with it",
       [](const SourceCopy& copy) {
         copy.Replace("game/GameLogic.cpp", "#include \"tutorials/TutorialController.h\"\n",
                      "#include \"tutorials/TutorialController.h\"\n#include \"tutorials/FTETutorial_8.h\"\n");
       },
       "includes a tutorial, \"tutorials/FTETutorial_8.h\""},
      {"a listed file that no longer asks",
       [](const SourceCopy& copy) {
         copy.Replace("mining/biomes/Biome.cpp", "#include \"tutorials/TutorialController.h\"\n", "");
       },
       "src/mining/biomes/Biome.cpp: listed as including \"tutorials/TutorialController.h\", which it does not"},
      {"a listed file that is gone", [](const SourceCopy& copy) { fs::remove(copy.src / "ui/social/UISocialTab.cpp"); },
       "src/ui/social/UISocialTab.cpp: listed as including a tutorial, but there is no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SourceCopy copy;
    c.change(copy);
    const Verdict verdict = CheckLayers(copy.src);
    EXPECT_EQ(verdict.exitCode, 1);
    // Python also exits with 1 on an uncaught exception, so the text is what shows that the
    // intended rule refused the tree.
    EXPECT_NE(verdict.refusals.find(c.refusal), std::string::npos) << verdict.refusals;
  }
}
