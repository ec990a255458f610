/*
 * Shows or hides the privacy notice from a stored answer, and offers its link, agreement and
 * quitting.
 */
#include "menus/privacy.hpp"

#include "platform/engine/Engine.hpp"
#include "progress/PrefKeys.hpp"

namespace menus {

void privacy::onStart() {
    // A missing entry reads as not agreed, so a fresh install shows the notice.
    bool notYetAgreed =
        engine().prefs().getInt(keys::Policy, keys::PolicyNotAgreed) == keys::PolicyNotAgreed;
    priv_Policy->setActive(notYetAgreed);
}

void privacy::link() {
    std::string address = engine().settings().getString(kPolicySetting);
    if (!address.empty()) {
        engine().app().openLink(address);
    }
}

void privacy::Agree() {
    engine().prefs().setInt(keys::Policy, keys::PolicyAgreed);
    priv_Policy->setActive(false);
}

void privacy::Exit() {
    engine().app().quit();
}

}  // namespace menus
