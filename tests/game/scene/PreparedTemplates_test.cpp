// Every template of the game, prepared ahead on a worker as the game prepares its next level, builds
// the same objects, components and field values as the same template read at its use.

#include "engine/content/Resources.h"
#include "tests/engine/content/SameTree.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(PreparedTemplates, EveryTemplatePreparedAheadBuildsWhatItsFileBuilds) {
    GameHarness harness;
    engine::Resources& resources = harness.engine().resources();
    const std::vector<std::string> templates = resources.allTemplates();
    ASSERT_FALSE(templates.empty());
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        engine::Scene readAtUse, preparedAhead;
        resources.forgetAll();
        const engine::LoadResult cold =
            resources.instantiateChecked(path, readAtUse, nullptr, /*runAwake=*/false);
        ASSERT_TRUE(cold.ok()) << cold.error;

        resources.forgetAll();
        resources.prepareAhead({path});
        resources.finishPreparing();
        ASSERT_TRUE(resources.isPrepared(path));
        const engine::LoadResult prepared =
            resources.instantiateChecked(path, preparedAhead, nullptr, /*runAwake=*/false);
        ASSERT_TRUE(prepared.ok()) << prepared.error;
        EXPECT_EQ(engine::test::treeDifference(*cold.root, *prepared.root), "");
    }
}

} // namespace
} // namespace game::test
