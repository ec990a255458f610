#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/adclients/ClientContext.hpp"
#include "platform/adclients/HandlerList.hpp"
#include "platform/adclients/LoadState.hpp"
#include "platform/adclients/ShowingAd.hpp"

namespace adclients {

// An Audience Network interstitial or rewarded-video object for one placement. It is registered
// with the scene object that owns it, loaded, and shown once loaded; showing logs an impression
// (onWillLogImpression), a rewarded video watched to the end reports onComplete, and leaving the
// screen reports onDidClose. A disposed object does nothing and reports nothing more.
class AudienceAd : public std::enable_shared_from_this<AudienceAd> {
public:
    static std::shared_ptr<AudienceAd> create(ClientContext context, AdKind kind,
                                              std::string placementId);

    AdKind kind() const { return kind_; }
    const std::string& placementId() const { return placementId_; }
    void registerForAdActivity(const std::string& objectName);
    std::string registeredObject() const;
    void loadAd();
    // False when the object has no loaded ad (or was disposed).
    bool show();
    void dispose() { disposed_ = true; }
    bool disposed() const { return disposed_; }

    HandlerList<> onDidLoad;
    HandlerList<std::string> onDidFailWithError;
    HandlerList<> onWillLogImpression;
    HandlerList<> onDidClick;
    HandlerList<> onDidClose;
    HandlerList<> onComplete;  // rewarded videos only

private:
    AudienceAd(ClientContext context, AdKind kind, std::string placementId)
        : context_(context), kind_(kind), placementId_(std::move(placementId)) {}

    ClientContext context_;
    AdKind kind_;
    std::string placementId_;
    LoadState state_;
    std::atomic<bool> disposed_ = false;
    mutable std::mutex mutex_;
    std::string registeredObject_;
};

}  // namespace adclients
