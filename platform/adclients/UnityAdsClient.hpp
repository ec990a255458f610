#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/adclients/ClientContext.hpp"

namespace adclients {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

// A metadata object of one category, handed to the client as a whole.
struct UnityMetaData {
    std::string category;
    std::map<std::string, std::string> values;
    explicit UnityMetaData(std::string c) : category(std::move(c)) {}
    void set(const std::string& key, const std::string& value) { values[key] = value; }
};

// The Unity Ads client. Once initialised it loads its placements by itself ("video", the
// default, and "rewardedVideo") and loads a placement again after each show; callers only ask
// whether a placement is ready. An unknown or empty placement name is never ready.
class UnityAdsClient : public std::enable_shared_from_this<UnityAdsClient> {
public:
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    static std::shared_ptr<UnityAdsClient> create(ClientContext context);

    void initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const;
    std::string gameId() const;
    bool testMode() const;
    void setMetaData(const UnityMetaData& metaData);
    std::vector<UnityMetaData> metaData() const;

    bool isReady() const { return isReady(kDefaultPlacement); }
    bool isReady(const std::string& placement) const;
    void show() { show(kDefaultPlacement, {}); }
    void show(const std::string& placement, ShowOptions options);

private:
    explicit UnityAdsClient(ClientContext context) : context_(context) {}
    void loadPlacement(const std::string& placement);

    ClientContext context_;
    mutable std::mutex mutex_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    std::vector<UnityMetaData> metaData_;
    std::map<std::string, bool> ready_{{kDefaultPlacement, false}, {kRewardedPlacement, false}};
};

}  // namespace adclients
