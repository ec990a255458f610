#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ads/AdFilePlan.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/xml/Element.hpp"

namespace engine {
class Settings;
}
namespace net {
class Download;
}

namespace ads {

// Downloads this app's ad file at its first frame and hands its placements, identifiers and
// promotion links to the sequencer and the promotion popup; on a download error the sequencer
// configures itself from its fallback. Offline at start-up nothing is configured in this run.
//
// The address is the ad server's base address (setting "ads.server", by default the shipped
// data/ads/ folder) + "AdsXML/" + the package identifier + ".xml". The server is not ours: the
// file is taken within limits (settings "ads.maxIdsElements", "ads.maxListEntries",
// "ads.maxAttributeBytes"), one "IDs" element a frame, and its texts reach the log clipped.
class Reader : public engine::Behaviour {
public:
    static constexpr std::size_t kIdSlots = 20;

    std::string url;
    static inline std::optional<xml::Element> xmlObj;
    std::vector<std::string> Adids;

    Reader();
    ~Reader() override;

    void onStart() override;

    // The ad server's base address as the settings give it, ending in "/".
    static std::string serverBase(const engine::Settings& settings);

private:
    void seturl();
    void SendRequest();
    engine::Sequence WaitForRequest(net::Download& request);
    engine::Sequence getIDs(std::vector<xml::Element> elements, AdFileLimits limits);
    // The element's plan, with its promotion links handed to the popup.
    IdsPlan planIds(const xml::Element& ids, std::size_t index, const AdFileLimits& limits);
    void applyPlacementsAndIds(const IdsPlan& plan);
    void applyFallback();
    std::vector<std::string> withBase(std::vector<std::string> links) const;

    std::unique_ptr<net::Download> request_;
    std::future<std::variant<AdFile, std::string>> reading_;
    IdsPlan planned_;
};

}  // namespace ads
