// libcurl is not part of the program's start: a run that makes no transfer never loads it
// (the dynamic loader's own report says which libraries it mapped), and it is loaded, working,
// once a transfer needs it (the HTTP and mail tests then run every transfer through it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/CurlLibrary.h"
#include "support/RunProgram.h"

namespace {

TEST(CurlLibrary, AStartThatMakesNoTransferLoadsNoLibcurl) {
  const auto data = std::filesystem::temp_directory_path() / "salon_curl_library_test";
  std::filesystem::remove_all(data);
  const auto run = test_support::runCommand(
      "LD_DEBUG=files SALON_LOG=error SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
      std::string(SALON_PROGRAM) + " --headless --frames 2 --data-dir " + data.string() + " 2>&1");
  std::filesystem::remove_all(data);
  ASSERT_TRUE(test_support::endedCleanly(run));
  // The report names every library as it is mapped (SDL's shows the report is there).
  ASSERT_NE(run.output.find("libSDL2-2.0.so"), std::string::npos) << run.output.substr(0, 2000);
  EXPECT_EQ(run.output.find("libcurl.so"), std::string::npos);
}

TEST(CurlLibrary, IsThereOnceATransferNeedsIt) {
  std::string error;
  EXPECT_TRUE(platform::CurlLibrary::available(error)) << error;
  EXPECT_TRUE(platform::CurlLibrary::loaded());
}

}  // namespace
