/*
 * Checks what the host tells the player about links and shares the game has opened. Links go out
 * through the application and shares through the Android activity service; the "opened" command
 * lists both in one sequence. Links alone also reach the message list, which the last test reads
 * after a click has run a button's handler. Commands are fed as text through the console fixture,
 * which gives back the printed lines and an exit status.
 */
#include "hosts/opened_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hosts/commands.h"
#include "hosts/console.h"
#include "platform/android/android_activity.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "console_fixture.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using ::testing::ElementsAre;
using testing::Lines;

class OpenedCommandTest : public testing::ConsoleFixture {};

TEST_F(OpenedCommandTest, SaysNoneWhenNothingWasOpened) { EXPECT_THAT(Run("opened\n"), ElementsAre("none")); }

TEST_F(OpenedCommandTest, ListsLinksAndSharesInTheOrderTheyWereOpened) {
  engine().application().OpenURL("https://example.com/a");
  Intent send;
  send.SetAction(Intent::ACTION_SEND).SetType("text/plain");
  // The quotes and the line break must come out escaped, or one share would spread over two output
  // lines.
  send.PutExtra(Intent::EXTRA_SUBJECT, "Marrowfen").PutExtra(Intent::EXTRA_TEXT, "say \"hi\"\nnow");
  engine().Service<AndroidActivity>().StartActivity(Intent::CreateChooser(send, "Share Via"));
  engine().application().OpenURL("market://details?id=x\"y");

  // The second command fails on its extra argument; the status is 1 although the first command
  // worked.
  EXPECT_THAT(Run("opened\nopened now\n"),
              ElementsAre("link \"https://example.com/a\"",
                          "intent action=android.intent.action.SEND type=\"text/plain\" subject=\"Marrowfen\" "
                          "text=\"say \\\"hi\\\"\\nnow\" chooser=\"Share Via\"",
                          "link \"market://details?id=x\\\"y\"",
                          ::testing::StartsWith("error: too many arguments")));
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(engine().log().Contains("Opening link https://example.com/a"));
}

TEST_F(OpenedCommandTest, ALinkOpenedIsPostedWithItsAddressAfterTheGamesMessage) {
  // The handler opens the link before it posts its message, yet the expected list has the game's
  // message first and the link's line after it.
  engine().CreateGameObject("btnRate").AddComponent<Button>().onClick.Add([this] {
    engine().application().OpenURL("https://store.example.com/apps/details?id=x");
    engine().messages().Post("Opened the game's store page in your browser");
  });
  Intent send;
  send.SetAction(Intent::ACTION_SEND).SetType("text/plain");
  engine().Service<AndroidActivity>().StartActivity(Intent::CreateChooser(send, "Share Via"));

  EXPECT_THAT(Run("click btnRate\nmessages\n"),
              ElementsAre("Opened the game's store page in your browser",
                          "Link: https://store.example.com/apps/details?id=x"))
      << "a share is not a link";
}

}  // namespace
}  // namespace mf
