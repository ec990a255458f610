/*
 * Keeps one list of NPCs per engine, held among the engine's services, and remembers the player
 * for the length of a frame. Each listed NPC stores its registry and its slot in the list, which
 * makes joining and leaving quick and harmless to repeat. The free functions filter that list or
 * climb an object's parents to find its NPC.
 */
#include "platform/npc/NpcRegistry.hpp"

#include <memory>

#include "platform/engine/Engine.hpp"
#include "platform/npc/Npc.hpp"
#include "platform/npc/NpcHooks.hpp"

namespace npc {

NpcRegistry& NpcRegistry::of(engine::Engine& engine) {
    if (auto* existing = engine.services().find<NpcRegistry>()) {
        return *existing;
    }
    return engine.services().provide(std::make_shared<NpcRegistry>(engine));
}

engine::Object* NpcRegistry::player() {
    const std::uint64_t frame = engine_.time().frameCount();
    // The flag marks the first call, when the frame number could equal the initial 0. A null
    // result is kept for the rest of the frame too.
    if (playerChecked_ && frame == playerFrame_) {
        return player_.get();
    }
    playerChecked_ = true;
    playerFrame_ = frame;
    engine::Object* cached = player_.get();
    if (cached != nullptr && cached->activeInHierarchy() && cached->compareTag(kPlayerTag)) {
        return cached;  // still the player: no search through the scene
    }
    engine::Object* found = engine_.findWithTag(kPlayerTag);
    player_ = found != nullptr ? found->ref() : engine::Ref<engine::Object>();
    return found;
}

NpcHooks* NpcRegistry::hooks() const {
    return engine_.services().find<NpcHooks>();
}

void NpcRegistry::add(Npc& npc) {
    if (npc.registry_ == this) {
        return;
    }
    npc.registry_ = this;
    npc.slot_ = npcs_.size();
    npcs_.push_back(&npc);
}

void NpcRegistry::removeNpc(Npc& npc) {
    if (npc.registry_ != this) {
        return;
    }
    // Swap with the last one, so that a crowd's removals cost the same however large it is.
    Npc* last = npcs_.back();
    // Removing A from [A, B, C] leaves [C, B] with C in slot 0, so list order is not kept. The
    // last NPC simply swaps with itself.
    npcs_[npc.slot_] = last;
    last->slot_ = npc.slot_;
    npcs_.pop_back();
    npc.registry_ = nullptr;
}

std::vector<Npc*> activeNpcs(engine::Engine& engine) {
    std::vector<Npc*> active;
    for (Npc* n : NpcRegistry::of(engine).npcs()) {
        if (n->isActiveAndEnabled()) {
            active.push_back(n);
        }
    }
    return active;
}

Npc* npcOf(engine::Object& object) {
    for (engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (auto* found = t->object().getComponent<Npc>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace npc
