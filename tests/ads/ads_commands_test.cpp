/*
 * Runs the `ads` console command against the simulated ad services and checks both the lines it
 * prints and the settings it changes. The fixture registers the command in its own table, and each
 * call to Ads replaces `out` and `error`, so expectations read the latest call only. The first two
 * tests need no ad manager; the last starts one and follows a missing interstitial through to the
 * secondary one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"
#include "hosts/ads_commands.h"
#include "hosts/command_table.h"
#include "platform/engine/automation.h"

namespace mf {
namespace {

class AdsCommandTest : public testing::AdsTest {
 protected:
  AdsCommandTest() { RegisterAdsCommands(table); }

  // Runs "ads <words>"; the printed lines land in `out`, a failure's line in `error`.
  bool Ads(std::vector<std::string> words) {
    Automation automation(engine());
    out.clear();
    error.clear();
    CommandContext ctx{engine(), automation, out};
    // Relies on the constructor having registered "ads"; `words` holds only what follows the
    // command name.
    return table.Find("ads")->run(ctx, words, error);
  }
  // Compares whole lines, so a longer line that merely contains the text does not count.
  bool Printed(const std::string& line) const { return std::find(out.begin(), out.end(), line) != out.end(); }

  CommandTable table;
  std::vector<std::string> out;
  std::string error;
};

TEST_F(AdsCommandTest, SettingsApplyToTheCallsThatFollow) {
  EXPECT_TRUE(Ads({"init", "none"}));
  EXPECT_EQ(sim().settings.init, SimulatedInit::NoStatus);
  EXPECT_TRUE(Ads({"init", "fail"}));
  EXPECT_EQ(sim().settings.init, SimulatedInit::Fail);
  EXPECT_TRUE(Ads({"fill", "secondary-rewarded", "off"}));
  EXPECT_TRUE(sim().settings.noFill.contains(SimulatedFormat::SecondaryRewarded));
  EXPECT_TRUE(Ads({"fill", "secondary-rewarded", "on"}));
  // Turning fill back on removes the format from the set, so an empty set means that every format
  // fills.
  EXPECT_TRUE(sim().settings.noFill.empty());
  EXPECT_TRUE(Ads({"show", "skipped"}));
  EXPECT_EQ(sim().settings.secondaryShow, SimulatedShowOutcome::Skipped);
  EXPECT_TRUE(Ads({"consent", "required"}));
  EXPECT_EQ(sim().settings.consentStatus, ConsentStatus::Required);
  // With no words the command reports its state; "none" here means that no ad manager exists yet.
  EXPECT_TRUE(Ads({}));
  EXPECT_TRUE(Printed("manager = none"));
  EXPECT_TRUE(Printed("init = fail"));
  EXPECT_TRUE(Printed("show = skipped"));
  EXPECT_TRUE(Printed("consent = required"));
}

TEST_F(AdsCommandTest, BadWordsFailWithOneLine) {
  const std::vector<std::vector<std::string>> bad = {
      {"bogus"},          {"init"},           {"init", "maybe"},           {"fill", "popup", "on"},
      {"fill", "banner"}, {"fill", "banner", "maybe"}, {"show", "never"}, {"consent", "yes"},
      {"close", "now"},   {"close"},  // nothing is on screen
  };
  for (const auto& words : bad) {
    // Reads words[0] unconditionally, so every case needs at least one word.
    SCOPED_TRACE(words[0] + (words.size() > 1 ? " " + words[1] : ""));
    EXPECT_FALSE(Ads(words));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  // A rejected command must leave the settings alone: "fill banner maybe", for example, may not
  // add the banner to noFill.
  EXPECT_EQ(sim().settings.init, SimulatedInit::Ok);
  EXPECT_TRUE(sim().settings.noFill.empty());
}

TEST_F(AdsCommandTest, TheConsoleDrivesTheFallbackToTheSecondaryInterstitial) {
  // Must come before the manager starts, because a load's outcome is fixed when the load is asked
  // for.
  ASSERT_TRUE(Ads({"fill", "interstitial", "off"}));
  AdsAdmob& ads = StartedManager();
  ASSERT_TRUE(Ads({}));
  EXPECT_TRUE(Printed("manager = AdsAdmob"));
  EXPECT_TRUE(Printed("AdsInit = true"));
  EXPECT_TRUE(Printed("InterstitialLoaded = false"));
  // The primary interstitial is missing because it got no fill, while the secondary one has loaded
  // within the 6 s start-up.
  EXPECT_TRUE(Printed("loaded = banner rectangle appopen secondary-interstitial"));
  EXPECT_TRUE(Printed("onScreen = none"));
  EXPECT_TRUE(Printed("banners = none"));

  ads.ShowInterStitial();
  ads.ShowBanner();
  Step();
  ASSERT_TRUE(Ads({}));
  EXPECT_TRUE(Printed("CanLoadAd = true"));
  EXPECT_TRUE(Printed("onScreen = secondary-interstitial"));
  EXPECT_TRUE(Printed("banners = banner"));
  ASSERT_TRUE(Ads({"close"}));
  EXPECT_EQ(out, std::vector<std::string>{"closed = secondary-interstitial"});
  // Closing only takes the ad off the screen; the manager hears of the completion in a later
  // frame.
  Run(1);
  EXPECT_TRUE(Logged("OnSecondaryAdsShowComplete COMPLETED"));
  EXPECT_FALSE(Ads({"close"}));
  EXPECT_EQ(error, "no full-screen ad is on screen");
}

}  // namespace
}  // namespace mf
