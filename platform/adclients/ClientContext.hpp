#pragma once

namespace adclients {

class AdScreen;
class SandboxNetwork;

// What every sandbox ad object works with: its network and the one full-screen ad slot.
struct ClientContext {
    SandboxNetwork& network;
    AdScreen& screen;
    double adSeconds = 5.0;  // length of a video, count-down of an interstitial's close button
};

}  // namespace adclients
