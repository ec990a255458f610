#pragma once

namespace levelplay {

// What the attack's ray hit; kept for the scene's editing tools, read by no behaviour.
struct AttackHit {
    bool valid = false;
};

}  // namespace levelplay
