// 2,000 missions in one process, each won and left through the success window's Home for the
// menu, then back into gameplay: memory settles after the first 100 (the resident set grows
// by at most 1 MB after them), so a long session does not grow without end.
//
// MARROWFEN_SOAK_MISSIONS sets the number of missions (default 2000).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "content/scenes.h"
#include "gameplay/mission_controller/game_play.h"
#include "menus/menu_fixture.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/file_system.h"

namespace mf {
namespace {

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class SoakTest : public testing::ShippedGameTest {};

TEST_F(SoakTest, MemorySettlesOverTwoThousandMissionsWithMenuTravel) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer keeps freed memory in quarantine: the resident set says nothing here.
  GTEST_SKIP() << "resident memory is not meaningful under AddressSanitizer";
#endif
  const char* wanted = std::getenv("MARROWFEN_SOAK_MISSIONS");
  const int missions = wanted ? std::max(101, std::atoi(wanted)) : 2000;
  // The real disk without flushes: the saves' own work, not the disk's, is what runs.
  UseFileSystem(std::make_shared<DiskFileSystem>(/*durable=*/false));
  Restart();
  Start();
  long afterWarmUp = 0, peak = 0;
  int won = 0;
  for (int mission = 0; mission < missions; ++mission) {
    ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kGamePlayScene));
    Step();
    Click("CloseDailoge");
    Step(30);  // the targets wander: the spatial index moves them
    GamePlay* game = engine().FindObjectOfType<GamePlay>();
    ASSERT_NE(game, nullptr);
    game->MissionSuccess();
    Step();
    Click("winLevelUp/btnHome");
    Step(3);
    won += engine().FindObjectOfType<GamePlay>() == nullptr;
    if (mission == 99) afterWarmUp = ResidentKilobytes();
    if (mission >= 99) peak = std::max(peak, ResidentKilobytes());
  }
  const long growth = peak - afterWarmUp;
  std::printf("soak: %d missions, %d back in the menu, resident %ld KB after 100, peak %ld KB after, growth %ld KB\n",
              missions, won, afterWarmUp, peak, growth);
  EXPECT_EQ(won, missions);
  EXPECT_LE(growth, 1024);
}

}  // namespace
}  // namespace mf
