// The game program's command line: what each option asks for (see docs/command-line.md).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool checkScenes = false;
  bool listComponents = false;
  bool headless = false;
  std::optional<int> frames;
  std::string scene;
  std::filesystem::path script;
  int screenshotEvery = 0;
  std::filesystem::path outDir;
  std::filesystem::path dataDir;
  std::filesystem::path settingsFile;
  std::filesystem::path assetsDir;
  bool stats = false;
  bool help = false;     // print the usage and stop
  bool version = false;  // print the version and stop

  // The text --help prints (and a mistake on the command line, after the reason).
  static const char* usage();
};

// Parses the arguments; throws std::invalid_argument with a message for the user.
CommandLine parseCommandLine(const std::vector<std::string>& args);

}  // namespace app
