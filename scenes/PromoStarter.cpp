/*
 * Activates the promotion panel once, by polling each frame until the consent panel is closed and
 * the images are ready or a time limit has run out. listIn() decides which wait applies: the wait
 * for the list runs on consentGone_, the wait for the images on listCame_. waitedOut() starts
 * either clock at its first call, so neither can start while the consent panel is open.
 */
#include "scenes/PromoStarter.hpp"

#include "ads/AdPrefKeys.hpp"
#include "ads/DownloadSettings.hpp"
#include "ads/Promo_Image.hpp"
#include "menus/privacy.hpp"
#include "platform/engine/Engine.hpp"

namespace scenes {

void PromoStarter::onUpdate() {
    if (started_ || consentOpen()) {
        return;
    }
    // The images get a full limit of their own: with a limit of 20 seconds and a list that arrives
    // after 15, the panel comes up after 35 at the latest.
    const bool ready = listIn() ? imagesIn() || waitedOut(listCame_) : waitedOut(consentGone_);
    if (ready) {
        // Set before the panel is tested, so a missing panel ends the polling too.
        started_ = true;
        if (panel) {
            panel->setActive(true);
        }
    }
}

bool PromoStarter::imagesIn() const {
    if (!listIn()) {
        return false;
    }
    const auto& links = *ads::Promo_Image::ins->img_Links;
    auto& prefs = engine().prefs();
    // The saved keys are numbered by position in the list. An empty list passes at once.
    for (int n = 0; n < static_cast<int>(links.size()); ++n) {
        const bool opened = prefs.getInt(keys::numbered(keys::ImageClickPrefix, n)) == 1;
        if (!opened && prefs.getString(keys::numbered(keys::ImageNamePrefix, n)).empty()) {
            return false;
        }
    }
    return true;
}

bool PromoStarter::listIn() const {
    const ads::Promo_Image* promo = ads::Promo_Image::ins.get();
    return promo != nullptr && promo->img_Links.has_value();
}

// Starts the clock at the first call and tells whether one download's time has passed since.
bool PromoStarter::waitedOut(std::optional<Clock::time_point>& since) const {
    const Clock::time_point now = Clock::now();
    if (!since) {
        since = now;
    }
    const double limit = ads::downloadLimits(engine().settings()).timeoutSeconds;
    return std::chrono::duration<double>(now - *since).count() >= limit;
}

bool PromoStarter::consentOpen() const {
    const auto* consent = engine().findObjectOfType<menus::privacy>();
    return consent != nullptr && consent->priv_Policy && consent->priv_Policy->activeInHierarchy();
}

}  // namespace scenes
