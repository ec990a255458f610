#pragma once

#include <string>

namespace levelplay {

// The level's calls into the process-wide services (ad sequencer, progress store, analytics
// logger), each through its single instance; a call made while that instance does not exist
// does nothing.
void showRewardedVideo(int placement);
void destroyBannerAds();
void creditCompletedLevel(int stars);
// The same credit and save without the progress store's scene reload.
void creditWonLevel(int stars);
void logLevelSuccess(const std::string& levelName, int score);
void logLevelFail(const std::string& levelName, int score);

}  // namespace levelplay
