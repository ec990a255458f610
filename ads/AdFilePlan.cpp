/*
 * Turns the text of an ad file into plans for its IDs elements, cutting what exceeds the limits
 * and touching no game state. read parses the text and picks out the elements; planFile passes
 * them to planIds in document order with one shared slot vector. planIds works through promotion
 * lists, placement lists, required identifiers and optional identifiers, and returns at the first
 * required attribute that is absent. A parse failure travels up as the parser's message, in the
 * string side of the variant.
 */
#include "ads/AdFilePlan.hpp"

#include <array>

#include "ads/NetworkLists.hpp"
#include "platform/xml/Document.hpp"

namespace ads {
namespace {

constexpr const char* kIdsElement = "IDs";

struct SlotAttribute {
    std::size_t slot;
    const char* attribute;
};

// Placement 3 is left out because its names come from onReward and onNative, which planIds reads
// after these.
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

// The names of a list attribute within the limits, with a note of what they cut.
std::vector<std::string> limitedList(const char* name, std::string_view text,
                                     const AdFileLimits& limits, IdsPlan& plan) {
    std::vector<std::string> names = splitNames(text, limits.maxListEntries);
    // An empty result is tested first because size() - 1 would wrap around. With a limit of 2,
    // "a,b,c" keeps "a" and "b": one comma plus two characters makes 3, less than the text's 5, so
    // a cut is noted.
    std::size_t kept = names.empty() ? 0 : names.size() - 1;  // the commas between them
    bool oversized = false;
    for (std::string& entry : names) {
        // The size is added before the entry may be cleared; otherwise an oversized entry would
        // also be reported as one beyond the entry limit.
        kept += entry.size();
        if (entry.size() > limits.maxAttributeBytes) {
            entry.clear();
            oversized = true;
        }
    }
    if (oversized) {
        plan.ignored.push_back(std::string(name) + ": entries over " +
                               std::to_string(limits.maxAttributeBytes) + " bytes");
    }
    if (kept < text.size()) {
        plan.ignored.push_back(std::string(name) + ": entries beyond the first " +
                               std::to_string(limits.maxListEntries));
    }
    return names;
}

}  // namespace

std::variant<xml::Element, std::string> AdFilePlan::parse(std::string_view text) {
    auto parsed = xml::Document::parse(text);
    if (auto* error = std::get_if<xml::Document::Error>(&parsed)) {
        return error->message;
    }
    return std::get<xml::Element>(parsed);
}

std::variant<AdFile, std::string> AdFilePlan::read(std::string_view text,
                                                   const AdFileLimits& limits) {
    auto parsed = parse(text);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        return *message;
    }
    AdFile file{std::get<xml::Element>(parsed), {}, 0};
    file.ids = file.root.children(kIdsElement, limits.maxIdsElements);
    // Counts past the limit too, so comparing it with ids.size() tells how many elements were left
    // out.
    file.idsInFile = file.root.countChildren(kIdsElement);
    return file;
}

std::variant<std::vector<IdsPlan>, std::string> AdFilePlan::planFile(std::string_view text,
                                                                     const AdFileLimits& limits) {
    auto read = AdFilePlan::read(text, limits);
    if (auto* message = std::get_if<std::string>(&read)) {
        return *message;
    }
    // One vector serves all elements: if the first sets FacebookNativeId and the second lacks it,
    // slot 9 still holds the first one's value afterwards.
    std::vector<std::string> slots(kIdSlots);
    std::vector<IdsPlan> plans;
    for (const xml::Element& ids : std::get<AdFile>(read).ids) {
        plans.push_back(planIds(ids, slots, limits));
    }
    return plans;
}

IdsPlan AdFilePlan::planIds(const xml::Element& ids, std::vector<std::string>& slots,
                            const AdFileLimits& limits) {
    // Grows a short vector so that the slot numbers below are in range; values already there stay.
    if (slots.size() < kIdSlots) {
        slots.resize(kIdSlots);
    }
    IdsPlan plan;
    // An identifier over the size limit is no identifier: it counts as absent.
    auto identifier = [&](const char* name) -> std::optional<std::string> {
        auto value = ids.attribute(name);
        if (value && value->size() > limits.maxAttributeBytes) {
            plan.ignored.push_back(std::string(name) + ": over " +
                                   std::to_string(limits.maxAttributeBytes) + " bytes");
            return std::nullopt;
        }
        return value;
    };
    auto list = [&](const char* name) -> std::optional<std::vector<std::string>> {
        auto value = ids.attribute(name);
        if (!value) {
            return std::nullopt;
        }
        return limitedList(name, *value, limits, plan);
    };
    // Both lists are read before the test, so cuts are noted even when the other attribute is
    // missing and no promotion is planned.
    auto store = list("storeLink");
    auto images = list("imgLinks");
    if (store && images) {
        plan.promoLinks.emplace(std::move(*store), std::move(*images));
    }
    // Callers return as soon as this yields nothing, which is what keeps plan.missing at the first
    // absent attribute.
    auto requireList = [&](const char* name) {
        auto value = list(name);
        if (!value) {
            plan.missing = name;
        }
        return value;
    };
    for (const auto& [placement, name] : kInterstitialAttributes) {
        auto names = requireList(name);
        if (!names) {
            return plan;
        }
        plan.interstitialNames.emplace_back(placement, std::move(*names));
    }
    plan.rewardedNames = requireList("onReward");
    if (!plan.rewardedNames) {
        return plan;
    }
    plan.nativeNames = requireList("onNative");
    if (!plan.nativeNames) {
        return plan;
    }
    // Slots are written as the loop goes. If ApplovinID is missing, slots 0 to 3 and 15 already
    // hold this element's values, 4 and 5 keep the earlier ones, and applyIds stays false.
    for (const auto& [slot, name] : kRequiredIds) {
        auto value = identifier(name);
        if (!value) {
            plan.missing = name;
            return plan;
        }
        slots[slot] = std::move(*value);
    }
    for (const auto& [slot, name] : kOptionalIds) {
        // An oversized optional identifier is noted in plan.ignored and its slot keeps the earlier
        // value; the plan still goes through.
        if (auto value = identifier(name)) {
            slots[slot] = std::move(*value);
        }
    }
    plan.applyIds = true;
    return plan;
}

}  // namespace ads
