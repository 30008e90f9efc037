/*
 * Follows the consent prompt from the update it requests at creation, through loading and showing
 * the form, to dismissal or destruction. The simulated consent answer is set before the prompt is
 * added, because the request goes out as soon as the object is built. The simulation's record
 * counts loads and shows, and Restart between cases lets those counts begin again.
 */
#include <gtest/gtest.h>

#include "ads/gdpr_script.h"
#include "ads_fixture.h"

namespace mf {
namespace {

class GDPRScriptTest : public testing::AdsTest {
 protected:
  GDPRScript& AddPrompt() {
    GDPRScript* made = nullptr;
    engine().Build([&] {
      made = &engine().CreateGameObject("GDPRScript").AddComponent<GDPRScript>();
      // Set after AddComponent but still inside Build; the request carries this id, so it must not
      // be sent before the callback has filled it in.
      made->testDeviceHashedId = "TEST-DEVICE-HASH";
    });
    return *made;
  }
};

TEST_F(GDPRScriptTest, AsksAsATestDeviceInTheEeaWhenCreated) {
  AddPrompt();
  ASSERT_EQ(sim().record.consentUpdates.size(), 1u);  // at creation, not on the first frame
  const ConsentRequestParameters& p = sim().record.consentUpdates[0];
  EXPECT_FALSE(p.tagForUnderAgeOfConsent);
  EXPECT_EQ(p.debugSettings.debugGeography, DebugGeography::Eea);
  EXPECT_EQ(p.debugSettings.testDeviceHashedIds, std::vector<std::string>{"TEST-DEVICE-HASH"});
}

TEST_F(GDPRScriptTest, TheFormIsLoadedWhenAvailableAndShownOnlyWhileConsentIsRequired) {
  const struct {
    ConsentStatus status;
    bool shown;
  } cases[] = {{ConsentStatus::Unknown, false},
               {ConsentStatus::NotRequired, false},
               {ConsentStatus::Required, true},
               {ConsentStatus::Obtained, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToString(c.status));
    Restart();
    sim().settings.consentStatus = c.status;
    GDPRScript& prompt = AddPrompt();
    Run(2);
    EXPECT_EQ(sim().record.consentFormLoads, 1);
    // The prompt keeps the loaded form even when the status gives no reason to show it.
    EXPECT_NE(prompt._consentForm, nullptr);
    EXPECT_EQ(sim().record.consentFormShows, c.shown ? 1 : 0);
    EXPECT_EQ(OnScreen("consent-form"), c.shown);
  }
}

TEST_F(GDPRScriptTest, EachDismissalLoadsTheFormAgainAndItReturnsOnlyIfStillRequired) {
  for (const auto after : {ConsentStatus::Obtained, ConsentStatus::Required}) {
    SCOPED_TRACE(ToString(after));
    Restart();
    sim().settings.consentStatus = ConsentStatus::Required;
    sim().settings.consentAfterDismissal = after;
    AddPrompt();
    Run(2);
    ASSERT_TRUE(OnScreen("consent-form"));
    ASSERT_TRUE(sim().CloseTop());
    Run(2);
    // One load follows the update and one follows the dismissal. The second form is shown only
    // while the status is still Required, which gives two shows instead of one.
    EXPECT_EQ(sim().record.consentFormLoads, 2);
    const bool again = after == ConsentStatus::Required;
    EXPECT_EQ(sim().record.consentFormShows, again ? 2 : 1);
    EXPECT_EQ(OnScreen("consent-form"), again);
  }
}

TEST_F(GDPRScriptTest, NoFormIsLoadedWhenNoneIsAvailableOrTheUpdateFails) {
  sim().settings.consentFormAvailable = false;
  AddPrompt();
  Run(2);
  EXPECT_EQ(sim().record.consentFormLoads, 0);

  Restart();
  // Here the update itself fails, so the prompt must stop at the logged error even though the
  // status is Required.
  engine().device().SetInternetReachability(NetworkReachability::NotReachable);
  sim().settings.consentStatus = ConsentStatus::Required;
  AddPrompt();
  Run(2);
  EXPECT_EQ(sim().record.consentFormLoads, 0);
  EXPECT_TRUE(LoggedError("Error making request: no internet connection."));
}

TEST_F(GDPRScriptTest, APromptThatIsGoneHearsNothingAndTakesItsFormOffTheScreen) {
  sim().settings.consentStatus = ConsentStatus::Required;
  // Two seconds are enough for a living prompt to load its form, so a count of zero shows that the
  // late answer was dropped.
  engine().Destroy(&AddPrompt().gameObject());  // while the update is under way
  Run(2);
  EXPECT_EQ(sim().record.consentFormLoads, 0);

  GDPRScript& prompt = AddPrompt();
  Run(2);
  ASSERT_TRUE(OnScreen("consent-form"));
  engine().Destroy(&prompt.gameObject());
  Step();
  EXPECT_TRUE(sim().OnScreen().empty());
  // Removal by destruction is not a dismissal, so it must not trigger the reload that a dismissal
  // does. The count is compared with itself because both prompts share one record.
  const int loads = sim().record.consentFormLoads;
  Run(2);
  EXPECT_EQ(sim().record.consentFormLoads, loads);
}

}  // namespace
}  // namespace mf
