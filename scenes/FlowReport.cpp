/*
 * Turns the outcome of an autoplayed run into JSON text and reads the level range a run is asked
 * to play. toJson works from a level result alone; progressJson, adsJson, progressSaved and
 * failedSaves read live state, from the engine's services and from the static instances of the
 * progress store and the ad sequencer. Those instances, the ad clients and, in failedSaves, the
 * wallet may be absent, and then count as empty, zero or not saved.
 */
#include "scenes/FlowReport.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

#include "ads/AdsSequence.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/wallet/Wallet.hpp"
#include "progress/LevelManger.hpp"
#include "progress/PrefKeys.hpp"

namespace scenes {
namespace {

// Accepts text only if the whole of it is one int: "12" gives 12, while "", "12x", "+3" and a
// number too large for int give nothing. A minus sign is parsed, so the caller has to check the
// range.
std::optional<int> parseLevel(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string toJson(const FlowLevelResult& result) {
    // The same keys, in the same order, as a single level's autoplay report.
    nlohmann::ordered_json line = {{"level", result.level},
                                   {"outcome", result.outcome},
                                   {"kills", result.kills},
                                   {"coinsBefore", result.coinsBefore},
                                   {"coinsAfter", result.coinsAfter},
                                   {"frames", result.frames},
                                   {"gameSeconds", result.gameSeconds},
                                   {"saved", result.saved}};
    return line.dump();
}

nlohmann::json adsJson(engine::Engine& engine, int promoShown) {
    // Starts as an object so that a run without interstitials prints {} and not null.
    nlohmann::json interstitials = nlohmann::json::object();
    if (const ads::AdsSequence* sequence = ads::AdsSequence::instance.get()) {
        for (const auto& [placement, shown] : sequence->interstitialsShown) {
            interstitials[std::to_string(placement)] = shown;
        }
    }
    std::uint64_t videos = 0;
    std::uint64_t banners = 0;
    if (auto* clients = engine.services().find<adclients::AdClients>()) {
        videos = clients->screen().presented(adclients::AdKind::RewardedVideo);
        banners = clients->screen().bannersShown();
    }
    return {{"interstitialsShown", std::move(interstitials)},
            {"rewardedShown", videos},
            {"bannersShown", banners},
            {"promoShown", promoShown}};
}

std::string progressJson(engine::Engine& engine, int promoShown) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    if (const progress::LevelManger* store = progress::LevelManger::ins.get()) {
        // The two lists are read side by side, so the shorter one sets the count; index 0 is level
        // 1.
        std::size_t count = std::min(store->Levels.size(), store->Stars.size());
        for (std::size_t i = 0; i < count; ++i) {
            levels.push_back({{"level", i + 1},
                              {"unlocked", static_cast<bool>(store->Levels[i])},
                              {"stars", store->Stars[i]}});
        }
    }
    // A plain nlohmann::json sorts its keys, also in the level entries converted into it: the line
    // reads ads, coins, levels, and each entry level, stars, unlocked.
    nlohmann::json line = {{"coins", engine.services().get<wallet::Wallet>().getCoins(keys::Coins)},
                           {"levels", std::move(levels)},
                           {"ads", adsJson(engine, promoShown)}};
    return line.dump();
}

bool progressSaved() {
    const progress::LevelManger* store = progress::LevelManger::ins.get();
    return store != nullptr && store->savedToDisk();
}

int failedSaves(engine::Engine& engine) {
    int failed = engine.prefs().failedWrites();
    if (const auto* wallet = engine.services().find<wallet::Wallet>()) {
        failed += wallet->failedWrites();
    }
    if (const progress::LevelManger* store = progress::LevelManger::ins.get()) {
        failed += store->failedSaves();
    }
    return failed;
}

// Splits at the first dash: "3-7" gives 3 and 7, and "5" has no dash, so it serves as both ends.
// "3-", "2-4-6", "7-3" and "0-2" give nothing.
std::optional<std::pair<int, int>> parseLevelRange(std::string_view text, int maxLevel) {
    std::size_t dash = text.find('-');
    std::optional<int> first = parseLevel(text.substr(0, dash));
    std::optional<int> last =
        dash == std::string_view::npos ? first : parseLevel(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *first > *last || *last > maxLevel) {
        return std::nullopt;
    }
    return std::pair{*first, *last};
}

}  // namespace scenes
