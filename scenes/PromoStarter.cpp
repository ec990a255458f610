#include "scenes/PromoStarter.hpp"

#include "ads/AdPrefKeys.hpp"
#include "ads/Promo_Image.hpp"
#include "menus/privacy.hpp"
#include "platform/engine/Engine.hpp"

namespace scenes {

void PromoStarter::onUpdate() {
    if (started_ || consentOpen()) {
        return;
    }
    waited_ += engine().time().unscaledDeltaTime();
    if (imagesIn() || waited_ >= patienceSeconds) {
        started_ = true;
        if (panel) {
            panel->setActive(true);
        }
    }
}

bool PromoStarter::imagesIn() const {
    const ads::Promo_Image* promo = ads::Promo_Image::ins.get();
    if (promo == nullptr || !promo->img_Links) {
        return false;  // the ad file has not brought the list yet
    }
    auto& prefs = engine().prefs();
    for (int n = 0; n < static_cast<int>(promo->img_Links->size()); ++n) {
        const bool opened = prefs.getInt(keys::numbered(keys::ImageClickPrefix, n)) == 1;
        if (!opened && prefs.getString(keys::numbered(keys::ImageNamePrefix, n)).empty()) {
            return false;
        }
    }
    return true;
}

bool PromoStarter::consentOpen() const {
    const auto* consent = engine().findObjectOfType<menus::privacy>();
    return consent != nullptr && consent->priv_Policy && consent->priv_Policy->activeInHierarchy();
}

}  // namespace scenes
