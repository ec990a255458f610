#include "ads/Reader.hpp"

#include <stdexcept>
#include <string_view>
#include <variant>

#include "ads/AdFilePlan.hpp"
#include "ads/AdsSequence.hpp"
#include "ads/DownloadSettings.hpp"
#include "ads/Promo_Image.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/net/Download.hpp"
#include "platform/net/Reachability.hpp"

namespace ads {
namespace {
constexpr const char* kIdsElement = "IDs";

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

// Image links without a scheme live beside the ad file on its server (the shipped file uses
// them, so that it works from any folder).
std::vector<std::string> Reader::withBase(std::vector<std::string> links) const {
    const std::string base = serverBase(engine().settings());
    // An ad file from the web may name web images only: a file:// link in it would have the game
    // read whatever local file it names into the promotion cache. Such a link is emptied, and an
    // empty link downloads nothing.
    const bool servedFromWeb = !startsWith(base, "file://");
    for (std::string& link : links) {
        if (link.empty()) {
            continue;
        }
        if (link.find("://") == std::string::npos) {
            link = base + link;
        } else if (servedFromWeb && !startsWith(link, "http://") && !startsWith(link, "https://")) {
            engine().log().error("ad file: promotion image link refused: " + link);
            link.clear();
        }
    }
    return links;
}

Reader::Reader() = default;
Reader::~Reader() = default;

void Reader::onStart() {
    seturl();
}

std::string Reader::serverBase(const engine::Settings& settings) {
    std::string base = settings.getString("ads.server");
    if (base.empty()) {
        std::filesystem::path assets = settings.getString("assets.dir", "data");
        base = "file://" + std::filesystem::absolute(assets / "ads").lexically_normal().string();
    }
    if (base.back() != '/') {
        base.push_back('/');
    }
    return base;
}

void Reader::seturl() {
    url = serverBase(engine().settings()) + "AdsXML/" + engine().app().packageId() + ".xml";
    bool reachable = !engine().settings().getBool("ads.forceOffline", false) &&
                     net::reachabilityOf(url) != net::Reachability::NotReachable;
    if (reachable) {
        SendRequest();
        AdsSequence::Internet_Available = true;
    } else {
        engine().log().info("Internet Not Available...");
        AdsSequence::Internet_Available = false;
    }
    Adids.assign(kIdSlots, std::string());
}

void Reader::SendRequest() {
    request_ = net::Download::start(url, downloadLimits(engine().settings()));
    startSequence(WaitForRequest(*request_));
}

// The download runs on its own thread; this waits for it between frames, never inside one.
engine::Sequence Reader::WaitForRequest(net::Download& request) {
    co_await engine::waitUntil([&request] { return request.done(); });
    if (request.error()) {
        engine().log().info("Error");
        engine().log().error("ad file " + url + ": " + *request.error());
        applyFallback();
        co_return;
    }
    engine().log().info(request.body());
    auto parsed = AdFilePlan::parse(request.body());
    if (auto* message = std::get_if<std::string>(&parsed)) {
        throw std::runtime_error("ad file " + url + " is not XML: " + *message);
    }
    xmlObj = std::get<xml::Element>(parsed);
    getIDs();
}

void Reader::getIDs() {
    for (const xml::Element& ids : xmlObj->children(kIdsElement)) {
        AdsSequence* sequence = AdsSequence::instance.get();
        // Without a sequencer the identifier vector is left alone.
        std::vector<std::string> scratch = Adids;
        IdsPlan plan = AdFilePlan::planIds(ids, sequence != nullptr ? Adids : scratch);
        if (plan.promoLinks) {
            try {
                Promo_Image::ins->PromoLinks(plan.promoLinks->first,
                                             withBase(plan.promoLinks->second));
            } catch (const std::exception&) {
            }
        }
        if (sequence == nullptr) {
            continue;
        }
        try {
            for (const auto& [placement, names] : plan.interstitialNames) {
                sequence->InspectorInterstitialAdsInit(names, placement);
            }
            if (plan.rewardedNames) {
                sequence->InspectorRewardAdsInit(*plan.rewardedNames,
                                                 AdsSequence::kRewardedPlacement);
            }
            if (plan.nativeNames) {
                sequence->InspectorNativeAdsInit(*plan.nativeNames,
                                                 AdsSequence::kRewardedPlacement);
            }
            if (plan.applyIds) {
                sequence->AdsIdsInit(Adids);
            } else {
                engine().log().error("ad file: an IDs element lacks \"" + plan.missing + "\"");
            }
        } catch (const std::exception& e) {
            engine().log().error(std::string("ad file: an IDs element failed: ") + e.what());
        }
    }
}

void Reader::applyFallback() {
    AdsSequence* sequence = AdsSequence::instance.get();
    if (sequence == nullptr) {
        return;
    }
    sequence->InspectorInterstitialAdsInit_Withoutnet();
    sequence->InspectorRewardAdsInit_Withoutnet();
    sequence->InspectorNativeAdsInit_Withoutnet();
    sequence->AdsIdsInit_withoutNet();
}

}  // namespace ads
