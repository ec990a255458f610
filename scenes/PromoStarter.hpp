#pragma once

#include <chrono>
#include <optional>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace scenes {

// Brings the promotion panel up once per visit of the first scene: after the player has answered
// the consent panel (the popup never covers it) and once the promoted games' images are in. The
// panel shows the popup and the menu banner with it. The ad file and the images come over the
// network, so the wait is in real time and as long as one download may take
// ("ads.downloadTimeoutSeconds"): for the list after the consent, then for the images once the
// list is in; what has not come by then is not waited for, and the panel shows the banner alone.
class PromoStarter : public engine::Behaviour {
public:
    engine::Ref<engine::Object> panel;

    void onUpdate() override;

    // Every promoted game not yet opened has its image cached: the popup can show any of them.
    bool imagesIn() const;

private:
    using Clock = std::chrono::steady_clock;

    bool consentOpen() const;
    bool listIn() const;
    bool waitedOut(std::optional<Clock::time_point>& since) const;

    std::optional<Clock::time_point> consentGone_;
    std::optional<Clock::time_point> listCame_;
    bool started_ = false;
};

}  // namespace scenes
