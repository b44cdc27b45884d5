/*
 * Checks that the default data folder needs a program name, then follows XDG_DATA_HOME or, without
 * it, HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Paths.h"

namespace {

TEST(PathsTest, TheDesktopDataFolderIsNamedAfterTheProgram) {
  // Has to precede SetProgramName, since it expects no name yet.
  EXPECT_THROW(Paths::DefaultDataDirectory(), std::logic_error);
  Paths::SetProgramName("digger");
  ::setenv("XDG_DATA_HOME", "/srv/shared", 1);
  EXPECT_EQ(Paths::DefaultDataDirectory(), "/srv/shared/digger");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(Paths::DefaultDataDirectory(), "/home/player/.local/share/digger");
}

}  // namespace
