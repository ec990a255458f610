#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/adclients/AdRequest.hpp"
#include "platform/adclients/ClientContext.hpp"

namespace adclients {

// A banner's size in the network's density-independent units; the smart banner spans the screen
// width and the network picks its height.
struct BannerSize {
    int width = 320;
    int height = 50;
    bool smart = false;
    static BannerSize custom(int w, int h) { return {w, h, false}; }
    static BannerSize smartBanner() { return {0, 50, true}; }
};

// Either anchored at the top of the screen, or its top-left corner at (x, y) from the top left.
struct BannerPosition {
    bool anchoredTop = false;
    int x = 0;
    int y = 0;
    static BannerPosition top() { return {true, 0, 0}; }
    static BannerPosition at(int px, int py) { return {false, px, py}; }
};

// An AdMob banner view. Loading a request shows the banner once the network fills it; hiding or
// destroying takes it off the screen, and a destroyed view never shows again.
class AdmobBannerView : public std::enable_shared_from_this<AdmobBannerView> {
public:
    static std::shared_ptr<AdmobBannerView> create(ClientContext context, std::string adUnitId,
                                                   BannerSize size, BannerPosition position);

    const std::string& adUnitId() const { return adUnitId_; }
    const std::string& network() const;
    BannerSize size() const { return size_; }
    BannerPosition position() const { return position_; }
    void loadAd(const AdRequest& request);
    void hide() { showing_ = false; }
    void destroy();
    bool isShowing() const { return showing_; }
    bool isDestroyed() const { return destroyed_; }

private:
    AdmobBannerView(ClientContext context, std::string adUnitId, BannerSize size,
                    BannerPosition position)
        : context_(context), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

    ClientContext context_;
    std::string adUnitId_;
    BannerSize size_;
    BannerPosition position_;
    std::atomic<bool> showing_ = false;
    std::atomic<bool> destroyed_ = false;
};

}  // namespace adclients
