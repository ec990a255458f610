#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/xml/Element.hpp"

namespace ads {

// How much of an ad file the game takes: the server is not ours, and a file of any size must
// neither freeze the game nor fill its memory. What lies beyond a limit is ignored.
struct AdFileLimits {
    std::size_t maxIdsElements = 16;       // "IDs" elements applied, from the first on
    std::size_t maxListEntries = 32;       // entries of a network list or a promotion list
    std::size_t maxAttributeBytes = 2048;  // an identifier, or one entry of a list
};

// What one "IDs" element of the ad file asks for, worked out without touching the game, so that
// it can be tested and fuzzed on its own. The reader carries it out in the same order.
struct IdsPlan {
    // "storeLink" and "imgLinks", split at commas; absent when either attribute is missing.
    std::optional<std::pair<std::vector<std::string>, std::vector<std::string>>> promoLinks;
    // Placement number and names, for "MainMenu" (0), "OnSuccess" (1), "OnFailure" (2) and
    // "LoadingScene1" (4), as far as they go before the first missing required attribute.
    std::vector<std::pair<int, std::vector<std::string>>> interstitialNames;
    std::optional<std::vector<std::string>> rewardedNames;  // "onReward", placement 3
    std::optional<std::vector<std::string>> nativeNames;    // "onNative", placement 3
    // True when every required attribute is there, so the identifier vector is applied.
    bool applyIds = false;
    // The first required attribute that is missing (or over the size limit); empty when none is.
    std::string missing;
    // What the limits cut from this element, one note each ("storeLink: entries beyond 32").
    std::vector<std::string> ignored;
};

// A parsed ad file with the "IDs" elements the game applies picked out.
struct AdFile {
    xml::Element root;
    std::vector<xml::Element> ids;  // the first ones in document order, as far as the limit goes
    std::size_t idsInFile = 0;      // how many the file holds
};

class AdFilePlan {
public:
    static constexpr std::size_t kIdSlots = 20;

    // The parsed ad file's root, or the parser's message.
    static std::variant<xml::Element, std::string> parse(std::string_view text);
    // The parsed file with its "IDs" elements picked out, or the parser's message. A file of
    // thousands of elements takes milliseconds here, so the reader does this off the frame.
    static std::variant<AdFile, std::string> read(std::string_view text,
                                                  const AdFileLimits& limits = {});

    // Plans one "IDs" element. `slots` is the reader's identifier vector, reused from element to
    // element: slots are written in the reader's order as far as the element goes, so an element
    // that stops early leaves what it wrote, and an absent optional Facebook attribute leaves its
    // slot as an earlier element set it.
    // An identifier over the size limit counts as absent; a list keeps its first entries up to
    // the entry limit, and an entry over the size limit is emptied, so that the store and image
    // lists stay paired by position.
    static IdsPlan planIds(const xml::Element& ids, std::vector<std::string>& slots,
                           const AdFileLimits& limits = {});

    // The whole text at once, as the reader works through it with a sequencer present: the plan
    // of each "IDs" element in document order, as far as the element limit goes, or the parser's
    // message. Pure, for the fuzzer.
    static std::variant<std::vector<IdsPlan>, std::string> planFile(
        std::string_view text, const AdFileLimits& limits = {});
};

}  // namespace ads
