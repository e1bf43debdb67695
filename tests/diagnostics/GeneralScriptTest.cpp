// Exception reports mailed to a real local SMTP server with STARTTLS: one mail per reported
// failure with the exact report, nothing sent in the clear or to a server that is not trusted,
// the game going on when no server answers, and the install id in place of a hardware id.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "diagnostics/FailureGuard.h"
#include "diagnostics/GeneralScript.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "platform/InstallId.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/LocalServers.h"

using test_support::LocalServer;
using test_support::TempDir;

namespace {

// An operation of the kind that reports its failures, in both forms.
class ReportingProbe : public engine::Behaviour {
 public:
  // Gives the guard no name, so the report's first line is "function not set". The exception stops
  // at the guard and the caller goes on.
  void Plain(const std::string& message) {
    FailureGuard::run([&] {
      throw std::runtime_error(message);
      // Never reached: it shows that the guard ends the body at the throw and does not resume it.
      finished = true;
    });
  }
  // Passes the object and a method name, from which the report's first line becomes
  // "ReportingProbe : Named()".
  void Named(const std::string& message) {
    FailureGuard::run(*this, "Named", [&] { throw std::runtime_error(message); });
  }
  bool finished = false;
  bool throwInUpdate = false;

 protected:
  void Update() override {
    // Thrown outside any FailureGuard, so it reaches the engine's own frame handling and must not
    // become a mail.
    if (throwInUpdate) throw std::runtime_error("uncaught in an activity");
  }
};
// Registers the class under its name, which is how the "ReportingProbe" entry in the scene text
// below finds it.
SALON_COMPONENT(ReportingProbe);

const char* kScene = R"({"objects": [
  {"name": "Reporter", "components": [{"type": "GeneralScript"}]},
  {"name": "Probe", "components": [{"type": "ReportingProbe"}]}
]})";

struct Reports : ::testing::Test {
  // Two folders, new for each test: data holds the install id, and mail receives what the SMTP
  // server accepts.
  TempDir data, mail;

  // The defaults give a setup that can send. Another CA file makes the server's certificate fail
  // the check, and an empty password makes the mail settings incomplete. The subject is left empty
  // on purpose, so that the game's title is used.
  std::unique_ptr<engine::Runtime> start(int port, const std::string& ca = "ca.pem",
                                         const std::string& password = "s3cret") {
    engine::Runtime::Options o;
    o.dataDir = data.path();
    auto rt = std::make_unique<engine::Runtime>(o);
    rt->setSettings(std::make_unique<platform::Settings>(platform::Settings::fromJson({
        {"app", {{"title", "Salon"}}},
        {"mail",
         {{"host", "127.0.0.1"},
          {"port", port},
          {"account", "reporter"},
          {"password", password},
          {"from", "reports@salon.test"},
          {"to", "crash@salon.test"},
          {"subject", ""},
          {"ca_file", (test_support::certificates() / ca).string()}}},
    })));
    rt->loadSceneDocument(nlohmann::json::parse(kScene), "Reports");
    rt->tick(1.f / 60.f);  // the reporter starts
    return rt;
  }
  ReportingProbe& probe(engine::Runtime& rt) {
    // The reference is valid only while this runtime and its scene live; loading another scene
    // ends it.
    return *rt.find("Probe")->getComponent<ReportingProbe>();
  }
  // Frames until every send has ended.
  void settle(engine::Runtime& rt) {
    // Waits on the network loop's pending work, not on routines, because the mails are sent there.
    // A failed ASSERT leaves only this helper, so the calling test still runs on to its own
    // checks.
    ASSERT_TRUE(test_support::runUntil(
        rt, [&] { return rt.system<engine::NetworkSystem>()->loop().pending() == 0; }));
  }
  // The device lines are read from the machine running the test, so the comparison covers the
  // whole body without fixed values. The text has no line feed at its end.
  std::string expectedReport(const std::string& function, const std::string& message) {
    return function + "\n" + message + "\n" +
           GeneralScript::deviceLines(GeneralScript::currentDevice());
  }
};

// The server chooses its port, so callers read it with port("smtp"). The returned object must
// outlive the sends, as it stands for the running server.
LocalServer smtp(const std::filesystem::path& maildir, bool starttls = true) {
  std::vector<std::string> args = {"smtp", test_support::certificates().string(), maildir.string()};
  if (!starttls) args.push_back("--no-starttls");
  return LocalServer(args);
}

}  // namespace

// The labels are uneven, some with a space before the colon and some without, and the id, the dpi
// and the full-screen flag have none. The test fixes the text character by character, so tidying a
// label breaks it.
TEST(ReportText, DeviceLinesCarryTheirLabelsAndNoFinalLineFeed) {
  GeneralScript::Device d;
  d.info.deviceModel = "Pixel 7";
  d.info.deviceName = "tablet";
  d.info.deviceType = "Handheld";
  d.info.operatingSystem = "Android 14";
  d.info.systemMemorySize = 7652;
  d.info.processorCount = 8;
  d.info.processorType = "ARM64 FP ASIMD";
  d.info.graphicsDeviceName = "Mali-G710";
  d.info.graphicsDeviceVendor = "ARM";
  d.info.graphicsMemorySize = 2048;
  d.info.maxTextureSize = 16384;
  d.uniqueId = "0123456789abcdef0123456789abcdef";
  d.width = 2400;
  d.height = 1080;
  d.dpi = 411.5f;
  d.fullScreen = true;
  EXPECT_EQ(GeneralScript::deviceLines(d),
            "Pixel 7: deviceModel\n"
            "tablet : deviceName\n"
            "Handheld: deviceType\n"
            "0123456789abcdef0123456789abcdef\n"
            "Android 14: operatingSystem\n"
            "7652 : systemMemorySize\n"
            "8 : processorCount\n"
            "ARM64 FP ASIMD: processorType\n"
            "2400 : currentResolution.width\n"
            "1080 : currentResolution.height\n"
            "411.5\n"
            "True\n"
            "Mali-G710 : graphicsDeviceName\n"
            "ARM : graphicsDeviceVendor\n"
            "2048 : graphicsMemorySize\n"
            "16384");
  // A whole number is written without decimals, 96 and not 96.0, while 411.5 above keeps its
  // fraction.
  d.dpi = 96;
  d.fullScreen = false;
  const std::string lines = GeneralScript::deviceLines(d);
  // The line feeds on both sides make sure that 96 and False are complete lines, one right after
  // the other.
  EXPECT_NE(lines.find("\n96\nFalse\n"), std::string::npos) << lines;
}

TEST_F(Reports, EachReportedFailureIsOneMailWithTheExactReport) {
  LocalServer server = smtp(mail.path());
  auto rt = start(server.port("smtp"));
  probe(*rt).throwInUpdate = true;  // an activity's failure: never mailed
  probe(*rt).Plain("The pop-up has no close button");
  EXPECT_FALSE(probe(*rt).finished) << "the guarded body ends at the failure";
  // Runs Update() with the flag set. The test going on shows that the exception does not leave
  // tick(), and the count of three mails below shows that it was not reported.
  rt->tick(1.f / 60.f);
  // Switched off before settle(), whose frames would otherwise throw again and again.
  probe(*rt).throwInUpdate = false;
  // Lets the first mail arrive before the others are sent, so that it is surely mails[0].
  settle(*rt);
  probe(*rt).Plain("Second failure");
  // Two reports in one frame, with no tick between them, must still become two mails.
  probe(*rt).Named("Store page missing");  // the same frame
  settle(*rt);

  const auto mails = test_support::receivedMails(mail.path());
  // Stops the test here if the count is wrong, since the lines below index the list up to 2.
  ASSERT_EQ(mails.size(), 3u);
  EXPECT_EQ(mails[0].body, expectedReport("function not set", "The pop-up has no close button"));
  EXPECT_EQ(mails[1].body, expectedReport("function not set", "Second failure"));
  EXPECT_EQ(mails[2].body, expectedReport("ReportingProbe : Named()", "Store page missing"));
  for (const auto& m : mails) {
    EXPECT_EQ(m.from, "reports@salon.test");
    EXPECT_EQ(m.to, std::vector<std::string>{"crash@salon.test"});
    EXPECT_EQ(m.login, "reporter");
    // The subject setting is empty, so the app title "Salon" takes its place. The line breaks
    // around it rule out a longer subject that merely contains the word.
    EXPECT_NE(m.headers.find("\r\nSubject: Salon\r\n"), std::string::npos) << m.headers;
    EXPECT_NE(m.headers.find("Content-Type: text/plain; charset=utf-8\r\n"), std::string::npos);
  }
  // The fourth device line is this install's id, the same in every report.
  const std::string id = platform::InstallId::get(data.path());
  EXPECT_TRUE(platform::InstallId::isValid(id));
  EXPECT_NE(mails[0].body.find("\n" + id + "\n"), std::string::npos);
}

TEST_F(Reports, NothingGoesToAServerThatIsNotTrustedOrOffersNoStarttls) {
  struct Case {
    const char* name;
    bool starttls;
    const char* ca;
    const char* error;
  };
  // In both cases the port answers, so the refusal comes from the mail client: once because
  // encryption is not offered, once because the certificate does not match the CA file given.
  const Case cases[] = {
      {"no STARTTLS", false, "ca.pem", "the server does not offer STARTTLS, so nothing was sent"},
      {"untrusted certificate", true, "other-ca.pem", "the server's certificate is not trusted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so the check for no mail concerns this server alone.
    TempDir maildir;
    LocalServer server = smtp(maildir.path(), c.starttls);
    platform::log::Capture log;
    auto rt = start(server.port("smtp"), c.ca);
    probe(*rt).Plain("boom");
    settle(*rt);
    EXPECT_TRUE(test_support::receivedMails(maildir.path()).empty());
    int dropped = 0;
    for (const auto& line : log.lines()) {
      // Checked on every captured line, not only on the dropped report: the password must not
      // appear in the log anywhere.
      EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
      // rfind with position 0 can match only at the start of the line, so this is a prefix test.
      if (line.text.rfind("Exception report dropped: mail not sent to 127.0.0.1:", 0) == 0) {
        ++dropped;
        EXPECT_NE(line.text.find(c.error), std::string::npos) << line.text;
      }
    }
    EXPECT_EQ(dropped, 1);
  }
}

TEST_F(Reports, WithoutAServerTheGameGoesOnAndLogsOneLine) {
  platform::log::Capture log;
  auto rt = start(test_support::closedPort());
  probe(*rt).Plain("boom");
  probe(*rt).Plain("boom again");
  // Taken after both reports, so the frames counted below all ran while the sends were failing or
  // after that.
  const auto frame = rt->frameCount();
  settle(*rt);
  rt->runFrames(10);
  EXPECT_GE(rt->frameCount(), frame + 10);
  int dropped = 0;
  for (const auto& line : log.lines())
    if (line.text.find("Exception report dropped: ") == 0) {
      ++dropped;
      EXPECT_NE(line.text.find("the server could not be reached"), std::string::npos) << line.text;
    }
  // Two failures give two lines: equal causes are not merged, and a dropped report is not tried
  // again.
  EXPECT_EQ(dropped, 2) << "one line for each report, nothing kept for later";
  EXPECT_EQ(rt->system<engine::NetworkSystem>()->loop().pending(), 0u);
}

TEST_F(Reports, IncompleteMailSettingsLogTheReportAndConnectNowhere) {
  platform::log::Capture log;
  auto rt = start(test_support::closedPort(), "ca.pem", /*password=*/"");
  probe(*rt).Plain("boom");
  // Read straight after the report, with no frame between, so a connection that was started and
  // then quickly failed would still be seen.
  EXPECT_EQ(rt->system<engine::NetworkSystem>()->loop().pending(), 0u);
  std::vector<std::string> written;
  // Debug lines are left out, so exactly one line of a higher level may remain.
  for (const auto& line : log.lines())
    if (line.level != platform::log::Level::Debug) written.push_back(line.text);
  ASSERT_EQ(written.size(), 1u);
  // The line names the one setting that is missing and then holds the full report, so its content
  // is still in the log when it can't be mailed.
  EXPECT_EQ(written[0], "Exception report not mailed (mail settings incomplete: mail.password):\n" +
                            expectedReport("function not set", "boom"));
}

TEST_F(Reports, TheFirstLiveReporterServesAndOutlivesItsScene) {
  platform::log::Capture log;
  // The empty password keeps mail out of this test, which is only about which reporter is the
  // current one.
  auto rt = start(test_support::closedPort(), "ca.pem", "");
  GeneralScript* first = GeneralScript::_instance.get().get();
  ASSERT_NE(first, nullptr);
  // Adding a second reporter while the first is alive must not take over the role.
  rt->createObject("Second").addComponent<GeneralScript>();
  EXPECT_EQ(GeneralScript::_instance.get().get(), first);
  rt->loadSceneDocument(nlohmann::json::parse(R"({"objects": []})"), "Next");
  rt->tick(1.f / 60.f);
  EXPECT_EQ(GeneralScript::_instance.get().get(), first) << "the reporter survives scene loads";
  engine::destroy(&first->gameObject());
  // destroy() is followed by a frame before the check, so the removal has been carried out by
  // then.
  rt->tick(1.f / 60.f);
  EXPECT_EQ(GeneralScript::_instance.get().get(), nullptr);
  // With no reporter alive, report() returns false and writes the failure to the log, so the
  // caller can tell and the message is not lost.
  EXPECT_FALSE(FailureGuard::report("late failure"));
  EXPECT_TRUE(
      log.containsError("Failure not reported (no reporter is live): function not set: "
                        "late failure"));
  // No frame runs before the check: the new reporter has to take the empty place as soon as it is
  // added.
  auto& later = rt->createObject("Later").addComponent<GeneralScript>();
  EXPECT_EQ(GeneralScript::_instance.get().get(), &later) << "a destroyed reporter is absent";
}

TEST(InstallIdentity, MadeOncePerInstallAndKeptInTheDataFolder) {
  TempDir one, two;
  const std::string id = platform::InstallId::get(one.path());
  EXPECT_TRUE(platform::InstallId::isValid(id)) << id;
  // The second call for the same folder must return the kept id, while another folder gets its
  // own.
  EXPECT_EQ(platform::InstallId::get(one.path()), id);
  EXPECT_NE(platform::InstallId::get(two.path()), id);
  // The temporary stream closes at the end of this statement, so the bad text is in the file
  // before get() reads it.
  std::ofstream(one.path() / platform::InstallId::kFileName) << "not an id\n";
  const std::string replaced = platform::InstallId::get(one.path());
  EXPECT_TRUE(platform::InstallId::isValid(replaced));
  EXPECT_NE(replaced, id);
  // The replacement was written back; otherwise each call would find the bad text and make another
  // id.
  EXPECT_EQ(platform::InstallId::get(one.path()), replaced);
}
