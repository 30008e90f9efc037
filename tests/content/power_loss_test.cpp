// The power goes at every point of a save: the next start must find the state from before
// the change or the state after it, every file readable, nothing in between: no coins spent
// without what they bought, no experience paid without its coins. Run twice: with directory
// flushes that make every earlier change durable, and under strict POSIX rules, where a
// directory's unflushed entries are lost with it, each directory on its own.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "content/save_proof_fixture.h"

namespace mf {
namespace {

using testing::RecordingFileSystem;

using testing::PlayerState;
using testing::RecordingFileSystem;

class PowerLossTest : public testing::SaveProofTest {};

TEST_F(PowerLossTest, EveryCutLeavesTheOldStateOrTheNewOne) {
  const std::vector<Change> changes = Changes();
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "strict POSIX directories" : "ordered directory flushes");
    // A player who has played one run, with coins and diamonds to spend.
    auto base = std::make_shared<RecordingFileSystem>();
    base->SetStrictDirectories(strict);
    SeedPlayer(base);
    base = base->Copy();

    int cuts = 0, restarts = 0, failures = 0;
    for (const Change& change : changes) {
      SCOPED_TRACE(change.name);
      auto begin = [&](std::shared_ptr<RecordingFileSystem> fs) {
        StartOn(fs);
        change.prepare();
        Step();
        fs->ClearEvents();
      };
      auto first = base->Copy();
      begin(first);
      StartOn(first->Copy());
      const PlayerState before = Now();
      // The change once without a cut: how many operations it makes, and the state after it.
      auto whole = base->Copy();
      begin(whole);
      change.apply();
      Step();
      const std::size_t operations = whole->events().size();
      ASSERT_GT(operations, 0u);
      StartOn(whole->AfterPowerLoss());  // all of it is on disk once the frame is over
      const PlayerState after = Now();
      ASSERT_NE(after, before);
      EXPECT_EQ(engine().log().ErrorCount(), 0u);

      for (std::size_t cut = 0; cut <= operations; ++cut) {
        ++cuts;
        auto fs = base->Copy();
        begin(fs);
        fs->CutPowerAt(cut);
        change.apply();
        Step();
        // The disk may have written any prefix of the directory changes not yet flushed.
        for (std::size_t extra = 0; extra <= fs->UnsyncedChanges(); ++extra) {
          ++restarts;
          StartOn(fs->AfterPowerLoss(extra));
          const PlayerState found = Now();
          const bool ok = (found == before || found == after) && engine().log().ErrorCount() == 0;
          if (!ok) {
            ++failures;
            ADD_FAILURE() << "cut before operation " << cut << " of " << operations << ", " << extra
                          << " unflushed changes kept: " << Show(found) << " (before: " << Show(before)
                          << "; after: " << Show(after) << "); errors: " << engine().log().ErrorCount();
          }
        }
      }
    }
    std::printf("power loss%s: %zu changes, %d cut points, %d restarts, failures: %d\n",
                strict ? " (strict POSIX directories)" : "", changes.size(), cuts, restarts, failures);
  }
}

}  // namespace
}  // namespace mf
