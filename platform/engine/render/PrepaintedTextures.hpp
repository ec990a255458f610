#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/render/TextureImage.hpp"

namespace engine {

// Procedural textures painted on worker threads before anything asks for them, so that the
// textures a first frame draws are painted while the window opens rather than inside that
// frame. Asking for one still being painted waits for it; asking for one no worker has started
// yet paints it on the asking thread at once, so nothing ever waits behind a longer queue.
class PrepaintedTextures {
public:
    // Starts painting, in the order given, those of `names` that ProceduralTextures paints.
    explicit PrepaintedTextures(const std::vector<std::string>& names, unsigned workers = 2);
    PrepaintedTextures(const PrepaintedTextures&) = delete;
    PrepaintedTextures& operator=(const PrepaintedTextures&) = delete;
    // Lets the workers finish the texture in hand and drops what nobody took.
    ~PrepaintedTextures();

    // The painted texture of that name (exactly as it was given), handed over once; none for a
    // name that was not given, that was taken already, or whose painting failed.
    std::optional<TextureImage> take(std::string_view name);
    // The names painted, or being painted, that nobody has taken yet.
    std::vector<std::string> untaken() const;

private:
    enum class State { Waiting, Painting, Done, Taken };
    struct Slot {
        std::string name;
        State state = State::Waiting;
        std::optional<TextureImage> image;
    };

    void work(const std::stop_token& stop);
    // Paints slot `i`, which the calling thread has claimed, and files the result.
    void paint(std::size_t i);

    mutable std::mutex mutex_;
    std::condition_variable painted_;
    std::vector<Slot> slots_;
    std::vector<std::jthread> workers_;  // last: they stop and join before the slots go
};

}  // namespace engine
