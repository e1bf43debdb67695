// Reading the game program's command line.
#include "app/CommandLine.h"

#include <exception>
#include <stdexcept>

namespace app {

// Turns the argument list into a CommandLine in one pass from left to right, and holds the usage
// text. Options that take a value consume the next argument through two small helpers, and every
// mistake leaves as std::invalid_argument with a message naming the option or value. Rules that
// span several options are checked after the pass.
const char* CommandLine::usage() {
  return "usage: salon [options] | salon check-scenes [--assets DIR] | salon list-components\n"
         "  --headless --frames N          run N frames with no window\n"
         "  --scene NAME                   start at scene NAME\n"
         "  --script FILE                  play the input in FILE (JSON lines)\n"
         "  --screenshot-every K --out DIR write a PNG of the screen every K frames\n"
         "  --data-dir DIR                 persistent data folder\n"
         "  --settings FILE                settings file, over assets/settings.json\n"
         "  --assets DIR                   assets folder (default: the one beside the program)\n"
         "  --stats                        print frame statistics at exit\n"
         "  --help                         print this text\n"
         "  --version                      print the version\n"
         "Settings come from assets/settings.json, then --settings FILE, then SALON_* variables;\n"
         "SALON_LOG=debug|info|error|off sets the log level. See docs/command-line.md.\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  // Moves i onto the value, so the loop's own ++i then steps past it. The value is taken as it
  // stands: "--scene --stats" sets the scene to "--stats".
  auto value = [&](std::size_t& i) -> const std::string& {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
  };
  auto number = [&](std::size_t& i) {
    // Read outside the try, so that a missing value keeps its own "needs a value" message.
    const std::string& v = value(i);
    try {
      std::size_t used = 0;
      int n = std::stoi(v, &used);
      // std::stoi stops at the first non-digit: "12x" gives 12 with used 2 of 3 characters, and is
      // refused here.
      if (used != v.size() || n < 0) throw std::invalid_argument(v);
      return n;
    } catch (const std::exception&) {
      // Also reached when the number overflows an int. value() has already advanced i, so the
      // option's name is at i - 1.
      throw std::invalid_argument(args[i - 1] + " needs a whole number, got " + v);
    }
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "check-scenes")
      cl.checkScenes = true;
    else if (a == "list-components")
      cl.listComponents = true;
    else if (a == "--headless")
      cl.headless = true;
    else if (a == "--frames")
      cl.frames = number(i);
    else if (a == "--scene")
      cl.scene = value(i);
    else if (a == "--script")
      cl.script = value(i);
    else if (a == "--screenshot-every")
      cl.screenshotEvery = number(i);
    else if (a == "--out")
      cl.outDir = value(i);
    else if (a == "--data-dir")
      cl.dataDir = value(i);
    else if (a == "--settings")
      cl.settingsFile = value(i);
    else if (a == "--assets")
      cl.assetsDir = value(i);
    else if (a == "--stats")
      cl.stats = true;
    else if (a == "--help" || a == "-h")
      cl.help = true;
    else if (a == "--version")
      cl.version = true;
    else
      throw std::invalid_argument("unknown option " + a);
  }
  // Checked after the loop so that --out may come before or after --screenshot-every.
  if (cl.screenshotEvery > 0 && cl.outDir.empty())
    throw std::invalid_argument("--screenshot-every needs --out DIR");
  return cl;
}

}  // namespace app
