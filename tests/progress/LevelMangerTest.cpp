/*
 * Runs the progress store inside a ProgressWorld, which supplies an engine, level buttons and a
 * save file, and checks the store's fields, the contents of the disk and what the scene shows or
 * loads next. Tests typically put a save in place, call launch, win levels and compare. Calling
 * launch again on the same world stands for the next start of the game, while step lets a
 * requested scene load and draw. The banner test adds an ads object to the same setup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdmobBanner.hpp"
#include "ads/AdsSequence.hpp"
#include "progress/LevelDataCodec.hpp"
#include "progress/LevelManger.hpp"
#include "progress/PrefKeys.hpp"
#include "tests/progress/GoldenSave.hpp"
#include "tests/progress/NrbfBuilder.hpp"
#include "tests/progress/ProgressWorld.hpp"

namespace {

using progress::LevelData;
using progress_tests::ProgressWorld;

LevelData firstLaunch(int levels) {
    LevelData d(std::vector<std::int32_t>(static_cast<std::size_t>(levels), 0), 0,
                std::vector<bool>(static_cast<std::size_t>(levels), false), false);
    d.Levels[0] = true;
    return d;
}

// Gathers the four saved fields into one value, so memory and disk can be compared with the same
// expected LevelData. currentLevel is not among them and has to be checked separately.
LevelData storeState(progress::LevelManger& store) {
    return LevelData(store.Stars, store.highScore, store.Levels, store.IsGameStartedFirstTime);
}

// LevelCompleted is passed just the stars; the level it credits comes from the Complete pref,
// which must therefore be set first. Completed, used further down, credits currentLevel instead.
void winLevel(ProgressWorld& world, int level) {
    world.engine().prefs().setInt(keys::Complete, level);
    world.store().LevelCompleted(3);
}

TEST(LevelManger, FirstLaunchWritesTheGoldenFileAndUnlocksLevelOne) {
    ProgressWorld world(25);
    world.launch();
    EXPECT_EQ(storeState(world.store()), firstLaunch(25));
    EXPECT_EQ(world.store().currentLevel, 1);
    EXPECT_EQ(world.savedBytes(), progress_tests::firstLaunchFileFor25Levels());
}

TEST(LevelManger, CreditingLevelOneChangesOnlyItsStarAndTheNextUnlockByte) {
    ProgressWorld world(25);
    world.launch();
    const auto before = world.savedBytes();
    winLevel(world, 1);
    const auto after = world.savedBytes();
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
            changed.push_back(i);
        }
    }
    // Stars[0] is a little-endian Int32 going from 0 to 3, so just its lowest byte, at 195,
    // differs. The flag of level 2 is one byte at 306, right after level 1's at 305.
    EXPECT_EQ(changed, (std::vector<std::size_t>{progress_tests::kLevel1StarsOffset,
                                                 progress_tests::kLevel2UnlockOffset}));
    EXPECT_EQ(after[progress_tests::kLevel1StarsOffset], 3);
    EXPECT_EQ(after[progress_tests::kLevel2UnlockOffset], 1);
}

// The copies of a damaged save the store kept beside the save file.
std::vector<std::filesystem::path> damagedCopies(const ProgressWorld& world) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(world.dataDir())) {
        if (entry.path().filename().string().rfind("LevelData.dat.corrupt-", 0) == 0) {
            copies.push_back(entry.path());
        }
    }
    return copies;
}

TEST(LevelManger, AnUnreadableSaveIsKeptAsideAndTheGameStartsAfresh) {
    const LevelData good({3, 3, 0, 0, 0}, 0, {true, true, true, false, false}, false);
    std::vector<std::uint8_t> truncated = progress::LevelDataCodec::write(good);
    // Five levels give 231 bytes. Dropping 7 removes the end byte, the five flags and the last
    // byte of the Boolean array's header, so the stream breaks off inside that record.
    truncated.erase(truncated.end() - 7, truncated.end());
    progress_tests::NrbfBuilder otherClass;
    // A complete stream whose root is a PlayerData with one Int32 member, coins = 500. A file can
    // be well formed and still not be a save of this game, and it is then kept aside like a
    // damaged one.
    otherClass.header().library().u8(5).i32(1).str("PlayerData").i32(1).str("coins").u8(0).u8(8);
    otherClass.i32(2).i32(500).end();
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"truncated", truncated},
        {"another class", otherClass.bytes()},
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (const auto& [name, bytes] : cases) {
        ProgressWorld world;
        ASSERT_TRUE(engine::Files::writeAtomic(world.saveFile(), bytes));
        world.launch();
        EXPECT_EQ(storeState(world.store()), firstLaunch(5)) << name;
        EXPECT_EQ(world.saved(), firstLaunch(5)) << name;
        // The damaged bytes are kept, and one error line names both files.
        const auto copies = damagedCopies(world);
        ASSERT_EQ(copies.size(), 1u) << name;
        const auto kept = engine::Files::read(copies[0]);
        ASSERT_TRUE(kept.bytes.has_value()) << name << ": " << kept.error;
        EXPECT_TRUE(*kept.bytes == bytes) << name;
        EXPECT_EQ(world.engine().log().countLevel(engine::LogLevel::Error), 1u) << name;
        EXPECT_TRUE(world.engine().log().containsSubstring(world.saveFile().string() + " kept as " +
                                                           copies[0].string()))
            << name;
    }
}

TEST(LevelManger, ASaveThatCannotBeReadCountsAsNoFileAndTheStoreWorksInMemory) {
    ProgressWorld world;
    // A folder at the save's path can neither be read as a file nor replaced by one, so loading
    // and saving both fail in this run.
    std::filesystem::create_directory(world.saveFile());
    world.launch();
    EXPECT_EQ(storeState(world.store()), firstLaunch(5));
    EXPECT_EQ(world.store().currentLevel, 1);
    EXPECT_TRUE(world.button(1).btn->interactable);
    EXPECT_FALSE(world.store().savedToDisk());
    EXPECT_GE(world.store().failedSaves(), 1);
    EXPECT_TRUE(world.engine().log().containsSubstring("saved progress not read: cannot read " +
                                                       world.saveFile().string()));

    winLevel(world, 1);
    world.step();  // the level select comes again
    world.step();  // and its buttons draw themselves
    EXPECT_TRUE(world.store().Levels.at(1));
    EXPECT_TRUE(world.button(2).btn->interactable);
    EXPECT_FALSE(world.store().savedToDisk());
}

TEST(LevelManger, AnUnfinishedSaveLeftByAKilledRunIsRemovedAtStartUp) {
    ProgressWorld world;
    world.launch();
    winLevel(world, 1);
    world.quit();
    const auto before = world.savedBytes();
    std::filesystem::path temp = world.saveFile();
    temp += ".tmp";
    ASSERT_TRUE(engine::Files::writeAtomic(temp, std::string_view("half a save")));
    world.launch();
    // The half-written file must neither survive nor replace the finished save, which still holds
    // the credit from the run before.
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_EQ(world.savedBytes(), before);
    EXPECT_TRUE(world.store().Levels.at(1));
}

// credited covers both the stars and the writing of the file. unlocksNext is separate because the
// last level earns stars with no level after it to open.
struct WinCase {
    int level;
    bool credited;
    bool unlocksNext;
};

TEST(LevelManger, WinningCreditsTheLevelAndUnlocksTheNextUnlessItIsTheLast) {
    // With five levels, 1 to 5 are valid; 0, -2 and 6 lie outside and must change neither memory
    // nor disk, though the level select is still requested.
    const std::vector<WinCase> cases = {{1, true, true},  {3, true, true},   {4, true, true},
                                        {5, true, false}, {0, false, false}, {-2, false, false},
                                        {6, false, false}};
    for (const WinCase& c : cases) {
        ProgressWorld world;
        world.launch();
        LevelData expected = firstLaunch(5);
        if (c.credited) {
            // Level numbers start at 1 and the lists at 0: for level 3 the stars go to Stars[2],
            // and Levels[3] is the flag of level 4.
            expected.Stars[static_cast<std::size_t>(c.level - 1)] = 3;
        }
        if (c.unlocksNext) {
            expected.Levels[static_cast<std::size_t>(c.level)] = true;
        }
        // Without a credit the file must not be written at all.
        std::filesystem::remove(world.saveFile());
        winLevel(world, c.level);
        EXPECT_EQ(storeState(world.store()), expected) << "level " << c.level;
        EXPECT_EQ(std::filesystem::exists(world.saveFile()), c.credited) << "level " << c.level;
        if (c.credited) {
            EXPECT_EQ(world.saved(), expected) << "level " << c.level;
        }
        EXPECT_EQ(world.engine().pendingScene(), std::optional<std::string>("LevelSelect"));
    }
}

// A player who has every level open still earns the stars of the levels they win.
TEST(LevelManger, WhenEveryLevelIsOpenAWinStillEarnsItsStars) {
    ProgressWorld world;
    const LevelData allOpen({0, 0, 0, 0, 0}, 0, {true, true, true, true, true}, false);
    world.writeSave(allOpen);
    world.launch();
    // With no locked level left, the current level is the last one. winLevel then credits level 2
    // through its pref, and Completed credits level 5.
    ASSERT_EQ(world.store().currentLevel, 5);
    winLevel(world, 2);
    world.store().Completed(3);
    const LevelData expected({0, 3, 0, 0, 3}, 0, {true, true, true, true, true}, false);
    EXPECT_EQ(storeState(world.store()), expected);
    EXPECT_EQ(world.saved(), expected);
}

TEST(LevelManger, CompletedCreditsTheCurrentLevel) {
    ProgressWorld world;
    world.writeSave(LevelData({3, 0, 0, 0, 0}, 0, {true, true, false, false, false}, false));
    world.launch();
    // The save opens levels 1 and 2, so currentLevel is 2: two stars go to Stars[1] and level 3
    // opens through Levels[2].
    world.store().Completed(2);
    const LevelData expected({3, 2, 0, 0, 0}, 0, {true, true, true, false, false}, false);
    EXPECT_EQ(storeState(world.store()), expected);
    EXPECT_EQ(world.saved(), expected);
}

TEST(LevelManger, TheFirstStoreSurvivesAndLaterCopiesRemoveThemselves) {
    ProgressWorld world;
    world.launch();
    // The address is kept because equal field values would not show that the same object survived
    // the scene changes.
    progress::LevelManger* first = &world.store();
    for (int visit = 0; visit < 3; ++visit) {
        world.engine().loadScene("GamePlay");
        world.step();
        world.engine().loadScene("LevelSelect");
        world.step();  // the new copy builds the grid, then goes at the end of this frame
        world.step();
        EXPECT_EQ(world.engine().findObjectsOfType<progress::LevelManger>().size(), 1u);
        EXPECT_EQ(&world.store(), first);
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(world.buttons(level).size(), 1u) << "visit " << visit;
        }
    }
}

TEST(LevelManger, TheMarkerStaysOnTheLaunchLevelUntilTheNextLaunch) {
    ProgressWorld world;
    world.launch();
    winLevel(world, 1);
    world.step();  // the scene reloads, drawn from the surviving store
    world.step();
    EXPECT_TRUE(world.button(1).CurrentLevel->activeSelf());
    // The win gave level 1 three stars, yet its button shows none as long as it carries the
    // marker.
    EXPECT_FALSE(world.button(1).Stars[0]->activeSelf());
    EXPECT_TRUE(world.button(2).Unlock);
    EXPECT_FALSE(world.button(2).CurrentLevel->activeSelf());

    // The new start reads the saved file and works the marker out afresh: level 2 is now the last
    // open one, and level 1 shows its three stars.
    world.launch();
    EXPECT_EQ(world.store().currentLevel, 2);
    EXPECT_TRUE(world.button(2).CurrentLevel->activeSelf());
    EXPECT_TRUE(world.button(1).Stars[2]->activeSelf());
}

TEST(LevelManger, ResetThenRestartIsAFirstLaunch) {
    ProgressWorld world;
    world.writeSave(LevelData({3, 3, 0, 0, 0}, 0, {true, true, true, false, false}, false));
    world.launch();
    world.store().Reset();
    EXPECT_EQ(world.store().currentLevel, 1);
    // Reset writes the first-launch values with the flag set to true; the next launch turns it to
    // false, which the last check of this test confirms.
    LevelData resetFile = firstLaunch(5);
    resetFile.IsGameStartedFirstTime = true;
    EXPECT_EQ(world.saved(), resetFile);
    EXPECT_EQ(world.engine().pendingScene(), std::optional<std::string>("LevelSelect"));

    world.launch();
    EXPECT_EQ(storeState(world.store()), firstLaunch(5));
    EXPECT_EQ(world.saved(), firstLaunch(5));
}

TEST(LevelManger, MainMenuOpensTheCharacterShop) {
    ProgressWorld world;
    world.launch();
    world.store().MainMenu();
    EXPECT_EQ(world.engine().pendingScene(), std::optional<std::string>("InAPp"));
}

TEST(LevelManger, ShortArraysFromAnOlderSaveAreUsedAsTheyAreAndNeverOverrun) {
    ProgressWorld world;  // 5 levels now, 3 in the file
    world.writeSave(LevelData({3, 0, 0}, 0, {true, true, false}, false));
    world.launch();
    EXPECT_EQ(world.store().Levels.size(), 3u);
    // Levels 4 and 5 have buttons but no entries in the lists, so they count as locked and a press
    // must not ask for a scene.
    for (int level : {4, 5}) {
        progress::Levels& b = world.button(level);
        EXPECT_FALSE(b.Unlock);
        EXPECT_TRUE(b.LockIcon->activeSelf());
        EXPECT_FALSE(b.btn->press()) << "level " << level;
    }
    EXPECT_FALSE(world.engine().pendingScene().has_value());

    winLevel(world, 3);  // its stars fit; level 4, which it would unlock, does not
    // Stars[2] exists and takes the 3, but the next flag would be Levels[3], past the end of a
    // list of three. The lists must not grow to make room. Winning level 2 afterwards sets
    // Levels[2], which does fit.
    EXPECT_EQ(world.saved(), LevelData({3, 0, 3}, 0, {true, true, false}, false));
    winLevel(world, 2);
    EXPECT_EQ(world.saved(), LevelData({3, 3, 3}, 0, {true, true, true}, false));
}

TEST(LevelManger, AFailedSaveLogsAnErrorAndKeepsTheOldFile) {
    ProgressWorld world;
    world.launch();
    const auto before = world.savedBytes();
    // A folder where the temporary file would go makes every save fail, even for root.
    std::filesystem::create_directory(world.saveFile().string() + ".tmp");
    winLevel(world, 1);
    // The save goes through the temporary file first, so a failure there leaves the earlier file
    // whole.
    EXPECT_EQ(world.savedBytes(), before);
    EXPECT_EQ(world.engine().log().countLevel(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(world.engine().log().containsSubstring("progress not saved"));
    // The run carries on with the level credited in memory and the scene reloading.
    EXPECT_TRUE(world.store().Levels[1]);
    EXPECT_EQ(world.engine().pendingScene(), std::optional<std::string>("LevelSelect"));
}

TEST(LevelManger, EachStoreAsksForTheMenuBannerWhileEnabledAndTakesItDownWhenItGoes) {
    ProgressWorld world;
    ads::AdsSequence* sequence = nullptr;
    // The lambda captures sequence by reference and fills it during launch, so the pointer is of
    // no use before launch returns; the ASSERT below stops the test if it was not set.
    world.launch([&sequence](engine::Engine& e) {
        e.prefs().setString(keys::numbered(keys::AdIdPrefix, 2), "menu-banner-unit");
        sequence = &e.createObject("AdsSequence").addComponent<ads::AdsSequence>();
        e.step();  // its first frame makes the network adapters
    });
    ASSERT_NE(sequence, nullptr);
    ads::AdmobBanner& banner = *sequence->admobBanner;
    ASSERT_TRUE(banner.bannerView);
    EXPECT_EQ(banner.bannerView->adUnitId(), "menu-banner-unit");
    const auto firstBanner = banner.bannerView;
    EXPECT_FALSE(firstBanner->isDestroyed());

    // A later visit: the scene's copy asks for a banner, and its removal takes it down.
    world.engine().loadScene("GamePlay");
    world.step();
    world.engine().loadScene("LevelSelect");
    world.step();
    world.step();
    ASSERT_TRUE(banner.bannerView);
    EXPECT_NE(banner.bannerView, firstBanner);
    // The view stays set after it is destroyed, so isDestroyed and not a null test tells whether
    // the banner is gone.
    EXPECT_TRUE(banner.bannerView->isDestroyed());
}

}  // namespace
