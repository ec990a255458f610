#include "ads/Reader.hpp"

#include <stdexcept>
#include <string_view>
#include <variant>

#include "ads/AdFilePlan.hpp"
#include "ads/AdsSequence.hpp"
#include "ads/DownloadSettings.hpp"
#include "ads/PromoSafety.hpp"
#include "ads/Promo_Image.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/OffThread.hpp"
#include "platform/net/Download.hpp"
#include "platform/net/Reachability.hpp"

namespace ads {
namespace {
constexpr std::size_t kParseInFrameBytes = 64 * 1024;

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
            engine().log().error("ad file: promotion image link refused: " + clippedForLog(link));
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

// The download runs on a worker thread; this waits for it between frames, never inside one.
engine::Sequence Reader::WaitForRequest(net::Download& request) {
    co_await engine::waitUntil([&request] { return request.done(); });
    if (request.error()) {
        engine().log().info("Error");
        engine().log().error("ad file " + clippedForLog(url) + ": " +
                             clippedForLog(*request.error()));
        applyFallback();
        co_return;
    }
    engine().log().info(clippedForLog(request.body()));
    // Parsing megabytes, walking thousands of elements and freeing the body take longer than a
    // frame: off the main thread. A file of the usual size takes a fraction of a millisecond, in
    // this frame.
    const AdFileLimits limits = adFileLimits(engine().settings());
    const bool large = request.body().size() > kParseInFrameBytes;
    auto readFile = [download = std::move(request_), limits]() mutable {
        auto file = AdFilePlan::read(download->body(), limits);
        download.reset();  // the body is parsed; a large one is not kept twice
        return file;
    };
    if (large) {
        reading_ = engine::OffThread::run(std::move(readFile));
        co_await engine::waitUntil([this] { return engine::OffThread::ready(reading_); });
    } else {
        reading_ = std::async(std::launch::deferred, std::move(readFile));
    }
    auto read = reading_.get();
    if (auto* message = std::get_if<std::string>(&read)) {
        throw std::runtime_error("ad file " + clippedForLog(url) + " is not XML: " + *message);
    }
    AdFile& file = std::get<AdFile>(read);
    xmlObj = file.root;
    if (file.idsInFile > file.ids.size()) {
        engine().log().error("ad file: " + std::to_string(file.idsInFile - file.ids.size()) +
                             " IDs elements beyond the first " +
                             std::to_string(limits.maxIdsElements) + " ignored");
    }
    startSequence(getIDs(std::move(file.ids), limits));
}

// One "IDs" element a frame, from the next frame on, and its promotion links in a frame of their
// own: each part writes to the preference store (the commits are made off the frame) and the
// second sets up adapters, and a file of many elements must not stall a frame.
engine::Sequence Reader::getIDs(std::vector<xml::Element> elements, AdFileLimits limits) {
    for (std::size_t n = 0; n < elements.size(); ++n) {
        co_await engine::nextFrame();
        planned_ = planIds(elements[n], n, limits);
        co_await engine::nextFrame();
        applyPlacementsAndIds(planned_);
    }
}

IdsPlan Reader::planIds(const xml::Element& ids, std::size_t index, const AdFileLimits& limits) {
    // Without a sequencer the identifier vector is left alone.
    std::vector<std::string> scratch = Adids;
    IdsPlan plan = AdFilePlan::planIds(ids, AdsSequence::instance ? Adids : scratch, limits);
    if (!plan.ignored.empty()) {
        std::string notes;
        for (const std::string& note : plan.ignored) {
            notes += (notes.empty() ? "" : "; ") + note;
        }
        engine().log().error("ad file: IDs element " + std::to_string(index + 1) + ": ignored " +
                             notes);
    }
    if (plan.promoLinks) {
        try {
            Promo_Image::ins->PromoLinks(plan.promoLinks->first, withBase(plan.promoLinks->second));
        } catch (const std::exception&) {
        }
    }
    return plan;
}

void Reader::applyPlacementsAndIds(const IdsPlan& plan) {
    AdsSequence* sequence = AdsSequence::instance.get();
    if (sequence == nullptr) {
        return;
    }
    try {
        for (const auto& [placement, names] : plan.interstitialNames) {
            sequence->InspectorInterstitialAdsInit(names, placement);
        }
        if (plan.rewardedNames) {
            sequence->InspectorRewardAdsInit(*plan.rewardedNames, AdsSequence::kRewardedPlacement);
        }
        if (plan.nativeNames) {
            sequence->InspectorNativeAdsInit(*plan.nativeNames, AdsSequence::kRewardedPlacement);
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
