// The store page and contact links: read from the configuration, handed to xdg-open as one argument.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/config/app_settings.h"
#include "tests/levels/levels_fixture.h"

namespace {

using Argv = std::vector<std::string>;

// These tests write or omit a settings file, call the static GlobalSettings methods or
// platform::OpenURL, and check what was launched and what was logged. The Links fixture swaps the
// launcher for a recorder, so its tests compare argument vectors without starting a process.
// RealLaunch installs no recorder and lets PATH decide which xdg-open is found.
// ShippedConfiguration checks the repository's own settings instead of written ones.
class Links : public levels_testing::LevelsTest {
 protected:
  void SetUp() override {
    LevelsTest::SetUp();
    platform::SetUrlLauncherForTests([this](const Argv& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  void Configure(const std::string& store, const std::string& mail) {
    // Both values are pasted into the JSON text unescaped, so a caller must not pass a quote or a
    // backslash.
    assets.Write("config/settings.json",
                 "{\"storePageUrl\": \"" + store + "\", \"contactMailUrl\": \"" + mail + "\"}");
  }
  std::vector<Argv> launched;
};

TEST_F(Links, StorePageAndContactOpenTheConfiguredLinks) {
  Configure("https://store.example.org/app?id=1&x=$(reboot); ls", "mailto:help@example.org?subject=Hi%20there");
  GlobalSettings::ShowRateMe();
  GlobalSettings::ShowRateMeURL();
  GlobalSettings::Contact();
  // The whole sequence is compared, so the order and number of launches count, and each link must
  // be a single element with its shell characters unchanged.
  EXPECT_EQ(launched, (std::vector<Argv>{{"xdg-open", "https://store.example.org/app?id=1&x=$(reboot); ls"},
                                         {"xdg-open", "https://store.example.org/app?id=1&x=$(reboot); ls"},
                                         {"xdg-open", "mailto:help@example.org?subject=Hi%20there"}}));
}

TEST_F(Links, LinksThatAreNotWebOrMailAreRefused) {
  // Among the refused values, "--help" would read as an option to the opener, and "HTTPS//x" has
  // no colon after its scheme.
  for (const char* url : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://a\nb", "", "HTTPS//x"}) {
    Configure(url, url);
    GlobalSettings::ShowRateMe();
    GlobalSettings::Contact();
  }
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(Logged("Refused to open a link"));
}

TEST_F(Links, AMissingConfigurationOpensNothing) {
  GlobalSettings::Contact();
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(Logged("No configuration file config/settings.json"));
  // The file is written after a failed read, and the later log line about "storePageUrl" shows
  // that the settings are looked up again.
  assets.Write("config/settings.json", "{not json");
  GlobalSettings::ShowRateMe();
  EXPECT_TRUE(launched.empty());
  assets.Write("config/settings.json", R"({"storePageUrl": 5})");
  GlobalSettings::ShowRateMe();
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(Logged("No text setting \"storePageUrl\""));
}

TEST(ShippedConfiguration, HasBothLinks) {
  levels_testing::ResetProcessState();
  engine::EngineOptions o;
  o.assetsDir = testing_support::RepoAssets();
  o.logToStderr = false;
  engine::Engine e(o);
  auto store = platform::AppSetting("storePageUrl");
  auto mail = platform::AppSetting("contactMailUrl");
  ASSERT_TRUE(store);
  ASSERT_TRUE(mail);
  // With a start position of 0, rfind can match only at index 0, which makes this a prefix test.
  EXPECT_EQ(store->rfind("https://", 0), 0u);
  EXPECT_EQ(mail->rfind("mailto:", 0), 0u);
  EXPECT_NE(mail->find("subject="), std::string::npos);
}

// The real launch: a stand-in xdg-open on PATH records how many arguments it got.
class RealLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    levels_testing::ResetProcessState();
    const char* path = std::getenv("PATH");
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    oldPath = path ? path : "";
    engine::EngineOptions o;
    o.assetsDir = bin.str();
    o.logToStderr = false;
    o.keepLogLines = true;
    engine = std::make_unique<engine::Engine>(o);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    engine.reset();
  }
  // Polls for at most 200 times 10 ms, about two seconds, then waits 20 ms more because the
  // script's redirection creates the file before printf fills it. If the file never appears, the
  // result is empty and the caller's comparison fails.
  std::string WaitForFile(const std::filesystem::path& p) {
    for (int i = 0; i < 200 && !std::filesystem::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testing_support::TempDir bin;
  std::string oldPath;
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(RealLaunch, TheLinkArrivesAsOneArgumentWithoutAShell) {
  auto out = bin.path() / "args.txt";
  auto marker = bin.path() / "pwned";
  bin.Write("xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out.string() + "'\n");
  std::filesystem::permissions(bin.path() / "xdg-open", std::filesystem::perms::owner_all);
  setenv("PATH", (bin.str() + ":/usr/bin:/bin").c_str(), 1);
  // Had a shell expanded this link, touch would have created the marker file.
  std::string url = "https://example.org/?a=1&b=$(touch " + marker.string() + ");touch " + marker.string();
  EXPECT_TRUE(platform::OpenURL(url));
  EXPECT_EQ(WaitForFile(out), "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(RealLaunch, AMissingOpenerIsReported) {
  // PATH now holds only the fixture's directory, where this test has written no xdg-open.
  setenv("PATH", bin.str().c_str(), 1);
  EXPECT_FALSE(platform::OpenURL("https://example.org/"));
  EXPECT_TRUE(engine->log().Contains("Could not start xdg-open"));
}

}  // namespace
