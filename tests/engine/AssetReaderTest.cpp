// The asset reader: bytes by a path under the assets root, errors that name the file, paths
// from scene data that may not leave the root, reads only on the thread that owns the reader,
// and the listing the scene check walks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/AssetReader.h"
#include "support/Fixtures.h"

namespace {

// Each test runs against a small real folder tree: SetUp fills a scratch folder, TearDown deletes
// it, and the test builds its own reader over it. The files are chosen to tell right from nearly
// right, with a zero byte inside one, a non-scene file beside the scenes and a subfolder where a
// file might be expected.
class AssetReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = test_support::scratchDir("asset-reader");
    std::filesystem::create_directories(root_ / "scenes" / "nested");
    // Written before A, so a listing in creation order would fail the order test.
    write("scenes/B.json", "{\"objects\": []}");
    // The length 7 counts the zero byte (3 + 1 + 3); without it the string would end at "bin".
    write("scenes/A.json", std::string("bin\0ary", 7));
    write("scenes/notes.txt", "not a scene");
    write("settings.json", "{}");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes as the statement ends, so the bytes are on disk before a test
    // reads them. It creates no folders, hence create_directories first.
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path root_;
};

TEST_F(AssetReaderTest, ReadsBytesAndNamesTheFileItCannotRead) {
  engine::AssetReader assets(root_);
  EXPECT_EQ(assets.bytes("scenes/A.json"), std::string("bin\0ary", 7));
  EXPECT_TRUE(assets.exists("settings.json"));
  EXPECT_FALSE(assets.exists("scenes/Missing.json"));
  EXPECT_FALSE(assets.exists("scenes")) << "a folder is not an asset";
  std::string error;
  EXPECT_EQ(assets.head("scenes/B.json", 5, error), "{\"obj");
  for (const char* missing : {"scenes/Missing.json", "scenes/nested"}) {
    try {
      assets.bytes(missing);
      ADD_FAILURE() << missing << " was read";
    } catch (const engine::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find((root_ / missing).string()), std::string::npos)
          << e.what();
    }
  }
}

TEST_F(AssetReaderTest, PathsMayNotLeaveTheAssetsFolder) {
  // Rooted one level down so that ../settings.json names a file that exists: the refusal must come
  // from the path, not from absence.
  engine::AssetReader assets(root_ / "scenes");
  const struct {
    const char* path;
    const char* why;
  } refused[] = {
      {"", "is empty"},
      {"../settings.json", "may not leave the assets folder"},
      {"art/../../settings.json", "may not leave the assets folder"},
      {"/etc/passwd", "must be relative to the assets folder"},
      {"C:/game/settings.json", "must be relative to the assets folder"},
      {"art\\coin.svg", "must use / between folders"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(assets.tryBytes(c.path, error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_FALSE(assets.exists(c.path));
  }
}

TEST_F(AssetReaderTest, OnlyTheOwningThreadReads) {
  engine::AssetReader assets(root_);
  bool refused = false;
  // An exception leaving the thread would end the process, so it is caught inside; join() makes
  // the plain bool readable afterwards.
  std::thread([&] {
    try {
      assets.bytes("settings.json");
    } catch (const std::logic_error& e) {
      refused = std::string(e.what()).find("settings.json") != std::string::npos;
    }
  }).join();
  EXPECT_TRUE(refused);
  EXPECT_EQ(assets.bytes("settings.json"), "{}");
}

TEST_F(AssetReaderTest, ListsAFolderByExtensionInOrder) {
  engine::AssetReader assets(root_);
  EXPECT_EQ(assets.list("scenes", ".json"),
            (std::vector<std::string>{"scenes/A.json", "scenes/B.json"}));
  // SetUp makes no such folder: listing one gives nothing and does not throw.
  EXPECT_TRUE(assets.list("prefabs", ".json").empty());
}

}  // namespace
