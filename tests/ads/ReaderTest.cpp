/*
 * Serves ad configuration files from a local server to ads::Reader and checks where their contents
 * end up: placement lists in the sequencer, numbered identifier keys in the preferences, the ad
 * components and the promotion popup. Text helpers build the XML, serve publishes it and creates
 * the scene, and runUntilSettled steps frames until no sequence is left. A failed download takes
 * another path, with drawn lists and identifiers from the preferences, while an unreadable body or
 * an offline start configures nothing. Further tests cover the element limit, the spread over
 * frames, a locked preference file and oversized values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/Promo_Image.hpp"
#include "ads/Reader.hpp"
#include "platform/engine/ui/Image.hpp"
#include "progress/PrefKeys.hpp"
#include "tests/ads/AdWorld.hpp"
#include "tests/platform/net/LocalServer.hpp"
#include "tests/support/DatabaseWriteLock.hpp"

namespace {

using ads::MyInterstitialAdsMediation;
using ads::MyNativeAdsMediation;
using ads::MyRewardedVideoAdsMediation;
using testing_support::AdWorld;
using testing_support::LocalServer;

constexpr const char* kAdFilePath = "/AdsXML/com.apexhunt.game.xml";

std::string idsElement(const std::string& extra, bool withFacebook = true,
                       const std::string& mainMenu = "ADMOBINTERSTITIAL,UNITYADS") {
    // Tests change this text by searching for fragments such as int-unit or ban-unit and replacing
    // them by length. If a fragment is respelled here, find returns npos and replace throws, so
    // both places have to change together.
    std::string text = "<IDs MainMenu=\"" + mainMenu +
                       "\" OnSuccess=\"UNITYADS\" OnFailure=\"APPLOVININTERSTITIAL\""
                       " LoadingScene1=\"ADMOBINTERSTITIAL\" onReward=\"ADMOBREWARDEDVIDEO\""
                       " onNative=\"AdmobNative\" AdmobInterstitialAdUnitID=\"int-unit\""
                       " AdmobRewardedVideoAdUnitID=\"rew-unit\" AdmobBannerAdUnitID=\"ban-unit\""
                       " AdmobNativeAdUnitID=\"nat-unit\" AdmobAppID=\"app-id\""
                       " ApplovinID=\"lovin\" UnityadsAppID=\"unity\" " +
                       extra;
    if (withFacebook) {
        // The leading space separates these attributes from whatever extra ended with.
        text +=
            " FacebookInterstitialUnitId=\"fb-int\" FacebookRewardedUnitId=\"fb-rew\""
            " FacebookNativeId=\"fb-nat\" FacebookBannerId=\"fb-ban\"";
    }
    return text + "/>";
}

std::string adFile(const std::string& elements) {
    // An element of another name, with a MainMenu attribute of its own, comes ahead of the ones
    // under test. It does not count towards the limit of 16 IDs elements.
    return "<?xml version=\"1.0\"?><Ads><Other MainMenu=\"UNITYADS\"/>" + elements + "</Ads>";
}

// The first scene as the game builds it: sequencer, promotion popup and reader, with the ad
// server pointing at a server inside this test.
class ReaderTest : public ::testing::Test {
protected:
    void serve(std::string body) {
        // The handler keeps its own copy of the body, as it runs on a server thread after serve
        // has returned.
        server.routes().Get(kAdFilePath, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/xml");
        });
        server.start();
        start(server.base());
    }

    void start(const std::string& base) {
        // The settings are written before the reader is created, so its first frame already sees
        // the test address. The half-second timeout keeps the case of a server that does not
        // answer short.
        world.game->settings().set("ads.server", base);
        world.game->settings().set("ads.downloadTimeoutSeconds", 0.5);
        engine::Object& canvas = world.game->createObject("PromoCanvas");
        auto& promo = canvas.addComponent<ads::Promo_Image>();
        engine::Object& popup = world.game->createObject("PromoImage", &canvas);
        promo.promoImage = engine::refTo(&popup.addComponent<engine::Image>());
        reader = &world.game->createObject("Reader").addComponent<ads::Reader>();
    }

    // Frames go on while the download runs on its own thread; none of them waits for it.
    void runUntilSettled() {
        for (int frame = 0; frame < 20000 && !configuredOrFailed(); ++frame) {
            world.game->step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        world.game->step();
    }

    bool configuredOrFailed() {
        // No sequence is running before the reader has started its own, so a count of zero means
        // nothing in the first frames. Waiting for the frame count to pass 2 keeps that from
        // looking like the end. It does not tell success from failure; the tests check that.
        return world.game->runningSequences() == 0 && world.game->time().frameCount() > 2;
    }

    // Turns the enum values into plain numbers for comparison. In the expected lists, 1 is
    // UNITYADS, 2 ADMOBINTERSTITIAL, 3 APPLOVININTERSTITIAL and 4 CHARTBOOST, and a name that is
    // not recognised reads as 0.
    std::vector<int> interstitial(int placement) {
        std::vector<int> values;
        for (auto v : world.sequence->scenesArray[static_cast<std::size_t>(placement)]
                          .interstialScene.interstitialAndVideoDetails) {
            values.push_back(static_cast<int>(v));
        }
        return values;
    }
    std::vector<int> rewarded() {
        std::vector<int> values;
        for (auto v : world.sequence->scenesArray[3].rewardedScene.RewardedVideoDetails) {
            values.push_back(static_cast<int>(v));
        }
        return values;
    }
    std::string id(int slot) {
        return world.game->prefs().getString(keys::numbered(keys::AdIdPrefix, slot));
    }
    // Tells a key stored with empty text from a key that was not written, since id gives an empty
    // string for both.
    bool idStored(int slot) {
        return world.game->prefs().hasKey(keys::numbered(keys::AdIdPrefix, slot));
    }

    LocalServer server;
    testing_support::SilentPort silent;
    // Declared after the two servers and so destroyed before them, which keeps their addresses
    // valid while the engine and its downloads wind down.
    AdWorld world;
    ads::Reader* reader = nullptr;
};

TEST_F(ReaderTest, CompleteFileConfiguresListsIdentifiersAndPromotion) {
    // The image links lead to port 1 of the local machine, where a connection normally fails at
    // once. The store links are recorded regardless of the images.
    serve(
        adFile(idsElement("storeLink=\"https://s/a,market://details?id=b\""
                          " imgLinks=\"http://127.0.0.1:1/a.png,http://127.0.0.1:1/b.png\"")));
    runUntilSettled();
    EXPECT_EQ(reader->url, server.base() + "AdsXML/com.apexhunt.game.xml");
    EXPECT_TRUE(ads::AdsSequence::Internet_Available);
    // The order in the attribute is kept: ADMOBINTERSTITIAL,UNITYADS becomes 2, 1. Placements 0,
    // 1, 2 and 4 come from MainMenu, OnSuccess, OnFailure and LoadingScene1, while placement 3
    // carries the rewarded and native lists and has no interstitials.
    EXPECT_EQ(interstitial(0), (std::vector<int>{2, 1}));
    EXPECT_EQ(interstitial(1), (std::vector<int>{1}));
    EXPECT_EQ(interstitial(2), (std::vector<int>{3}));
    EXPECT_EQ(interstitial(3), (std::vector<int>{}));
    EXPECT_EQ(interstitial(4), (std::vector<int>{2}));
    EXPECT_EQ(rewarded(), (std::vector<int>{1}));
    ASSERT_EQ(world.sequence->scenesArray[3].nativeAdScene.NativeDetails.size(), 1u);
    // Slots 6 and 19 match no attribute in the file and are still expected to be stored, as empty
    // text.
    const std::vector<std::pair<int, const char*>> slots{
        {0, "int-unit"}, {1, "rew-unit"}, {2, "ban-unit"}, {3, "nat-unit"}, {4, "lovin"},
        {5, "unity"},    {6, ""},         {7, "fb-int"},   {8, "fb-rew"},   {9, "fb-nat"},
        {10, "fb-ban"},  {15, "app-id"},  {19, ""}};
    for (const auto& [slot, value] : slots) {
        EXPECT_TRUE(idStored(slot)) << slot;
        EXPECT_EQ(id(slot), value) << slot;
    }
    EXPECT_EQ(world.sequence->AdIdList.AdmobBannerAdUnitID, "ban-unit");
    EXPECT_EQ(world.sequence->admob->interstitial->adUnitId(), "int-unit");
    EXPECT_EQ(world.sequence->fb->Unit_id, "fb-int");
    ASSERT_TRUE(ads::Promo_Image::ins->store_Ids.has_value());
    EXPECT_EQ(*ads::Promo_Image::ins->store_Ids,
              (std::vector<std::string>{"https://s/a", "market://details?id=b"}));
    EXPECT_EQ(world.game->prefs().getString("storeLink1"), "market://details?id=b");
}

TEST_F(ReaderTest, FileWithoutFacebookLeavesAudienceNetworkUnset) {
    serve(adFile(idsElement("", false)));
    runUntilSettled();
    // The four Facebook slots are written even when the attributes are absent. Their empty
    // identifiers leave both Facebook ad objects null, while the AdMob one is created as usual.
    for (int slot : {7, 8, 9, 10}) {
        EXPECT_TRUE(idStored(slot));
        EXPECT_EQ(id(slot), "") << slot;
    }
    EXPECT_EQ(world.sequence->fb->interstitialAd, nullptr);
    EXPECT_EQ(world.sequence->fbRewarded->rewardedVideoAd, nullptr);
    EXPECT_NE(world.sequence->admob->interstitial, nullptr);
}

TEST_F(ReaderTest, MissingRequiredAttributeKeepsEarlierPlacementsAndStoresNothing) {
    std::string element = idsElement("");
    // The 22 characters are the whole attribute with its quotes. Lists read before the gap, such
    // as MainMenu and onReward, stay applied, but the identifiers are not reached, so no key is
    // stored and no interstitial is created.
    element.replace(element.find("onNative=\"AdmobNative\""), 22, "");
    serve(adFile(element));
    runUntilSettled();
    EXPECT_EQ(interstitial(0), (std::vector<int>{2, 1}));
    EXPECT_EQ(rewarded(), (std::vector<int>{1}));
    EXPECT_TRUE(world.sequence->scenesArray[3].nativeAdScene.NativeDetails.empty());
    EXPECT_FALSE(idStored(0));
    EXPECT_EQ(world.sequence->admob->interstitial, nullptr);
}

struct ListCase {
    const char* mainMenu;
    std::vector<int> expected;
};

class ReaderListTest : public ReaderTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ReaderListTest, NamesSplitAtEveryCommaOnly) {
    serve(adFile(idsElement("", true, GetParam().mainMenu)));
    runUntilSettled();
    EXPECT_EQ(interstitial(0), GetParam().expected) << GetParam().mainMenu;
}

// Each comma splits and empty parts count: UNITYADS,,ADMOBINTERSTITIAL, gives four entries, 1, 0,
// 2, 0. Names have to match exactly, so the space after a comma or lower-case letters also lead to
// 0.
INSTANTIATE_TEST_SUITE_P(Cases, ReaderListTest,
                         ::testing::Values(ListCase{"UNITYADS, ADMOBINTERSTITIAL", {1, 0}},
                                           ListCase{"", {0}},
                                           ListCase{"UNITYADS,,ADMOBINTERSTITIAL,", {1, 0, 2, 0}},
                                           ListCase{"unityads,CHARTBOOST", {0, 4}}));

TEST_F(ReaderTest, TwoIdsElementsApplyInOrderAndKeepAnEarlierFacebookSlot) {
    // The second element overrides slot 0 and the OnSuccess list, which goes from 1 to 4. Its
    // missing Facebook attributes do not clear slot 7, unlike in a file where no element has them
    // and the slot ends up empty.
    std::string second = idsElement("", false);
    second.replace(second.find("int-unit"), 8, "int-two");
    second.replace(second.find("OnSuccess=\"UNITYADS\""), 20, "OnSuccess=\"CHARTBOOST\"");
    serve(adFile(idsElement("") + second));
    runUntilSettled();
    EXPECT_EQ(id(0), "int-two");
    EXPECT_EQ(id(7), "fb-int") << "the second element has no Facebook attribute";
    EXPECT_EQ(interstitial(1), (std::vector<int>{4}));
    EXPECT_EQ(world.sequence->admob->interstitial->adUnitId(), "int-two");
}

TEST_F(ReaderTest, BodyThatIsNotXmlConfiguresNothingAndRunsNoFallback) {
    // A body that arrived but cannot be parsed is not a download error. The Error line and the
    // fallback are therefore absent, and the problem shows up just as a line of error level.
    serve("this is { not xml");
    runUntilSettled();
    EXPECT_TRUE(ads::AdsSequence::Internet_Available);
    EXPECT_TRUE(interstitial(0).empty());
    EXPECT_TRUE(rewarded().empty());
    EXPECT_FALSE(world.game->log().contains("Error"));
    EXPECT_GE(world.game->log().countLevel(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(idStored(0));
}

// A download error of any kind: "Error", then the fallback with the stored identifiers.
struct DownloadErrorCase {
    const char* name;
    // Null sends the reader to the silent port. An empty function still starts the server, which
    // then answers not found because the file has no route.
    std::function<void(LocalServer&)> route;
};

class ReaderFallbackTest : public ReaderTest,
                           public ::testing::WithParamInterface<DownloadErrorCase> {};

TEST_P(ReaderFallbackTest, FallsBackToDrawnListsAndStoredIdentifiers) {
    // Stored before the reader exists, as the fallback takes its identifiers from here. Slot 0 has
    // to come back in the identifier list and in the AdMob interstitial.
    world.game->prefs().setString("ID_0", "stored-int");
    world.game->prefs().setString("ID_9", "never-read");
    if (GetParam().route) {
        GetParam().route(server);
        server.start();
        start(server.base());
    } else {
        start(silent.base());
    }
    runUntilSettled();
    EXPECT_TRUE(world.game->log().contains("Error"));
    EXPECT_TRUE(ads::AdsSequence::Internet_Available);
    for (int p = 0; p < ads::AdsSequence::kPlacements; ++p) {
        auto list = interstitial(p);
        ASSERT_EQ(list.size(), 4u);
        // The entries are drawn at random, so the test can check their range and number but not
        // their order.
        for (int v : list) {
            EXPECT_TRUE(v >= 0 && v <= 4) << v;
        }
    }
    // Which names come up differs from run to run, so the counts of all of them are added up. Four
    // entries for each of five placements make 20.
    std::size_t drawnNamesLogged = 0;
    for (const char* name : {"FACEBOOKINTERSTITIAL", "UNITYADS", "ADMOBINTERSTITIAL",
                             "APPLOVININTERSTITIAL", "CHARTBOOST", "VUNGLEINTERSTITIAL"}) {
        drawnNamesLogged += world.game->log().count(name);
    }
    EXPECT_EQ(drawnNamesLogged, 20u) << "each drawn entry is logged by its name";
    EXPECT_EQ(rewarded(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(world.sequence->scenesArray[3].nativeAdScene.NativeDetails.size(), 2u);
    EXPECT_EQ(world.sequence->AdIdList.AdmobInterstitialAdUnitID, "stored-int");
    EXPECT_EQ(world.sequence->admob->interstitial->adUnitId(), "stored-int");
    EXPECT_EQ(world.sequence->unity->Zone, "");
    EXPECT_FALSE(idStored(1)) << "the fallback stores nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderFallbackTest,
                         ::testing::Values(DownloadErrorCase{"notFound", [](LocalServer&) {}},
                                           DownloadErrorCase{
                                               "closedMidBody",
                                               [](LocalServer& s) {
                                                   s.routes().Get(
                                                       kAdFilePath, [](const httplib::Request&,
                                                                       httplib::Response& res) {
                                                           res.set_content_provider(
                                                               4000, "application/xml",
                                                               [](std::size_t, std::size_t,
                                                                  httplib::DataSink& sink) {
                                                                   // The response announces 4000 bytes, delivers ten
                                                                   // and then returns false to break off. The reader
                                                                   // has to treat this as a failed download and not
                                                                   // parse the fragment.
                                                                   sink.write("<Ads><IDs ", 10);
                                                                   return false;
                                                               });
                                                       });
                                               }},
                                           DownloadErrorCase{"neverAnswers", nullptr}),
                         [](const auto& p) { return std::string(p.param.name); });

// Element n carries the identifier int-n, so the value in slot 0 tells which element was applied
// last.
std::string numberedElements(int count) {
    std::string elements;
    for (int n = 0; n < count; ++n) {
        std::string element = idsElement("");
        element.replace(element.find("int-unit"), 8, "int-" + std::to_string(n));
        elements += element;
    }
    return elements;
}

// A file of 20 elements is read in the frame it arrives in, one of 400 (over 64 KiB) off the
// frame: the same elements apply either way.
class ReaderLimitTest : public ReaderTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReaderLimitTest, ElementsBeyondTheLimitAreIgnoredWithOneErrorLine) {
    // Sixteen elements apply, numbered 0 to 15, and the rest are reported in a single line: 4
    // ignored out of 20, or 384 out of 400.
    const int elements = GetParam();
    serve(adFile(numberedElements(elements)));
    runUntilSettled();
    EXPECT_EQ(id(0), "int-15") << "the sixteenth element is the last applied";
    EXPECT_EQ(world.sequence->admob->interstitial->adUnitId(), "int-15");
    EXPECT_EQ(world.game->log().count("ad file: " + std::to_string(elements - 16) +
                                      " IDs elements beyond the first 16 ignored"),
              1u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReaderLimitTest, ::testing::Values(20, 400));

// The ad file's keys are committed off the frame: with the preference file's write lock held
// by another program, the frames apply the file all the same, and its keys reach the file once
// the lock goes. Committed in the frame, each would wait out the lock's time limit and fail.
TEST_F(ReaderTest, APreferenceFileThatIsBusyHoldsUpNoFrame) {
    const auto file = world.game->files().resolve("prefs.db");
    // The lock is taken before the file is served, so every key the reader writes meets a busy
    // database.
    testing_support::DatabaseWriteLock lock(file);
    serve(adFile(numberedElements(3)));
    runUntilSettled();
    EXPECT_EQ(id(0), "int-2");
    EXPECT_EQ(world.sequence->admob->interstitial->adUnitId(), "int-2");
    // The preferences already answer int-2 while the file has no such key, so reads see values
    // that are still waiting to be committed.
    EXPECT_EQ(lock.committedText(keys::numbered(keys::AdIdPrefix, 0)), std::nullopt);
    EXPECT_FALSE(world.game->log().containsSubstring("not saved"));
    // The lock is released before the flush, which can then bring the waiting keys into the file.
    // None of them may have been counted as failed in the meantime.
    lock.release();
    world.game->prefs().flush();
    EXPECT_EQ(lock.committedText(keys::numbered(keys::AdIdPrefix, 0)), "int-2");
    EXPECT_EQ(lock.committedText(keys::numbered(keys::AdIdPrefix, 2)), "ban-unit");
    EXPECT_EQ(world.game->prefs().failedWrites(), 0);
}

TEST_F(ReaderTest, ElementsAreSpreadOverFrames) {
    serve(adFile(numberedElements(3)));
    // Stops in the very frame in which the first element's identifiers appear, because the steps
    // below are counted from there. Each further element takes two frames, so int-1 shows after
    // two steps and int-2 after four.
    for (int frame = 0; frame < 20000 && id(0).empty(); ++frame) {
        world.game->step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(id(0), "int-0");
    // The next element's promotion links take a frame, its placements and identifiers the next.
    world.game->step();
    EXPECT_EQ(id(0), "int-0");
    world.game->step();
    EXPECT_EQ(id(0), "int-1");
    world.game->step();
    world.game->step();
    EXPECT_EQ(id(0), "int-2");
}

TEST_F(ReaderTest, ServerTextsReachTheLogClipped) {
    // At 3 MiB this banner identifier is far over the 2048-byte limit named in the log line below.
    // The reader has to go on to the second element, whose ban-unit then fills slot 2.
    const std::string huge(3 * 1024 * 1024, 'u');
    std::string element = idsElement("");
    element.replace(element.find("ban-unit"), 8, huge);
    serve(adFile(element + idsElement("")) + std::string(1000, ' '));
    runUntilSettled();
    EXPECT_EQ(id(2), "ban-unit") << "the second element still applies";
    // Showing a banner adds its own lines to the log, so they fall under the length check too.
    world.sequence->ShowBannerAds(0);
    for (const engine::LogLine& line : world.game->log().lines()) {
        // The failure message is cut to 80 characters, or a line that was not clipped would flood
        // the test output.
        EXPECT_LE(line.text.size(), 400u) << line.text.substr(0, 80);
    }
    EXPECT_TRUE(world.game->log().containsSubstring("AdmobBannerAdUnitID: over 2048 bytes"));
}

TEST_F(ReaderTest, OfflineAtStartUpConfiguresNothing) {
    // Set before serve, which creates the reader. A valid file and a stored identifier are both
    // available, so the empty lists and the null interstitial show that neither the download nor
    // the fallback was used.
    world.game->settings().set("ads.forceOffline", true);
    world.game->prefs().setString("ID_0", "stored-int");
    serve(adFile(idsElement("")));
    runUntilSettled();
    EXPECT_TRUE(world.game->log().contains("Internet Not Available..."));
    EXPECT_FALSE(ads::AdsSequence::Internet_Available);
    EXPECT_TRUE(interstitial(0).empty());
    EXPECT_EQ(world.sequence->admob->interstitial, nullptr);
    // The identifier list has its full number of slots even though nothing was configured.
    EXPECT_EQ(reader->Adids.size(), ads::Reader::kIdSlots);
}

}  // namespace
