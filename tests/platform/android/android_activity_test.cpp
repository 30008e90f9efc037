/*
 * Checks the two traces a started activity leaves, a record in the activity service and a line in
 * the engine's log, and how an intent writes itself out. The first test wraps a send intent in a
 * chooser and looks at both traces; the second describes a bare intent without starting it.
 */
#include "platform/android/android_activity.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace mf {
namespace {

class AndroidActivityTest : public testing::EngineTest {};

TEST_F(AndroidActivityTest, AStartedChooserIsRecordedAndLoggedWithTheOfferedIntent) {
  Intent send;
  send.SetAction(Intent::ACTION_SEND).SetType("text/plain");
  send.PutExtra(Intent::EXTRA_SUBJECT, "Marrowfen");
  send.PutExtra(Intent::EXTRA_TEXT, "see \"this\"\nnow");
  auto& activity = engine().Service<AndroidActivity>();
  activity.StartActivity(Intent::CreateChooser(send, "Share Via"));

  ASSERT_EQ(activity.startedActivities().size(), 1u);
  // The chooser is the recorded intent, and the intent it wraps sits in its targets.
  EXPECT_EQ(activity.startedActivities()[0].targets.at(0).type, "text/plain");
  ASSERT_FALSE(engine().log().lines().empty());
  // Quotes and line breaks are escaped, so one intent stays one log line.
  EXPECT_EQ(
      engine().log().lines().back().text,
      "Intent started: action=android.intent.action.SEND type=\"text/plain\" subject=\"Marrowfen\" "
      "text=\"see \\\"this\\\"\\nnow\" chooser=\"Share Via\"");
}

TEST_F(AndroidActivityTest, APlainIntentIsDescribedByItsOwnFields) {
  Intent view;
  view.SetAction("android.intent.action.VIEW");
  // Unset fields print as empty quotes, but with no chooser title the chooser field is left out.
  EXPECT_EQ(view.Describe(), "action=android.intent.action.VIEW type=\"\" subject=\"\" text=\"\"");
}

}  // namespace
}  // namespace mf
