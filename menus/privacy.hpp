#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"

namespace menus {

// The consent panel: the privacy notice shows until the player agrees once on this install.
class privacy : public engine::Behaviour {
public:
    engine::Ref<engine::Object> priv_Policy;

    void onStart() override;

    // Opens the privacy policy's address from the settings; nothing when none is set.
    void link();
    void Agree();
    void Exit();

    static constexpr const char* kPolicySetting = "links.privacyPolicy";
};

}  // namespace menus
