/*
 * Checks the f functions, which keep values and whole objects by key in the current store. The
 * tests compare what the wrapper answers with what reopen and onDisk find in the file, which
 * separates a value held in memory from one really written. Two switches shape the behaviour:
 * DebugMode turns on counting and logging, and InTimeSave decides whether a write reaches the disk
 * at once or waits for HandSave.
 */
#include "game/persistence/saving/f.h"

#include "engine/core/world.h"

#include "tests/game/saving/saving_fixture.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

using Wrapper = SavingTest;

TEST_F(Wrapper, EncodesBooleansAsIntegersAndAnswersDefaultsForMissingKeys) {
    store->setInt("five", 5);
    // A stored 5 reads as true, so LoadBool does not compare with 1.
    EXPECT_TRUE(f::LoadBool("five"));
    EXPECT_FALSE(f::LoadBool("missing"));
    EXPECT_EQ(f::LoadInt("missing"), 0);
    EXPECT_EQ(f::LoadFloat("missing"), 0.0f);
    EXPECT_EQ(f::LoadString("missing"), "");

    f::SaveBool("k", true);
    EXPECT_EQ(f::LoadInt("k"), 1);
    f::SaveBool("k", false);
    EXPECT_EQ(f::LoadInt("k"), 0);
    // A stored false is 0, the same answer LoadInt gives for a missing key; only isExist tells the
    // two apart.
    EXPECT_TRUE(f::isExist("k"));

    f::SaveFloat("ratio", 0.1f);
    f::SaveString("name", "第一章");
    reopen();
    // 0.1 has no exact binary form, so comparing the bits after a reopen reveals any rounding on
    // the way to disk and back.
    EXPECT_EQ(bits(f::LoadFloat("ratio")), bits(0.1f));
    EXPECT_EQ(f::LoadString("name"), "第一章");
}

TEST_F(Wrapper, BooksReadAndWriteWithoutCounting) {
    // Counting is switched on so that the zeros at the end prove something: with it off the
    // counters would stay at 0 anyway.
    f::DebugMode = true;
    f::intBook["playCount"] = 3;
    f::boolBook["flag"] = true;
    f::floatBook["volume"] = 0.25f;
    f::stringBook["lang"] = "zh-TW";
    // Indexing a book gives a proxy, and the cast is what reads the value from the store.
    EXPECT_EQ(static_cast<int32_t>(f::intBook["playCount"]), 3);
    EXPECT_TRUE(static_cast<bool>(f::boolBook["flag"]));
    EXPECT_EQ(static_cast<float>(f::floatBook["volume"]), 0.25f);
    EXPECT_EQ(static_cast<std::string>(f::stringBook["lang"]), "zh-TW");
    EXPECT_EQ(store->getInt("flag"), 1);
    EXPECT_EQ(f::LoadCount, 0);
    EXPECT_EQ(f::SaveCount, 0);
}

TEST_F(Wrapper, CountsAndLogsOnlyInDebugMode) {
    hm::test::LogCapture log;
    f::SaveInt("a", 1);
    f::LoadInt("a");
    EXPECT_EQ(f::LoadCount, 0);
    EXPECT_EQ(f::SaveCount, 0);
    EXPECT_FALSE(log.contains("Save>a>1"));

    f::DebugMode = true;
    f::SaveBool("b", true);
    f::LoadBool("b");
    f::SaveFloat("c", 1.5f);
    f::isExist("b");
    f::isExist("nope");
    f::DeleteByName("b");
    f::DeleteAll();
    // SaveBool and SaveFloat make two, LoadBool makes one. The existence checks and deletions are
    // logged but not counted, and SaveBool counts once although it stores an integer.
    EXPECT_EQ(f::SaveCount, 2);
    EXPECT_EQ(f::LoadCount, 1);
    for (const char* line :
         {"Save>b>True", "Load>b>True", "Save>c>1.5", "b存在", "nope不存在", "Delete>b", "Delete All"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

TEST_F(Wrapper, InTimeSaveDecidesWhetherAWriteReachesTheDisk) {
    f::SaveInt("flushed", 1);
    EXPECT_EQ(onDisk()->getInt("flushed"), 1);

    f::InTimeSave = false;
    f::SaveInt("pending", 2);
    f::intBook["pending-book"] = 3;
    f::DeleteByName("flushed");
    // Opened without a HandSave, this is what a crash at this moment would leave behind. The
    // deletion is pending too, so "flushed" is still there.
    auto crashed = onDisk();
    EXPECT_FALSE(crashed->hasKey("pending"));
    EXPECT_FALSE(crashed->hasKey("pending-book"));
    EXPECT_TRUE(crashed->hasKey("flushed"));

    EXPECT_TRUE(f::HandSave());
    // A new view of the file is needed, as the earlier one shows the state before HandSave.
    auto saved = onDisk();
    EXPECT_EQ(saved->getInt("pending"), 2);
    EXPECT_EQ(saved->getInt("pending-book"), 3);
    EXPECT_FALSE(saved->hasKey("flushed"));
}

TEST_F(Wrapper, LeavesTheStoresOwnAutoFlushSettingAlone) {
    // The store's own flag stays on while the wrapper holds its write back, so the wrapper has to
    // delay the flush without leaving that flag changed.
    store->setAutoFlush(true);
    f::InTimeSave = false;
    f::SaveInt("k", 1);
    EXPECT_TRUE(store->autoFlush());
    EXPECT_FALSE(onDisk()->hasKey("k"));
}

TEST_F(Wrapper, DeleteAllRemovesEveryKey) {
    f::SaveInt("a", 1);
    f::SaveString("save-block-0:exist", "x");
    f::DeleteAll();
    EXPECT_FALSE(f::isExist("a"));
    // The deletion covers save slots as well as settings and reaches the file without a HandSave.
    EXPECT_FALSE(onDisk()->hasKey("save-block-0:exist"));
}

TEST_F(Wrapper, TransformAndRotationCarriesAPlacementBetweenObjects) {
    hm::test::ManualWorld w;
    auto& lamp = w.world.createObject("Lamp");
    lamp.transform().setPosition({3, -2, 1});
    lamp.transform().setEulerAngles({0, 0, 90});
    f::TransformAndRotation where;
    where.From(lamp);
    EXPECT_EQ(where.SceneObjectName, "Lamp");
    f::SaveData("lamp", where);
    auto& copy = w.world.createObject("Copy");
    f::LoadData<f::TransformAndRotation>("lamp")->To(copy);
    EXPECT_EQ(copy.transform().position(), lamp.transform().position());
    // The angle passes through a quaternion, so it comes back only nearly equal, while the
    // position is copied exactly.
    EXPECT_NEAR(copy.transform().eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(Wrapper, ObjectsRoundTripThroughTheirXmlForm) {
    f::TransformAndRotation where;
    where.x = 1.25f;
    where.y = -0.1f;
    where.rw = 0.7071068f;
    where.SceneObjectName = "櫃子 <後面> & 門";
    // The name contains "<", ">" and "&", which must be escaped in the XML to come back unchanged.
    f::SaveData("where", where);
    reopen();
    auto back = f::LoadData<f::TransformAndRotation>("where");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(bits(back->x), bits(where.x));
    EXPECT_EQ(bits(back->y), bits(where.y));
    EXPECT_EQ(bits(back->rw), bits(where.rw));
    EXPECT_EQ(back->SceneObjectName, where.SceneObjectName);
    // A missing key gives no object at all, unlike the plain loads, which answer with a default.
    EXPECT_FALSE(f::LoadData<f::TransformAndRotation>("missing").has_value());
}

}  // namespace
}  // namespace game::test
