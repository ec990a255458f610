#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.hpp"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace npc {

class Npc;
struct NpcHooks;

// Every enabled NPC of one engine, and the player they react to. The player (the object tagged
// "Player") is looked up at most once per frame for the whole crowd, not by every NPC.
class NpcRegistry {
public:
    static constexpr std::string_view kPlayerTag = "Player";

    // The engine's registry, made on first use.
    static NpcRegistry& of(engine::Engine& engine);

    explicit NpcRegistry(engine::Engine& engine) : engine_(engine) {}

    const std::vector<Npc*>& npcs() const { return npcs_; }
    // The active object tagged "Player" this frame, or null.
    engine::Object* player();
    NpcHooks* hooks() const;

    void add(Npc& npc);
    void removeNpc(Npc& npc);

private:
    engine::Engine& engine_;
    std::vector<Npc*> npcs_;
    engine::Ref<engine::Object> player_;
    std::uint64_t playerFrame_ = 0;
    bool playerChecked_ = false;
};

// Every enabled NPC on an active object of the scene.
std::vector<Npc*> activeNpcs(engine::Engine& engine);
// The NPC on this object, or on the nearest ancestor that has one; null when none.
Npc* npcOf(engine::Object& object);

}  // namespace npc
