/*
 * Checks the process-wide clipboard, first keeping text in memory and then handing over to an
 * installed backend. The state is static and shared by both tests: the first needs a clipboard
 * nothing has been copied to, while the second sets its own text before it starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/Clipboard.h"

namespace {

/// Stands in for the desktop's clipboard, and remembers what was written to it.
class DeskClipboard : public Clipboard::Backend {
 public:
  explicit DeskClipboard(std::vector<std::string>& written) : written(written) {}
  std::optional<std::string> Read() override { return "from another program"; }
  void Write(std::string_view text) override { written.emplace_back(text); }

 private:
  // A reference, because the backend is given away to the clipboard and the test still has to see
  // what was written.
  std::vector<std::string>& written;
};

TEST(ClipboardTest, WithoutAWindowTextIsKeptInMemoryUntilReplaced) {
  EXPECT_EQ(Clipboard::Text(), std::nullopt) << "nothing copied yet";
  Clipboard::SetText("{\"cells\":[]}");
  EXPECT_EQ(Clipboard::Text(), "{\"cells\":[]}");
  Clipboard::SetText("");
  EXPECT_EQ(Clipboard::Text(), "") << "empty text is still text";
}

TEST(ClipboardTest, TheProgramsBackendTakesOverAndGivesBackAnEmptyOne) {
  std::vector<std::string> written;
  Clipboard::SetText("before");
  Clipboard::SetBackend(std::make_unique<DeskClipboard>(written));
  EXPECT_EQ(Clipboard::Text(), "from another program");
  Clipboard::SetText("copied");
  EXPECT_EQ(written, std::vector<std::string>{"copied"});
  Clipboard::SetBackend(nullptr);
  // Neither "before" nor "copied" comes back once the backend is gone.
  EXPECT_EQ(Clipboard::Text(), std::nullopt);
}

}  // namespace
