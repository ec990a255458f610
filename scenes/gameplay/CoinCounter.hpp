#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Text;
}

namespace scenes::gameplay {

// The coin balance in the HUD and on the win panel. A new balance is not jumped to: the shown
// number rolls towards it over `rollSeconds` of real time, so a win's coins count up on the win
// panel (the world may be frozen behind the fail panel, so game time would not do).
class CoinCounter : public engine::Behaviour {
public:
    std::function<std::int32_t()> balance;
    std::vector<engine::Ref<engine::Text>> texts;
    double rollSeconds = 1.2;

    std::int64_t shown() const { return shown_; }

    void onStart() override;
    void onUpdate() override;

private:
    void show(std::int64_t value);

    std::int64_t shown_ = 0;
    std::int64_t from_ = 0;
    std::int64_t to_ = 0;
    double rolled_ = 0.0;
};

}  // namespace scenes::gameplay
