// Sharing a screenshot: the file's name from the capture's time, the folder made on the first
// share, a PNG of the whole screen as it was shown (with the objects asked to hide and show put
// back afterwards), one picture per share, one capture per press, and the desktop's share
// dialog showing the saved picture.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "diagnostics/DesktopShareSheet.h"
#include "diagnostics/GeneralScript.h"
#include "diagnostics/ShareDialog.h"
#include "diagnostics/ShareScreen.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "platform/LinkOpener.h"
#include "platform/Settings.h"
#include "platform/ShareSheet.h"
#include "support/Fixtures.h"

using namespace std::chrono_literals;
using engine::GameObject;
using engine::LocalTime;
using test_support::kFrame;

namespace {

// Time stands still unless a test changes t, so a picture's file name can be known in advance.
// Moving t forward by an hour is how a test gets a second, different name.
class StoppedClock : public engine::Clock {
 public:
  // 5 March 2024, 14:07:09, in a zone 60 minutes ahead of UTC. The fixture's expected file name is
  // written for this value.
  LocalTime t = LocalTime::fromWallClock(2024, 3, 5, 14, 7, 9, 60min);
  LocalTime now() const override { return t; }
};

// The share sheet's requests, instead of a sheet.
struct SharedRequests : platform::ShareSheet::Backend {
  // Copies in the order they came, so a test can still read the first request after the second has
  // arrived.
  std::vector<platform::ShareSheet::Request> requests;
  void show(const platform::ShareSheet::Request& r) override { requests.push_back(r); }
  // The recorder registers itself for exactly its own lifetime. The destructor must clear the
  // backend, or the share sheet would keep a pointer to a dead object.
  SharedRequests() { platform::ShareSheet::setBackend(this); }
  ~SharedRequests() override { platform::ShareSheet::setBackend(nullptr); }
};

// A drawing runtime holding the share service and two full-screen colours: red on top, and
// blue below it, switched off.
struct Sharing : ::testing::Test {
  // Shared with the runtime's options, so changing t here changes the time the running game reads.
  std::shared_ptr<StoppedClock> clock = std::make_shared<StoppedClock>();
  std::filesystem::path data = test_support::scratchDir("share");
  std::unique_ptr<engine::Runtime> rt;
  SharedRequests sheet;

  // The clock and the data folder go into the options before the runtime is built, and the
  // settings are in place before the scene loads. One frame then runs before the test body starts.
  void SetUp() override {
    auto o = test_support::drawingOptions("assets_render", 320, 180);
    o.dataDir = data;
    o.clock = clock;
    rt = std::make_unique<engine::Runtime>(o);
    rt->setSettings(std::make_unique<platform::Settings>(
        platform::Settings::fromJson({{"share", {{"text", "Look at my salon!"}}}})));
    // Both colours stretch over the whole canvas, because their anchors run from 0 to 1 with no
    // extra size. Red is the later sibling and covers Blue, so a blue picture needs Red hidden as
    // well as Blue shown.
    rt->loadSceneDocument(nlohmann::json::parse(R"({"objects": [
      {"name": "Service", "components": [{"type": "GeneralScript"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Blue", "active": false, "components": [
          {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": "#0000FF"}]},
        {"name": "Red", "components": [
          {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": "#FF0000"}]}]}]})"),
                          "Level");
    rt->tick(kFrame);
  }
  GeneralScript& service() { return *GeneralScript::_instance.get().get(); }
  GameObject& object(const char* path) { return test_support::object(*rt, path); }
  // Frames until the share sheet has had `count` requests (a capture spans two frame ends).
  void shareUntil(std::size_t count) {
    // The count is the total since the test began, not the number of new requests: a second share
    // waits for 2. The loop ends on the frame the request arrives, and after ten frames the check
    // fails instead of waiting for ever.
    for (int i = 0; i < 10 && sheet.requests.size() < count; ++i) rt->tick(kFrame);
    ASSERT_EQ(sheet.requests.size(), count);
  }
  // Holds only while the clock is unmoved: 2024, 3, 5 gives 202435 and 14, 7, 9 gives 1479.
  std::filesystem::path expectedFile() const {
    return data / "Pinegrove" / "TempImages202435_1479.png";
  }
};

// The colour at the middle of a saved picture.
std::array<int, 3> middleOf(const engine::RgbPicture& p) {
  // Three bytes a pixel, rows packed without padding. In a 320 by 180 picture the middle is row
  // 90, column 160: (90 * 320 + 160) * 3 = 86880 is its red byte, followed by green and blue.
  const std::size_t at = (std::size_t(p.height / 2) * std::size_t(p.width) + p.width / 2) * 3;
  return {p.rgb[at], p.rgb[at + 1], p.rgb[at + 2]};
}

}  // namespace

TEST(ShareFileName, IsTheLocalTimeWithoutLeadingZeros) {
  struct Case {
    LocalTime time;
    const char* stamp;
  };
  // Year, month and day run together, then an underscore, then hour, minute and second, none of
  // them padded. Midnight therefore ends in 000, and 00:30:05 in 0305.
  const Case cases[] = {
      {LocalTime::fromWallClock(2024, 3, 5, 14, 7, 9), "202435_1479"},
      {LocalTime::fromWallClock(2024, 12, 25, 0, 0, 0), "20241225_000"},
      // The wall clock of the zone it was read in, not UTC.
      {LocalTime::fromWallClock(2024, 1, 1, 0, 30, 5, 120min), "202411_0305"},
      {LocalTime::fromWallClock(2023, 10, 31, 23, 59, 59, -300min), "20231031_235959"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeneralScript::timeStamp(c.time), c.stamp);
}

TEST_F(Sharing, TheButtonSavesTheScreenAsShownInANewFolderAndSharesIt) {
  // The folder must be absent beforehand, or finding the file later would not prove that the share
  // created it.
  ASSERT_FALSE(std::filesystem::exists(data / "Pinegrove"));
  // This test goes through the button's component; the other sharing tests call the service
  // directly.
  auto& button = rt->createObject("ShareButton").addComponent<ShareScreen>();
  button.ShareScreenShot();
  shareUntil(1);

  ASSERT_TRUE(std::filesystem::exists(expectedFile())) << "the folder is made on first use";
  EXPECT_EQ(sheet.requests[0].files, std::vector<std::string>{expectedFile().string()});
  EXPECT_EQ(sheet.requests[0].text, "Look at my salon!");

  std::string error;
  auto saved = engine::PngFile::read(expectedFile(), error);
  ASSERT_TRUE(saved) << error;
  // Nothing in the scene has changed since the share, and PNG loses no colour data, so a fresh
  // capture must match the file byte for byte.
  auto now = rt->system<engine::Renderer>()->capture();
  EXPECT_EQ(saved->width, now.width);
  EXPECT_EQ(saved->height, now.height);
  EXPECT_EQ(saved->rgb, now.rgb) << "the picture is the screen as it is shown";
  // Equality alone would also hold for two blank pictures; the red middle shows that the scene was
  // really drawn.
  EXPECT_EQ(middleOf(*saved), (std::array<int, 3>{255, 0, 0}));

  // 24-bit RGB: colour type 2 in the PNG header, 8 bits a channel.
  std::ifstream png(expectedFile(), std::ios::binary);
  // The PNG signature takes 8 bytes, the header chunk's length and type 8 more, width and height
  // another 8. That puts the bit depth at byte 24 and the colour type at byte 25.
  char header[26];
  png.read(header, sizeof header);
  EXPECT_EQ(int(header[24]), 8);
  EXPECT_EQ(int(header[25]), 2);
}

TEST_F(Sharing, HiddenAndShownObjectsAreInThePictureAsAskedAndPutBackAfter) {
  // The first object is hidden for the picture, the second shown.
  service().TakeScreenShot(&object("Canvas/Red"), &object("Canvas/Blue"));
  shareUntil(1);
  // Checked straight after the frame that brought the request, so both objects must be back in
  // their old state by then.
  EXPECT_TRUE(object("Canvas/Red").activeSelf());
  EXPECT_FALSE(object("Canvas/Blue").activeSelf());
  std::string error;
  auto saved = engine::PngFile::read(expectedFile(), error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(middleOf(*saved), (std::array<int, 3>{0, 0, 255}))
      << "red was hidden and blue shown for the picture";
}

TEST_F(Sharing, EachShareCarriesOnlyItsOwnPictureAndASecondPressDuringACaptureDoesNothing) {
  service().TakeScreenShot(nullptr, nullptr);
  service().TakeScreenShot(nullptr, nullptr);  // a second tap while the first captures
  shareUntil(1);
  // The wait above stops at the first request; these extra frames give a wrongly started second
  // capture time to show itself.
  for (int i = 0; i < 5; ++i) rt->tick(kFrame);
  EXPECT_EQ(sheet.requests.size(), 1u) << "one press, one share sheet";

  // 14:07:09 becomes 15:07:09, so the stamp ends in 1579 and the second picture gets its own file.
  clock->t += 1h;
  service().TakeScreenShot(nullptr, nullptr);
  shareUntil(2);
  EXPECT_EQ(sheet.requests[1].files,
            std::vector<std::string>{(data / "Pinegrove" / "TempImages202435_1579.png").string()})
      << "the earlier picture is not offered again";
}

TEST_F(Sharing, TwoCapturesInOneSecondShareOneFileTheLaterOneReplacingIt) {
  service().TakeScreenShot(nullptr, nullptr);
  shareUntil(1);
  // The colours are swapped while the clock stays put: same file name, different content. The blue
  // middle at the end can then only come from the second capture.
  object("Canvas/Red").setActive(false);
  object("Canvas/Blue").setActive(true);
  service().TakeScreenShot(nullptr, nullptr);
  shareUntil(2);
  EXPECT_EQ(sheet.requests[0].files, sheet.requests[1].files);
  std::size_t files = 0;
  // Counts whatever is in the folder, so a leftover or an extra copy under another name would fail
  // the test too.
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(data / "Pinegrove"))
    ++files;
  EXPECT_EQ(files, 1u);
  std::string error;
  auto saved = engine::PngFile::read(expectedFile(), error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(middleOf(*saved), (std::array<int, 3>{0, 0, 255})) << "the later picture";
}

TEST(ShareDialogView, ShowsTheSavedPictureAndTheText) {
  auto dir = test_support::scratchDir("share-dialog");
  engine::RgbPicture picture;
  picture.width = 64;
  picture.height = 36;
  picture.rgb.assign(picture.byteCount(), 0);
  // Starting at 1 and stepping by 3 touches only the green bytes, which makes each pixel (0, 200,
  // 0).
  for (std::size_t i = 1; i < picture.rgb.size(); i += 3) picture.rgb[i] = 200;  // green
  std::string error;
  ASSERT_TRUE(engine::PngFile::write(picture, dir / "shot.png", error)) << error;

  auto o = test_support::gameOptions();
  o.render = true;
  o.width = 960;
  o.height = 540;
  engine::Runtime rt(o);
  // The scene is empty, so the dialog found below can only come from the share sheet.
  rt.loadSceneDocument({{"objects", nlohmann::json::array()}}, "Empty");
  DesktopShareSheet sheet;
  platform::ShareSheet::Request request;
  request.setText("Look at my salon!");
  request.addFile((dir / "shot.png").string());
  sheet.show(request);
  rt.runFrames(2);

  auto* dialog = rt.findObjectOfType<ShareDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->message->text, "Look at my salon!");
  ASSERT_NE(dialog->picture->picture(), nullptr);
  EXPECT_EQ(dialog->picture->picture()->rgb, picture.rgb);
  // The picture is drawn: the middle of its frame is its green.
  auto shot = rt.system<engine::Renderer>()->capture();
  auto centre = dialog->picture->gameObject().getComponent<engine::UiRect>()->screenCenter();
  // The frame's centre in screen units serves directly as column and row of the capture, cut down
  // to whole pixels.
  const std::size_t at =
      (std::size_t(centre.y) * std::size_t(shot.width) + std::size_t(centre.x)) * 3;
  // The limits leave room around the written 0 and 200 for small differences in drawing.
  EXPECT_LT(shot.rgb[at], 40);
  EXPECT_GT(shot.rgb[at + 1], 160);

  // The folder button opens the picture's folder, as a link the file manager takes.
  struct Opened : platform::LinkOpener::Backend {
    std::string url;
    bool open(const std::string& u) override {
      url = u;
      return true;
    }
  } opened;
  platform::LinkOpener::setBackend(&opened);
  dialog->OpenFolder();
  // Cleared before the local backend goes out of scope, so that no later link reaches a dead
  // object.
  platform::LinkOpener::setBackend(nullptr);
  EXPECT_EQ(opened.url, "file://" + dir.string());

  dialog->Close();
  // Closing is followed by one frame before the dialog is expected to be gone.
  rt.tick(kFrame);
  EXPECT_EQ(rt.findObjectOfType<ShareDialog>(), nullptr);
}
