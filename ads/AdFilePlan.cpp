#include "ads/AdFilePlan.hpp"

#include <array>

#include "ads/NetworkLists.hpp"
#include "platform/xml/Document.hpp"

namespace ads {
namespace {

struct SlotAttribute {
    std::size_t slot;
    const char* attribute;
};

constexpr std::array<std::pair<int, const char*>, 4> kInterstitialAttributes{{
    {0, "MainMenu"},
    {1, "OnSuccess"},
    {2, "OnFailure"},
    {4, "LoadingScene1"},
}};

// In the order the reader writes them.
constexpr std::array<SlotAttribute, 7> kRequiredIds{{
    {0, "AdmobInterstitialAdUnitID"},
    {1, "AdmobRewardedVideoAdUnitID"},
    {2, "AdmobBannerAdUnitID"},
    {3, "AdmobNativeAdUnitID"},
    {15, "AdmobAppID"},
    {4, "ApplovinID"},
    {5, "UnityadsAppID"},
}};

constexpr std::array<SlotAttribute, 4> kOptionalIds{{
    {7, "FacebookInterstitialUnitId"},
    {8, "FacebookRewardedUnitId"},
    {9, "FacebookNativeId"},
    {10, "FacebookBannerId"},
}};

}  // namespace

std::variant<xml::Element, std::string> AdFilePlan::parse(std::string_view text) {
    auto parsed = xml::Document::parse(text);
    if (auto* error = std::get_if<xml::Document::Error>(&parsed)) {
        return error->message;
    }
    return std::get<xml::Element>(parsed);
}

std::variant<std::vector<IdsPlan>, std::string> AdFilePlan::planFile(std::string_view text) {
    auto parsed = parse(text);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        return *message;
    }
    std::vector<std::string> slots(kIdSlots);
    std::vector<IdsPlan> plans;
    for (const xml::Element& ids : std::get<xml::Element>(parsed).children("IDs")) {
        plans.push_back(planIds(ids, slots));
    }
    return plans;
}

IdsPlan AdFilePlan::planIds(const xml::Element& ids, std::vector<std::string>& slots) {
    if (slots.size() < kIdSlots) {
        slots.resize(kIdSlots);
    }
    IdsPlan plan;
    auto store = ids.attribute("storeLink");
    auto images = ids.attribute("imgLinks");
    if (store && images) {
        plan.promoLinks.emplace(splitNames(*store), splitNames(*images));
    }
    auto require = [&](const char* name) -> std::optional<std::string> {
        auto value = ids.attribute(name);
        if (!value) {
            plan.missing = name;
        }
        return value;
    };
    for (const auto& [placement, name] : kInterstitialAttributes) {
        auto value = require(name);
        if (!value) {
            return plan;
        }
        plan.interstitialNames.emplace_back(placement, splitNames(*value));
    }
    if (auto value = require("onReward")) {
        plan.rewardedNames = splitNames(*value);
    } else {
        return plan;
    }
    if (auto value = require("onNative")) {
        plan.nativeNames = splitNames(*value);
    } else {
        return plan;
    }
    for (const auto& [slot, name] : kRequiredIds) {
        auto value = require(name);
        if (!value) {
            return plan;
        }
        slots[slot] = *value;
    }
    for (const auto& [slot, name] : kOptionalIds) {
        if (auto value = ids.attribute(name)) {
            slots[slot] = *value;
        }
    }
    plan.applyIds = true;
    return plan;
}

}  // namespace ads
