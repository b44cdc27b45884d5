#pragma once

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

/// A data directory of its own, the virtual clock and the content, which saves and their summaries look up.
class OnlineTest : public testing::Test {
 protected:
  struct Content {
    Content() {
      Frames::UseVirtualClock(1'800'000'000);
      ContentLoader::RegisterContent();
    }
  };

  TemporaryDataDirectory folder;
  Content content;
};
