// Files that a person hands the program (a settings override, an input script) and files in the
// data folder are read only when they are plain files of a sane size: a FIFO would hang the
// start, /dev/zero would grow memory without end, and a huge file is refused unread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/ScriptPlayer.h"
#include "platform/InstallId.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/LocalServers.h"

namespace fs = std::filesystem;

namespace {

// The settings loader, the script player and the install id are pointed at FIFOs, an endless
// device and an oversized file, and the exact words of each refusal are checked. Through errorOf a
// read becomes a string: the first entry of a ScriptError, the message of another exception, or an
// empty string when nothing is thrown. That lets good and refused reads share one table.
std::string errorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const app::ScriptError& e) {
    return e.errors.empty() ? "" : e.errors.front();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(HandedFiles, OnlyPlainFilesOfASaneSizeAreRead) {
  test_support::TempDir dir;
  const fs::path fifo = dir.path() / "fifo.json";
  // Nothing ever writes to this FIFO, so a reader that simply opened it would block and the test
  // would hang instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir.path() / "big.json";
  // 9u << 20 is 9437184 characters, above both the settings limit of 1048576 bytes and the script
  // limit of 8388608, so one file serves both.
  std::ofstream(big) << "{\"a\": \"" << std::string(9u << 20, 'x') << "\"}";
  const fs::path base = dir.path() / "settings.json";
  std::ofstream(base) << R"({"app": {"title": "Salon"}})";
  const fs::path script = dir.path() / "script.jsonl";
  std::ofstream(script) << R"({"t": 0.5, "type": "back"})"
                        << "\n";

  // The path is captured by value because the returned function runs later, when the parameter is
  // gone. The base file is a good one, so a refusal can only come from the second path.
  auto settings = [&](const fs::path& p) { return [&, p] { platform::Settings::load(base, p); }; };
  auto play = [](const fs::path& p) { return [p] { app::ScriptPlayer::load(p); }; };
  const std::string notPlain = "it is not a regular file";
  struct Case {
    std::function<void()> read;
    std::string error;  // empty: read
  };
  const Case cases[] = {
      {settings(fifo), "Settings file " + fifo.string() + " cannot be read: " + notPlain},
      {settings("/dev/zero"), "Settings file /dev/zero cannot be read: " + notPlain},
      {settings(big), "Settings file " + big.string() +
                          " cannot be read: it is larger than the limit of 1048576 bytes"},
      {settings(base), ""},
      {play(fifo), fifo.string() + ": cannot be read: " + notPlain},
      {play("/dev/zero"), "/dev/zero: cannot be read: " + notPlain},
      {play(big), big.string() + ": cannot be read: it is larger than the limit of 8388608 bytes"},
      {play(script), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.read), c.error);
}

TEST(HandedFiles, AnInstallIdThatIsNotAFileIsSkippedWithALogLine) {
  test_support::TempDir dir;
  const fs::path file = dir.path() / platform::InstallId::kFileName;
  // The FIFO takes the id file's place before the first get, so no id can be read from it.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  platform::log::Capture log;
  const std::string id = platform::InstallId::get(dir.path());
  EXPECT_TRUE(platform::InstallId::isValid(id));
  EXPECT_EQ(platform::InstallId::get(dir.path()), id) << "the same for the whole run";
  // Two calls to get came before this, yet the line may appear only once.
  EXPECT_EQ(log.count("Install id: " + file.string() +
                      " is not a regular file; skipped, and the id lasts for this run only"),
            1);
  EXPECT_FALSE(fs::is_regular_file(file)) << "left as it is";
}
