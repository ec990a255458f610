#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/render/MeshRenderer.hpp"

namespace window {

// What a software rasteriser pays most for is the draw, not the triangle: a village of huts,
// trees and fences drawn one by one costs more than all its people. So renderers that have stood
// still for a while are merged, per square of the ground and per look, into one mesh in world
// coordinates that is drawn in one go; the coarser builds of their meshes are merged alike, and
// each square also merges what it casts into the shadow map. Whatever moves, changes its mesh or
// its material, is switched off or goes away leaves its batch in the same frame (the batch is
// made again without it), and is drawn alone until it has stood still again.
//
// Each frame the scene walk calls beginFrame, then visit for each renderer that may be batched,
// then endFrame; after that, cells() is the frame's set of batches. Nothing here touches GL.
class StillScenery {
public:
    // How long a renderer must keep its pose, mesh and material before it is batched.
    static constexpr int kStillFrames = 20;
    // The side of the squares batches are made for: small enough to be left out when out of
    // view, big enough to hold a village's corner with its huts, trees and fences.
    static constexpr float kCellSize = 48.0f;
    // Anything reaching farther round than this (the hills, the sea) gains nothing from a batch
    // and would keep the rest of its square from being left out of view.
    static constexpr float kLargestMember = kCellSize / 3.0f;
    // Squares batched anew for newcomers in one frame (leavers are never kept waiting), so that
    // a scene settling at once spreads the work over a few frames.
    static constexpr std::size_t kJoiningCellsPerFrame = 4;

    struct Batch {
        engine::Material material;
        // In world coordinates, with the merged coarser builds as its distant ones.
        std::shared_ptr<const engine::Mesh> mesh;
        std::size_t order;  // the first member's place in the scene walk, for stable ties
    };
    struct Cell {
        glm::vec3 centre{0.0f};
        float radius = 0.0f;  // a sphere round every member
        std::vector<Batch> batches;
        // The coarsest builds of the members that cast shadows; null when none does.
        std::shared_ptr<const engine::Mesh> caster;
    };
    using CellKey = std::pair<int, int>;

    void beginFrame();
    // Whether the renderer is drawn by a batch this frame; `order` is its place in the walk.
    bool visit(const engine::MeshRenderer& renderer, std::size_t order);
    void endFrame();

    const std::map<CellKey, Cell>& cells() const { return cells_; }
    int batchedRenderers() const;
    // Counts the times batches were made anew: the meshes of the ones they replaced are gone.
    std::uint64_t rebuilds() const { return rebuilds_; }

private:
    enum class State { Moving, Waiting, Batched, TooBig };
    struct Member {
        std::shared_ptr<const engine::Mesh> mesh;
        engine::Material material;
        bool castShadows = true;
        std::uint64_t stamp = 0;
        int stillSince = 0;
        int seen = 0;
        std::size_t order = 0;
        State state = State::Moving;
        glm::mat4 model{1.0f};
        CellKey cell{0, 0};
    };

    void startWaiting(Member& member, const engine::MeshRenderer& renderer);
    // Batches the cells anew from their batched members, and from those waiting if admitted.
    void rebuild(const std::set<CellKey>& keys, bool admitNewcomers);

    std::unordered_map<const engine::MeshRenderer*, Member> members_;
    std::map<CellKey, Cell> cells_;
    std::set<CellKey> leaving_;  // cells that lost a member this frame
    std::set<CellKey> joining_;  // cells with members waiting to be batched
    int frame_ = 0;
    std::uint64_t rebuilds_ = 0;
};

}  // namespace window
