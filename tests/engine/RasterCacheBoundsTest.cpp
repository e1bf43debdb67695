// The art cache shares the data disk with the preference store: it holds no more than its
// bound, never takes the disk's last free room below its floor (a small tmpfs when the test
// may mount one, else a stand-in for the free-space probe), lets the oldest entries go first,
// and on its first use clears what a stopped run left and skips what is not a regular file.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/RasterCache.h"
#include "support/Fixtures.h"

namespace {

using engine::RasterCache;
namespace fs = std::filesystem;

// A 160 x 160 raster: 100 KiB of pixels.
SDL_Surface* picture(std::uint32_t colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 160, 160, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int i = 0; i < 160 * 160; ++i) static_cast<Uint32*>(s->pixels)[i] = colour;
  return s;
}
constexpr std::uintmax_t kKiB = 1024;
constexpr std::uintmax_t kEntry = 100 * kKiB + 80;  // and an 80-byte header

bool readable(const RasterCache& cache, std::uint64_t key) {
  RasterCache::Facts facts;
  SDL_Surface* s = cache.read(key, 1, 160, facts);
  SDL_FreeSurface(s);
  return s != nullptr;
}

// A folder on a 1 MiB tmpfs of its own, when this test may mount one.
struct SmallDisk {
  explicit SmallDisk(const fs::path& at) : path(at) {
    fs::create_directories(at);
    mounted = mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  ~SmallDisk() {
    if (mounted) umount(path.c_str());
  }
  fs::path path;
  bool mounted = false;
};

std::uintmax_t bytesIn(const fs::path& dir) {
  std::uintmax_t n = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) n += it->file_size();
  return n;
}

TEST(RasterCache, HoldsToItsBoundAndLeavesTheDiskItsFloorOldestFirst) {
  struct Case {
    const char* name;
    std::uintmax_t maxBytes, minFreeBytes;
    bool smallDisk;                   // on a 1 MiB disk (or its stand-in); else the disk is roomy
    std::vector<std::uint64_t> kept;  // of entries 1..8, written in order
    bool notedFull;
  };
  const Case cases[] = {
      {"bound of three entries", 3 * kEntry, 0, false, {6, 7, 8}, false},
      {"bound smaller than one entry", kEntry - 1, 0, false, {}, false},
      {"floor of half the disk", 64u << 20, 512 * kKiB, true, {}, false},
      {"floor of the whole disk", 64u << 20, 1024 * kKiB, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto data = test_support::scratchDir("raster-bounds");
    SmallDisk disk(data / "disk");
    const auto dir = disk.path / "art-cache";
    if (c.smallDisk && !disk.mounted)
      std::printf("(no tmpfs here: the free-space probe stands in)\n");
    RasterCache cache(dir, {c.maxBytes, c.minFreeBytes});
    std::uintmax_t lowestFree = UINTMAX_MAX;
    auto probe = [&](const fs::path&) -> std::uintmax_t {
      if (!c.smallDisk) return 1ull << 40;
      const std::uintmax_t free =
          disk.mounted ? fs::space(disk.path).available : 1024 * kKiB - bytesIn(dir);
      return free;
    };
    cache.setFreeSpace(probe);
    for (std::uint64_t key = 1; key <= 8; ++key) {
      SDL_Surface* s = picture(0xFF000000u | Uint32(key));
      cache.write(key, 1, 160, *s, {{0, 0}, {1, 1}, true});
      SDL_FreeSurface(s);
      lowestFree = std::min(lowestFree, probe(dir));
      EXPECT_LE(cache.bytesHeld(), c.maxBytes);
      EXPECT_EQ(cache.bytesHeld(), bytesIn(dir)) << "what it counts is what the disk holds";
    }
    if (c.smallDisk) {
      EXPECT_GE(lowestFree, c.minFreeBytes) << "the floor is never taken";
      // The newest entries are the ones still there, as many as fit above the floor.
      const std::uintmax_t fit = (1024 * kKiB - c.minFreeBytes) / kEntry;
      std::vector<std::uint64_t> kept;
      for (std::uint64_t key = 1; key <= 8; ++key)
        if (readable(cache, key)) kept.push_back(key);
      EXPECT_LE(kept.size(), fit);
      if (!kept.empty()) {
        EXPECT_EQ(kept.back(), 8u);
      }
      for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1);
      if (!c.notedFull) {
        EXPECT_GE(kept.size(), fit - 1) << "the floor leaves room for the newest entries";
      }
    } else {
      for (std::uint64_t key = 1; key <= 8; ++key)
        EXPECT_EQ(readable(cache, key),
                  std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end())
            << key;
    }
    const auto notes = cache.takeNotes();
    EXPECT_EQ(!notes.empty(), c.notedFull);
    if (c.notedFull) {
      EXPECT_EQ(notes.at(0),
                "Art cache: less than 1 MB would be left free on the data disk; pictures are "
                "not kept for now");
    }
  }
}

TEST(RasterCache, FirstUseClearsWhatAStoppedRunLeftAndSkipsWhatIsNotAFile) {
  const auto dir = test_support::scratchDir("raster-look-over") / "art-cache";
  fs::create_directories(dir);
  // Entries written before, as a later run finds them.
  {
    RasterCache before(dir);
    for (std::uint64_t key = 1; key <= 2; ++key) {
      SDL_Surface* s = picture(0xFF0000FFu);
      ASSERT_TRUE(before.write(key, 1, 160, *s, {{0, 0}, {1, 1}, true}));
      SDL_FreeSurface(s);
    }
  }
  RasterCache probe(dir);
  const fs::path stale = probe.entryPath(1, 1, 160).string() + ".123.part";
  const fs::path fresh = probe.entryPath(1, 1, 160).string() + ".456.part";
  std::ofstream(stale) << "half an entry";
  std::ofstream(fresh) << "being written by another run";
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
  // A FIFO under an entry's name would hang a reader; /dev/zero would feed it without end.
  const fs::path fifo = probe.entryPath(3, 1, 160);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path device = probe.entryPath(4, 1, 160);
  fs::create_symlink("/dev/zero", device);

  RasterCache cache(dir);
  EXPECT_TRUE(readable(cache, 1));
  EXPECT_FALSE(fs::exists(stale)) << "a stopped run's leftover goes";
  EXPECT_TRUE(fs::exists(fresh)) << "a file another run may be writing stays";
  EXPECT_FALSE(cache.has(3, 1, 160));
  EXPECT_FALSE(readable(cache, 3));
  EXPECT_FALSE(readable(cache, 4));
  EXPECT_EQ(cache.bytesHeld(), 2 * kEntry) << "only the two entries count";
  const auto notes = cache.takeNotes();
  for (const fs::path& odd : {fifo, device}) {
    const std::string line = "Art cache: " + odd.string() + " is not a regular file; skipped";
    EXPECT_EQ(std::count(notes.begin(), notes.end(), line), 1) << line;
  }
  fs::remove_all(dir.parent_path());
}

}  // namespace
