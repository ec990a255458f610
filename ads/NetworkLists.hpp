#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsEnums.hpp"

namespace ads {

// Pure rules for the placement lists of the ad file; no engine needed.

// Splits at every comma and nothing else: no spaces trimmed, empty pieces kept ("" gives one
// empty name, "a,,b," gives "a", "", "b", ""). Stops after `maxEntries` pieces, leaving the rest
// of the text unsplit.
std::vector<std::string> splitNames(std::string_view text,
                                    std::size_t maxEntries = std::string_view::npos);

// A value's member name; a value without a member reads as its number ("4").
std::string memberName(MyInterstitialAdsMediation value);
std::string memberName(MyRewardedVideoAdsMediation value);
std::string memberName(MyNativeAdsMediation value);

// One entry per name: the value whose member name matches exactly (case included), tried from 0
// upwards (interstitial and rewarded 0..5, native 0..1); a name that matches nothing gives 0.
std::vector<MyInterstitialAdsMediation> interstitialList(const std::vector<std::string>& names);
std::vector<MyRewardedVideoAdsMediation> rewardedList(const std::vector<std::string>& names);
std::vector<MyNativeAdsMediation> nativeList(const std::vector<std::string>& names);

}  // namespace ads
