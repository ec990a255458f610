#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Sequence.hpp"
#include "platform/engine/ui/Image.hpp"

namespace menus {

// The loading screen between the level buttons and the level: it shows its banner and opens the
// level scene one second later.
class Loading : public engine::Behaviour {
public:
    std::int32_t levelNo = 0;
    engine::Ref<engine::Image> slider;
    bool trig = false;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    engine::Sequence StartLoading();

    static constexpr double kWaitSeconds = 1.0;
    static constexpr int kBannerPlacement = 1;
};

}  // namespace menus
