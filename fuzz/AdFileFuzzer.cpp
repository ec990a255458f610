// Feeds arbitrary text to the ad-file processing: parse, plan every "IDs" element in the reader's
// order with one shared identifier vector, and turn the placement names into network lists. Any
// text must leave the plans consistent with the attributes they came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ads/AdFilePlan.hpp"
#include "ads/NetworkLists.hpp"

namespace {

// Aborts so that the fuzzer records the input as a crash. Unlike assert, it also works in builds
// that define NDEBUG.
void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Puts a comma between neighbours only, so empty names survive: "a", "" and "b" give "a,,b". An
// empty list and a list of one empty name both give an empty text.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : ",") + names[i];
    }
    return text;
}

// Splitting at commas loses nothing: the pieces joined again give the attribute back.
void requireSplitOf(const xml::Element& ids, const char* attribute,
                    const std::vector<std::string>& names) {
    // An absent attribute fails here too: names may only be planned from an attribute the element
    // has.
    auto text = ids.attribute(attribute);
    require(text.has_value() && joined(names) == *text);
}

// Checks a list of enum values made from names: one value per name, each from 0 to last. A name
// the mapping does not know must therefore still produce an entry in range.
template <class E>
void requireListInRange(const std::vector<E>& list, std::size_t names, int last) {
    require(list.size() == names);
    for (E value : list) {
        require(static_cast<int>(value) >= 0 && static_cast<int>(value) <= last);
    }
}

// Checks that a plan was filled in a fixed order: the four interstitial placements, then rewarded,
// then native. A later part may be present only if the parts before it are complete.
void checkPlan(const xml::Element& ids, const ads::IdsPlan& plan) {
    constexpr const char* kInterstitial[] = {"MainMenu", "OnSuccess", "OnFailure", "LoadingScene1"};
    require(plan.interstitialNames.size() <= std::size(kInterstitial));
    // Entries are matched to attributes by position, so the plan must stop at the first absent
    // one. If "OnFailure" is absent, at most two entries can pass, because a third would be
    // compared with it.
    for (std::size_t i = 0; i < plan.interstitialNames.size(); ++i) {
        const auto& names = plan.interstitialNames[i].second;
        requireSplitOf(ids, kInterstitial[i], names);
        requireListInRange(ads::interstitialList(names), names.size(), 5);
    }
    if (plan.rewardedNames) {
        require(plan.interstitialNames.size() == std::size(kInterstitial));
        requireSplitOf(ids, "onReward", *plan.rewardedNames);
        requireListInRange(ads::rewardedList(*plan.rewardedNames), plan.rewardedNames->size(), 5);
    }
    if (plan.nativeNames) {
        require(plan.rewardedNames.has_value());
        requireSplitOf(ids, "onNative", *plan.nativeNames);
        requireListInRange(ads::nativeList(*plan.nativeNames), plan.nativeNames->size(), 1);
    }
    // The links have no place in that order; when present, both of their attributes must exist.
    if (plan.promoLinks) {
        requireSplitOf(ids, "storeLink", plan.promoLinks->first);
        requireSplitOf(ids, "imgLinks", plan.promoLinks->second);
    }
    // The identifiers are applied exactly when no attribute is reported missing, which in turn
    // needs the plan to have got as far as the native names. A reported name must really be absent
    // from the element.
    require(plan.applyIds == plan.missing.empty());
    require(!plan.applyIds || plan.nativeNames.has_value());
    require(plan.missing.empty() || !ids.attribute(plan.missing).has_value());
}

// Both limits are inclusive, and a name's length is counted in bytes.
void requireWithin(const std::vector<std::string>& names, const ads::AdFileLimits& limits) {
    require(names.size() <= limits.maxListEntries);
    for (const std::string& name : names) {
        require(name.size() <= limits.maxAttributeBytes);
    }
}

void checkLimits(const ads::IdsPlan& plan, const std::vector<std::string>& slots) {
    const ads::AdFileLimits limits;
    for (const auto& [placement, names] : plan.interstitialNames) {
        requireWithin(names, limits);
    }
    // Pointers let the two optional lists share one loop without being copied; null stands for an
    // absent list.
    for (const auto* names : {plan.rewardedNames ? &*plan.rewardedNames : nullptr,
                              plan.nativeNames ? &*plan.nativeNames : nullptr}) {
        if (names != nullptr) {
            requireWithin(*names, limits);
        }
    }
    if (plan.promoLinks) {
        requireWithin(plan.promoLinks->first, limits);
        requireWithin(plan.promoLinks->second, limits);
    }
    for (const std::string& slot : slots) {
        require(slot.size() <= limits.maxAttributeBytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = ads::AdFilePlan::parse(text);
    // A rejected text is a valid outcome, but it must come with a message.
    if (auto* message = std::get_if<std::string>(&parsed)) {
        require(!message->empty());
        return 0;
    }
    const auto& root = std::get<xml::Element>(parsed);
    // Without limits the plans must give the attributes back exactly; with the game's limits
    // nothing planned may exceed them.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // One vector for each set of limits, as planIds carries identifiers from one element to the
    // next and the two runs must not mix.
    std::vector<std::string> slots;
    std::vector<std::string> limitedSlots;
    for (const xml::Element& ids : root.children("IDs")) {
        checkPlan(ids, ads::AdFilePlan::planIds(ids, slots, {kNone, kNone, kNone}));
        // Holds from the first element on, although the vector starts out empty.
        require(slots.size() == ads::AdFilePlan::kIdSlots);
        // The vector is passed by reference and planIds finishes before the check's body runs, so
        // the check sees the identifiers this call has just stored.
        checkLimits(ads::AdFilePlan::planIds(ids, limitedSlots), limitedSlots);
    }
    return 0;
}
