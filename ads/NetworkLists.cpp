/*
 * Converts comma-separated network names into enum lists. splitNames cuts the text, and the three
 * list functions share one template that compares each name with the memberName of the candidate
 * values, so the spelling of a network is kept in one place. Order and length carry over from the
 * names to the list.
 */
#include "ads/NetworkLists.hpp"

namespace ads {
namespace {

template <class E>
std::vector<E> buildList(const std::vector<std::string>& names, int lastCandidate) {
    // Each slot starts at value 0 and keeps it when no candidate up to lastCandidate matches, so
    // an unknown name holds its place instead of shortening the list. Matching is exact:
    // "unityads" in small letters stays at 0.
    std::vector<E> list(names.size(), static_cast<E>(0));
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (int v = 0; v <= lastCandidate; ++v) {
            if (names[i] == memberName(static_cast<E>(v))) {
                list[i] = static_cast<E>(v);
            }
        }
    }
    return list;
}

}  // namespace

// "A,,B" gives A, an empty name and B, and empty text gives one empty name. With maxEntries 2,
// "A,B,C" stops after A and B and drops the rest without an error.
std::vector<std::string> splitNames(std::string_view text, std::size_t maxEntries) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (names.size() < maxEntries) {
        std::size_t comma = text.find(',', start);
        // When no comma is left, npos minus start is still a huge unsigned count, which substr
        // cuts to the end of the text.
        names.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return names;
        }
        start = comma + 1;
    }
    return names;
}

std::string memberName(MyInterstitialAdsMediation value) {
    switch (value) {
        case MyInterstitialAdsMediation::EMPTY:
            return "EMPTY";
        case MyInterstitialAdsMediation::FACEBOOKINTERSTITIAL:
            return "FACEBOOKINTERSTITIAL";
        case MyInterstitialAdsMediation::UNITYADS:
            return "UNITYADS";
        case MyInterstitialAdsMediation::ADMOBINTERSTITIAL:
            return "ADMOBINTERSTITIAL";
        case MyInterstitialAdsMediation::APPLOVININTERSTITIAL:
            return "APPLOVININTERSTITIAL";
        case MyInterstitialAdsMediation::CHARTBOOST:
            return "CHARTBOOST";
        case MyInterstitialAdsMediation::VUNGLEINTERSTITIAL:
            return "VUNGLEINTERSTITIAL";
    }
    // Reached by a value that has no case above; its number as text still gives the caller
    // something to compare or print.
    return std::to_string(static_cast<int>(value));
}

std::string memberName(MyRewardedVideoAdsMediation value) {
    switch (value) {
        case MyRewardedVideoAdsMediation::EMPTY:
            return "EMPTY";
        case MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO:
            return "UNITYADSREWARDEDVIDEO";
        case MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO:
            return "ADMOBREWARDEDVIDEO";
        case MyRewardedVideoAdsMediation::FACEBOOKREWARDED:
            return "FACEBOOKREWARDED";
        case MyRewardedVideoAdsMediation::VUNGLEREWARDED:
            return "VUNGLEREWARDED";
    }
    return std::to_string(static_cast<int>(value));
}

std::string memberName(MyNativeAdsMediation value) {
    switch (value) {
        case MyNativeAdsMediation::EMPTY:
            return "EMPTY";
        case MyNativeAdsMediation::FacebookNative:
            return "FacebookNative";
        case MyNativeAdsMediation::AdmobNative:
            return "AdmobNative";
    }
    return std::to_string(static_cast<int>(value));
}

std::vector<MyInterstitialAdsMediation> interstitialList(const std::vector<std::string>& names) {
    return buildList<MyInterstitialAdsMediation>(names, 5);
}

std::vector<MyRewardedVideoAdsMediation> rewardedList(const std::vector<std::string>& names) {
    return buildList<MyRewardedVideoAdsMediation>(names, 5);
}

std::vector<MyNativeAdsMediation> nativeList(const std::vector<std::string>& names) {
    return buildList<MyNativeAdsMediation>(names, 1);
}

}  // namespace ads
