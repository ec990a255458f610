#pragma once

#include <atomic>
#include <string_view>

namespace ads {

// One network's rewarded-video status: "Loaded", "Failed" or "called". Ad callbacks write it on
// their own threads and the main thread reads it every frame, so it is one atomic whole value,
// always one of the three constant texts.
class RewardStatus {
public:
    static constexpr const char* Loaded = "Loaded";
    static constexpr const char* Failed = "Failed";
    static constexpr const char* Called = "called";

    void set(const char* status) { value_.store(status); }
    std::string_view text() const { return value_.load(); }
    bool operator==(std::string_view status) const { return text() == status; }

private:
    std::atomic<const char*> value_{Failed};
};

}  // namespace ads
