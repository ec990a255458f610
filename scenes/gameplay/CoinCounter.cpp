/*
 * Polls the balance every frame and, when it has changed, restarts a roll from the number on
 * screen to the new one.
 */
#include "scenes/gameplay/CoinCounter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Text.hpp"

namespace scenes::gameplay {

void CoinCounter::onStart() {
    to_ = from_ = balance ? balance() : 0;
    // Counts as a finished roll, so the opening balance appears at once.
    rolled_ = rollSeconds;
    show(to_);
}

void CoinCounter::onUpdate() {
    const std::int64_t now = balance ? balance() : 0;
    if (now != to_) {
        from_ = shown_;  // a second change mid-roll carries on from what is shown
        to_ = now;
        rolled_ = 0.0;
    }
    rolled_ = std::min(rollSeconds, rolled_ + engine().time().unscaledDeltaTime());
    const double t = rollSeconds > 0.0 ? rolled_ / rollSeconds : 1.0;
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);  // quick at first, settling at the end
    // Halfway from 100 to 200, t = 0.5 gives eased = 0.75 and shows 175. At t = 1 eased is exactly
    // 1, so the roll ends on the true balance.
    show(from_ + std::llround(static_cast<double>(to_ - from_) * eased));
}

void CoinCounter::show(std::int64_t value) {
    shown_ = value;
    const std::string digits = std::to_string(value);
    for (auto& text : texts) {
        if (text && text->text != digits) {
            text->text = digits;
        }
    }
}

}  // namespace scenes::gameplay
