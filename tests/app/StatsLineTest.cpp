// The program's --stats line: a scene's first frame (which builds the scene and draws its
// pictures for the first time) is reported apart, scene by scene, and kept out of the median
// and the worst of the other frames; the start-up to the first frame is reported with the wall
// clock of both ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

std::string field(const std::string& line, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(line, m, std::regex(" " + name + "=([^ \n]*)"))) return {};
  return m[1];
}

}  // namespace

TEST(StatsLine, ReportsEachScenesFirstFrameApart) {
  // A folder of this run's own: other checkouts on the machine run this test at the same time.
  const auto data = std::filesystem::temp_directory_path() /
                    ("salon_stats_line_test-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  // The loading screen moves on to the main page after five seconds (300 frames).
  const std::string out =
      test_support::runSalon("--headless --frames 360 --stats --data-dir " + data.string());
  std::filesystem::remove_all(data);

  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("stats [^\n]*"))) << out;
  const std::string line = m[0];
  EXPECT_EQ(field(line, "frames"), "360") << line;  // every frame is counted
  EXPECT_EQ(field(line, "scene"), "Main_Menu") << line;

  // Both scenes shown, in order, each with its first frame.
  std::vector<std::pair<std::string, double>> firsts;
  const std::string list = field(line, "firsts");
  const std::regex one("([A-Za-z_]+):([0-9.]+)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), one); it != std::sregex_iterator();
       ++it)
    firsts.emplace_back((*it)[1], std::stod((*it)[2]));
  ASSERT_EQ(firsts.size(), 2u) << line;
  EXPECT_EQ(firsts[0].first, "SplashScene");
  EXPECT_EQ(firsts[1].first, "Main_Menu");

  // first_ms is the worst of them; the median and worst of the rest are there on their own.
  const double first = std::stod(field(line, "first_ms"));
  EXPECT_DOUBLE_EQ(first, std::max(firsts[0].second, firsts[1].second));
  const double median = std::stod(field(line, "median_ms"));
  const double worst = std::stod(field(line, "worst_ms"));
  EXPECT_GT(median, 0);
  EXPECT_LE(median, worst);
  EXPECT_FALSE(field(line, "peak_rss_mb").empty());

  // The start-up runs from the program's start to the end of the first frame, which it holds.
  const double startup = std::stod(field(line, "startup_ms"));
  EXPECT_GE(startup, firsts[0].second) << line;
  const long long startWall = std::stoll(field(line, "start_unix_us"));
  const long long firstWall = std::stoll(field(line, "first_frame_unix_us"));
  EXPECT_GT(startWall, 1'600'000'000'000'000LL) << "microseconds since 1970: " << line;
  EXPECT_GT(firstWall, startWall) << line;

  // Every frame was either drawn or found to look as the one before; each scene's first drew.
  const long drawn = std::stol(field(line, "drawn_frames"));
  const long skipped = std::stol(field(line, "skipped_frames"));
  EXPECT_EQ(drawn + skipped, 360) << line;
  EXPECT_GE(drawn, 2) << line;

  // The game's own textures at their most, by kind: an atlas never holds more than its pages.
  const std::string textures = field(line, "textures_mb");
  std::smatch t;
  ASSERT_TRUE(std::regex_match(textures, t,
                               std::regex("pictures:([0-9.]+),atlas:([0-9.]+)/([0-9.]+),masks:([0-"
                                          "9.]+),texts:([0-9.]+),decoded:([0-9.]+)")))
      << line;
  EXPECT_GT(std::stod(t[3]), 0) << "the loading screen and the main page draw from atlas pages";
  EXPECT_LE(std::stod(t[2]), std::stod(t[3]));
}
