// docs/architecture.md carries the list of components that `salon list-components` prints;
// this test fails as soon as the two differ, so the document cannot fall behind the code.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/RunProgram.h"

namespace {

TEST(ComponentList, TheArchitectureDocumentListsWhatTheProgramPrints) {
  // Standard output only: log lines go to standard error.
  const test_support::ProgramRun run =
      test_support::runCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                               std::string(SALON_PROGRAM) + " list-components 2>/dev/null");
  ASSERT_TRUE(test_support::endedCleanly(run));
  const std::string& listing = run.output;
  EXPECT_NE(listing.find("### SpriteRenderer\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("| `sortingOrder` | int |"), std::string::npos) << listing;
  EXPECT_NE(listing.find("### Hair_Controller\n"), std::string::npos) << listing;

  std::ifstream file(std::string(SALON_SOURCE_DIR) + "/docs/architecture.md");
  ASSERT_TRUE(file) << "docs/architecture.md is missing";
  std::stringstream text;
  text << file.rdbuf();
  const std::string doc = text.str();
  const std::string begin = "<!-- list-components: begin -->\n";
  const std::string end = "<!-- list-components: end -->\n";
  const std::size_t from = doc.find(begin), to = doc.find(end);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(doc.substr(from + begin.size(), to - from - begin.size()), listing)
      << "the list is stale: python3 tools/update_component_list.py build/debug/salon";
}

}  // namespace
