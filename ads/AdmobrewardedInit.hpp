#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "ads/NetworkAdapter.hpp"
#include "platform/adclients/AdmobRewardedVideo.hpp"

namespace ads {

// The AdMob rewarded-video adapter, over the client's one shared rewarded-video object.
class AdmobrewardedInit : public NetworkAdapter {
public:
    static constexpr const char* kTestUnit = "ca-app-pub-3940256099942544/5224354917";

    using NetworkAdapter::NetworkAdapter;
    ~AdmobrewardedInit() override { stopCallbacks(); }

    // The shared rewarded-video object; none until set-up (or the first test-mode reload).
    std::shared_ptr<adclients::AdmobRewardedVideo> rewarded;
    std::string adID;

    void Requestrewarded(const std::string& adUnitId);
    // Attaches the handlers the first time only: the object is shared, and a second set of
    // handlers would pay one watched video twice.
    void initialize(const std::string& id);
    void Loadreward();
    // Throws std::logic_error before set-up: there is no video object to ask.
    bool ShowAdmob();

private:
    void attachHandlers(adclients::AdmobRewardedVideo& video);
    // The client's shared object, kept in `rewarded`.
    std::shared_ptr<adclients::AdmobRewardedVideo> sharedVideo();
    std::string currentAdId() const;
    std::shared_ptr<adclients::AdmobRewardedVideo> currentVideo() const;

    mutable std::mutex mutex_;  // adID and rewarded: the opening handler reads them
    bool handlersAttached_ = false;
};

}  // namespace ads
