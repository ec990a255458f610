#pragma once

#include "platform/adclients/AdRequest.hpp"

namespace ads {

// Every AdMob load of the game: not child-directed, with the game's background colour.
inline adclients::AdRequest CreateAdRequest() {
    return adclients::AdRequest::Builder()
        .tagForChildDirectedTreatment(false)
        .addExtra("color_bg", "9B30FF")
        .build();
}

}  // namespace ads
