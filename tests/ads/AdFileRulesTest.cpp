/*
 * Pins down how ad configuration text becomes plans: comma splitting, name-to-network lookup, the
 * attributes of one IDs element, the size limits and the names of cached promotion images. Most
 * tests build XML as a string, hand it to AdFilePlan and inspect the returned plan together with
 * the slots vector that the caller owns and planIds fills in as it goes. Planning of an element
 * stops at the first required attribute it cannot use, so several tests look at the partial result
 * left at that point. The last test takes the same path with the sample file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdFilePlan.hpp"
#include "ads/NetworkLists.hpp"
#include "ads/PromoSafety.hpp"
#include "platform/engine/Files.hpp"

namespace {

using ads::MyInterstitialAdsMediation;
using ads::MyNativeAdsMediation;
using ads::MyRewardedVideoAdsMediation;

// The expected pieces are compared exactly, so a case fails if splitting trims a blank or drops an
// empty piece.
struct SplitCase {
    const char* text;
    std::vector<std::string> names;
};

class SplitNamesTest : public ::testing::TestWithParam<SplitCase> {};

// A text with n commas gives n + 1 names. "A,,B," has three commas and gives four names, the
// second and the last one empty, and "A, B" keeps the blank in front of B. Empty text therefore
// gives one empty name, not an empty list.
TEST_P(SplitNamesTest, EveryCommaAndNothingElse) {
    EXPECT_EQ(ads::splitNames(GetParam().text), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitNamesTest,
                         ::testing::Values(SplitCase{"", {""}}, SplitCase{"A", {"A"}},
                                           SplitCase{"A, B", {"A", " B"}},
                                           SplitCase{"A,,B,", {"A", "", "B", ""}},
                                           SplitCase{",", {"", ""}}));

// The second argument caps the number of names, and the rest is dropped instead of being joined to
// the last one: with 2, "a,b,c,d" gives a and b, not "b,c,d". With 1, the empty piece behind the
// comma of "a," goes too. A cap above the real count changes nothing.
TEST(SplitNamesTest, StopsAfterTheEntryLimit) {
    EXPECT_EQ(ads::splitNames("a,b,c,d", 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ads::splitNames("a,", 1), (std::vector<std::string>{"a"}));
    EXPECT_EQ(ads::splitNames("a,b", 5), (std::vector<std::string>{"a", "b"}));
}

// The lookup neither trims nor ignores case, so the name with a leading blank, the lower-case name
// and the empty one each turn into FACEBOOKINTERSTITIAL. An unknown name is replaced rather than
// skipped, which keeps the result as long as the input and the positions unchanged.
TEST(NetworkListsTest, NamesMatchExactlyElseZero) {
    EXPECT_EQ(ads::interstitialList({"UNITYADS", " ADMOBINTERSTITIAL", "VUNGLEINTERSTITIAL",
                                     "unityads", "", "CHARTBOOST"}),
              (std::vector{MyInterstitialAdsMediation::UNITYADS,
                           MyInterstitialAdsMediation::FACEBOOKINTERSTITIAL,
                           MyInterstitialAdsMediation::VUNGLEINTERSTITIAL,
                           MyInterstitialAdsMediation::FACEBOOKINTERSTITIAL,
                           MyInterstitialAdsMediation::FACEBOOKINTERSTITIAL,
                           MyInterstitialAdsMediation::CHARTBOOST}));
    // A number given as text is taken as the value itself, here 4 and 5. "UNITYADS" is a name from
    // the interstitial list, where the rewarded one is UNITYADSREWARDEDVIDEO, so it falls back to
    // 0.
    auto rewarded =
        ads::rewardedList({"ADMOBREWARDEDVIDEO", "4", "5", "UNITYADS", "VUNGLEREWARDED"});
    std::vector<int> values;
    for (auto v : rewarded) {
        values.push_back(static_cast<int>(v));
    }
    EXPECT_EQ(values, (std::vector<int>{1, 4, 5, 0, 3}));
    // The third name differs from the first only in case and falls back to FacebookNative.
    EXPECT_EQ(ads::nativeList({"AdmobNative", "FacebookNative", "ADMOBNATIVE"}),
              (std::vector{MyNativeAdsMediation::AdmobNative, MyNativeAdsMediation::FacebookNative,
                           MyNativeAdsMediation::FacebookNative}));
}

// The element is returned by value because the parse result is local and ends with this function.
// Text that does not parse makes std::get throw, so a broken sample fails its test at once.
xml::Element firstIds(std::string_view text) {
    auto parsed = ads::AdFilePlan::parse(text);
    return std::get<xml::Element>(parsed).children("IDs").at(0);
}

// The text lacks AdmobBannerAdUnitID, so planning halts there with slots 0 and 1 already written.
// A false applyIds thus does not mean that the caller's slots are untouched. FacebookNativeId is
// present, yet it is never reached.
TEST(AdFilePlanTest, ElementStoppedMidwayKeepsTheSlotsItWrote) {
    std::vector<std::string> slots(20);
    auto plan = ads::AdFilePlan::planIds(
        firstIds(R"(<r><IDs MainMenu="A" OnSuccess="B" OnFailure="C" LoadingScene1="D"
                    onReward="E" onNative="F" AdmobInterstitialAdUnitID="i"
                    AdmobRewardedVideoAdUnitID="r" FacebookNativeId="n"/></r>)"),
        slots);
    EXPECT_FALSE(plan.applyIds);
    EXPECT_EQ(plan.missing, "AdmobBannerAdUnitID");
    EXPECT_EQ(slots[0], "i");
    EXPECT_EQ(slots[1], "r");
    EXPECT_EQ(slots[9], "") << "optional slots come after every required one";
    // Of the six placement attributes only four land in interstitialNames; onReward and onNative
    // are kept out of it. The first member of each pair is the placement number, which is not the
    // index: entry 3 belongs to placement 4.
    ASSERT_EQ(plan.interstitialNames.size(), 4u);
    EXPECT_EQ(plan.interstitialNames[3].first, 4);
    EXPECT_FALSE(plan.promoLinks.has_value());
}

// The promotion is planned apart from the identifiers. The second text has both link attributes
// and gets its promoLinks, although it has no placements and no identifiers at all.
TEST(AdFilePlanTest, PromotionNeedsBothAttributes) {
    std::vector<std::string> slots(20);
    auto onlyStores = ads::AdFilePlan::planIds(firstIds(R"(<r><IDs storeLink="a,b"/></r>)"), slots);
    EXPECT_FALSE(onlyStores.promoLinks.has_value());
    EXPECT_EQ(onlyStores.missing, "MainMenu");
    auto both =
        ads::AdFilePlan::planIds(firstIds(R"(<r><IDs storeLink="a,b" imgLinks="x,"/></r>)"), slots);
    ASSERT_TRUE(both.promoLinks.has_value());
    // The trailing comma of "x," makes a second, empty image, which keeps this list as long as the
    // two store links.
    EXPECT_EQ(both.promoLinks->second, (std::vector<std::string>{"x", ""}));
    EXPECT_TRUE(both.interstitialNames.empty());
}

// The comma goes in front of each entry but the first, since a trailing one would add an empty
// entry to the count. listOf(3, "s") gives "s0,s1,s2".
std::string listOf(int entries, const std::string& entry) {
    std::string text;
    for (int i = 0; i < entries; ++i) {
        text += (i == 0 ? "" : ",") + entry + std::to_string(i);
    }
    return text;
}

// Holds each required attribute, so a plan made from it applies fully unless an argument breaks a
// limit. The arguments are pasted in unescaped and must not contain quotes, ampersands or angle
// brackets.
std::string fullIds(const std::string& banner, const std::string& store, const std::string& images,
                    const std::string& mainMenu = "UNITYADS") {
    return "<r><IDs storeLink=\"" + store + "\" imgLinks=\"" + images + "\" MainMenu=\"" +
           mainMenu +
           "\" OnSuccess=\"\" OnFailure=\"\" LoadingScene1=\"\" onReward=\"\" onNative=\"\""
           " AdmobInterstitialAdUnitID=\"i\" AdmobRewardedVideoAdUnitID=\"r\""
           " AdmobBannerAdUnitID=\"" +
           banner +
           "\" AdmobNativeAdUnitID=\"n\" AdmobAppID=\"a\" ApplovinID=\"l\""
           " UnityadsAppID=\"u\"/></r>";
}

// The values sit exactly on the limits: the banner has eight characters and each list has three
// entries. The length limit counts for one entry and not for the whole list, as "UNITYADS,," is
// ten characters long and still passes.
TEST(AdFileLimitsTest, WithinTheLimitsNothingIsCut) {
    std::vector<std::string> slots(20);
    // The order is elements per file, entries per list, characters per value.
    const ads::AdFileLimits limits{16, 3, 8};
    auto plan = ads::AdFilePlan::planIds(
        firstIds(fullIds("12345678", "s0,s1,s2", "i0,i1,i2", "UNITYADS,,")), slots, limits);
    EXPECT_TRUE(plan.applyIds);
    EXPECT_TRUE(plan.ignored.empty());
    EXPECT_EQ(slots[2], "12345678");
    EXPECT_EQ(plan.interstitialNames[0].second, (std::vector<std::string>{"UNITYADS", "", ""}));
    EXPECT_EQ(plan.promoLinks->second, (std::vector<std::string>{"i0", "i1", "i2"}));
}

// The store list is cut from 100000 entries to 3 and the image list from 4 to 3, and
// "i1-too-long-for-it" has 18 characters where 8 are allowed. These two cuts and the emptied entry
// make the three notes in ignored. None of them stops the identifiers from applying.
TEST(AdFileLimitsTest, ListsKeepTheirFirstEntriesAndOversizedEntriesAreEmptied) {
    std::vector<std::string> slots(20);
    const ads::AdFileLimits limits{16, 3, 8};
    auto plan = ads::AdFilePlan::planIds(
        firstIds(fullIds("b", listOf(100000, "s"), "i0,i1-too-long-for-it,i2,i3")), slots, limits);
    ASSERT_TRUE(plan.promoLinks.has_value());
    EXPECT_EQ(plan.promoLinks->first, (std::vector<std::string>{"s0", "s1", "s2"}));
    EXPECT_EQ(plan.promoLinks->second, (std::vector<std::string>{"i0", "", "i2"}))
        << "an emptied entry keeps the lists paired by position";
    EXPECT_TRUE(plan.applyIds);
    EXPECT_EQ(plan.ignored.size(), 3u);
}

// An overlong identifier is not shortened, since a cut identifier would be a different one. It is
// treated as absent, so planning stops at the banner and slot 2 stays empty, and ignored records
// the one value that was turned down.
TEST(AdFileLimitsTest, AnOversizedIdentifierCountsAsMissing) {
    std::vector<std::string> slots(20);
    auto plan =
        ads::AdFilePlan::planIds(firstIds(fullIds(std::string(3000, 'x'), "s", "i")), slots);
    EXPECT_FALSE(plan.applyIds);
    EXPECT_EQ(plan.missing, "AdmobBannerAdUnitID");
    EXPECT_EQ(slots[2], "");
    EXPECT_EQ(plan.ignored.size(), 1u);
    EXPECT_EQ(plan.interstitialNames.size(), 4u) << "the placements before it still apply";
}

// The count in elements is the number of plans expected, and applied is how many of those have
// applyIds set.
struct FileCase {
    const char* text;
    int elements;  // -1: not XML
    int applied;
};

class PlanFileTest : public ::testing::TestWithParam<FileCase> {};

// Only direct children of the root with the exact name count. In the second case the lower-case
// element is passed over, which leaves one plan, and in the third the IDs element sits one level
// too deep, which leaves none. A file without such elements is valid and gives an empty vector,
// while empty text is an error.
TEST_P(PlanFileTest, OnePlanPerIdsElement) {
    auto result = ads::AdFilePlan::planFile(GetParam().text);
    if (GetParam().elements < 0) {
        EXPECT_TRUE(std::holds_alternative<std::string>(result)) << GetParam().text;
        return;
    }
    // The test has to stop here on a mismatch, because std::get on the other alternative would
    // throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<ads::IdsPlan>>(result)) << GetParam().text;
    const auto& plans = std::get<std::vector<ads::IdsPlan>>(result);
    EXPECT_EQ(static_cast<int>(plans.size()), GetParam().elements);
    int applied = 0;
    for (const auto& plan : plans) {
        applied += plan.applyIds ? 1 : 0;
    }
    EXPECT_EQ(applied, GetParam().applied);
}

// Has the attributes a complete plan needs, each with an empty value, and none of the optional
// ones.
constexpr const char* kFullIds =
    R"(<IDs MainMenu="" OnSuccess="" OnFailure="" LoadingScene1="" onReward="" onNative=""
        AdmobInterstitialAdUnitID="" AdmobRewardedVideoAdUnitID="" AdmobBannerAdUnitID=""
        AdmobNativeAdUnitID="" AdmobAppID="" ApplovinID="" UnityadsAppID=""/>)";

INSTANTIATE_TEST_SUITE_P(Cases, PlanFileTest,
                         ::testing::Values(FileCase{"<x/>", 0, 0},
                                           FileCase{"<x><IDs/><ids/></x>", 1, 0},
                                           FileCase{"<Ads><Other><IDs/></Other></Ads>", 0, 0},
                                           FileCase{"not xml", -1, 0}, FileCase{"", -1, 0}));

// Presence decides, not content. The bare element in the middle fails alone and does not keep the
// third one from applying. An empty placement becomes a list with one empty name, as splitting
// empty text does.
TEST(PlanFileTest, EmptyAttributesStillCountAsPresent) {
    std::string text = std::string("<Ads>") + kFullIds + "<IDs/>" + kFullIds + "</Ads>";
    auto result = ads::AdFilePlan::planFile(text);
    const auto& plans = std::get<std::vector<ads::IdsPlan>>(result);
    ASSERT_EQ(plans.size(), 3u);
    EXPECT_TRUE(plans[0].applyIds);
    EXPECT_FALSE(plans[1].applyIds);
    EXPECT_TRUE(plans[2].applyIds);
    EXPECT_EQ(plans[0].interstitialNames[0].second, (std::vector<std::string>{""}));
}

// Of 40 complete elements the default limits let 16 through, and an explicit limit of 3 lets three
// through. The surplus is dropped without turning the file into an error.
TEST(AdFileLimitsTest, ElementsBeyondTheLimitAreNotPlanned) {
    std::string text = "<Ads>";
    for (int n = 0; n < 40; ++n) {
        text += kFullIds;
    }
    text += "</Ads>";
    auto result = ads::AdFilePlan::planFile(text);
    EXPECT_EQ(std::get<std::vector<ads::IdsPlan>>(result).size(), 16u);
    auto three = ads::AdFilePlan::planFile(text, {3, 32, 2048});
    EXPECT_EQ(std::get<std::vector<ads::IdsPlan>>(three).size(), 3u);
}

// The elements kept are the first ones in document order, numbers 0 to 15, while idsInFile still
// counts all 40, so a caller can tell that 24 were left out. The Other elements in between use up
// none of the limit.
TEST(AdFileLimitsTest, ReadingPicksTheFirstElementsAndCountsThemAll) {
    std::string text = "<Ads>";
    for (int n = 0; n < 40; ++n) {
        text += "<IDs n=\"" + std::to_string(n) + "\"/><Other/>";
    }
    text += "</Ads>";
    auto read = ads::AdFilePlan::read(text, {16, 32, 2048});
    const auto& file = std::get<ads::AdFile>(read);
    EXPECT_EQ(file.idsInFile, 40u);
    ASSERT_EQ(file.ids.size(), 16u);
    EXPECT_EQ(file.ids.front().attribute("n"), "0");
    EXPECT_EQ(file.ids.back().attribute("n"), "15");
    EXPECT_EQ(file.root.name(), "Ads");
    // The root is never closed, so the text is not well-formed and the answer is the string
    // alternative.
    EXPECT_TRUE(std::holds_alternative<std::string>(ads::AdFilePlan::read("<Ads>", {})));
}

struct NameCase {
    const char* link;
    const char* name;  // nullptr: a derived promo-... name
};

class PromoFileNameTest : public ::testing::TestWithParam<NameCase> {};

// The last part of the link is kept only if it can serve as a plain file name. An empty part, a
// dot name, a blank, a line break, a query or a backslash leads to a derived name instead. The
// extension does not matter, since LevelData.dat is kept.
TEST_P(PromoFileNameTest, SafeLastPartOrDerivedName) {
    std::string name = ads::promoImageFileName(GetParam().link);
    EXPECT_TRUE(ads::isSafeCacheName(name)) << name;
    if (GetParam().name != nullptr) {
        EXPECT_EQ(name, GetParam().name);
    } else {
        EXPECT_TRUE(name.starts_with("promo-") && name.ends_with(".png")) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PromoFileNameTest,
    ::testing::Values(NameCase{"https://cdn.example/img/jungle.jpg", "jungle.jpg"},
                      NameCase{"beach_run-2.png", "beach_run-2.png"},
                      NameCase{"https://cdn.example/LevelData.dat", "LevelData.dat"},
                      NameCase{"https://cdn.example/img/", nullptr},
                      NameCase{"https://cdn.example/..", nullptr},
                      NameCase{"https://cdn.example/.", nullptr},
                      NameCase{"https://cdn.example/a\nb.png", nullptr},
                      NameCase{"https://cdn.example/a b.png", nullptr},
                      NameCase{"https://cdn.example/img.png?v=2", nullptr},
                      NameCase{"C:\\x\\evil.png", nullptr}));

// Both links have an empty last part and the same folder, so the derived name has to depend on
// more than that. Equal names would make two promotions share one image file.
TEST(PromoFileNameTest, DerivedNamesDifferPerLink) {
    EXPECT_NE(ads::promoImageFileName("https://a.example/x/"),
              ads::promoImageFileName("https://b.example/x/"));
}

// The shipped sample ad file, which the embedded default ad server serves.
TEST(ShippedAdFileTest, AppliesCompletelyWithTwoPromotedGames) {
    auto file = std::filesystem::path(APEX_SOURCE_DATA_DIR) / "ads/AdsXML/com.apexhunt.game.xml";
    auto text = engine::Files::readText(file);
    ASSERT_TRUE(text.has_value()) << file;
    auto result = ads::AdFilePlan::planFile(*text);
    ASSERT_TRUE(std::holds_alternative<std::vector<ads::IdsPlan>>(result));
    const auto& plans = std::get<std::vector<ads::IdsPlan>>(result);
    // Must hold before the first plan is indexed below.
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_TRUE(plans[0].applyIds) << plans[0].missing;
    ASSERT_TRUE(plans[0].promoLinks.has_value());
    EXPECT_EQ(plans[0].promoLinks->first.size(), 2u);
    EXPECT_EQ(plans[0].promoLinks->second.size(), 2u);
    for (const auto& store : plans[0].promoLinks->first) {
        EXPECT_TRUE(ads::isOpenableStoreLink(store)) << store;
    }
    // A misspelt network raises no error, because the lookup quietly turns it into the fallback.
    // Converting each name to its enum member and back exposes this: a wrong name comes back as
    // FACEBOOKINTERSTITIAL and no longer equals the text.
    for (const auto& [placement, names] : plans[0].interstitialNames) {
        for (const auto& name : names) {
            EXPECT_EQ(ads::memberName(ads::interstitialList({name})[0]), name)
                << "placement " << placement << " names an unknown network";
        }
    }
}

}  // namespace
