/*
 * Tracks the renderers reported by the scene walk and moves each from Moving through Waiting to
 * Batched, or to TooBig if its bounding sphere is too large. The frame counter measures stillness
 * and also shows which renderers the walk missed. Cells are remade at two points: beginFrame
 * admits waiting members before the walk, and endFrame remakes cells that lost a member during it.
 * Both go through rebuild, which reads only the member table, so a member's stored pose must stay
 * current.
 */
#include "platform/window/StillScenery.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/engine/Transform.hpp"
#include "platform/window/MergedMesh.hpp"

namespace window {
namespace {

// Members of one cell that look alike: one batch.
struct Group {
    const engine::Material* material;
    const engine::Mesh* builds;  // the first member's mesh, for buildsAlike
    std::size_t order;
    std::vector<PlacedMesh> parts;
};

}  // namespace

void StillScenery::beginFrame() {
    ++frame_;
    // Newcomers join before the walk, so that the walk already skips them: never drawn twice.
    std::set<CellKey> due;
    // Extracting removes the cell from the queue; cells beyond the limit wait there for a later
    // frame.
    while (!joining_.empty() && due.size() < kJoiningCellsPerFrame) {
        due.insert(joining_.extract(joining_.begin()));
    }
    if (!due.empty()) {
        rebuild(due, true);
    }
}

bool StillScenery::visit(const engine::MeshRenderer& renderer, std::size_t order) {
    auto [at, fresh] = members_.try_emplace(&renderer);
    Member& m = at->second;
    const std::uint64_t stamp = renderer.transform().worldStamp();
    // First seen in frame 1 and unchanged, a renderer starts waiting in frame 21 and can be
    // batched from frame 22.
    if (fresh || m.stamp != stamp || m.mesh != renderer.mesh || m.material != renderer.material ||
        m.castShadows != renderer.castShadows) {
        // The old cell must be noted before the reset below wipes it.
        if (m.state == State::Batched) {
            leaving_.insert(m.cell);
        }
        m = Member{.mesh = renderer.mesh,
                   .material = renderer.material,
                   .castShadows = renderer.castShadows,
                   .stamp = stamp,
                   .stillSince = frame_};
    }
    m.seen = frame_;
    m.order = order;
    if (m.state == State::Moving && frame_ - m.stillSince >= kStillFrames) {
        startWaiting(m, renderer);
    }
    return m.state == State::Batched;
}

void StillScenery::startWaiting(Member& member, const engine::MeshRenderer& renderer) {
    // This copy stays valid while batched, because a new transform stamp resets the member.
    member.model = renderer.transform().worldMatrix();
    const Sphere reach = worldSphere({member.mesh.get(), member.model});
    if (reach.radius > kLargestMember) {
        member.state = State::TooBig;
        return;
    }
    member.state = State::Waiting;
    // Rounding down keeps squares equal on both sides of zero: x = -10 gives -1, where truncation
    // would give 0.
    member.cell = {static_cast<int>(std::floor(reach.centre.x / kCellSize)),
                   static_cast<int>(std::floor(reach.centre.z / kCellSize))};
    joining_.insert(member.cell);
}

void StillScenery::endFrame() {
    std::erase_if(members_, [&](const auto& entry) {
        const Member& m = entry.second;
        if (m.seen != frame_ && m.state == State::Batched) {
            leaving_.insert(m.cell);
        }
        // Unseen members are erased before the rebuild, so it cannot gather them again.
        return m.seen != frame_;
    });
    // Leavers go at once: the batch must not show them where they stood.
    if (!leaving_.empty()) {
        // Waiting members of these cells are not admitted here; their cells are still queued in
        // joining_.
        rebuild(leaving_, false);
        leaving_.clear();
    }
}

void StillScenery::rebuild(const std::set<CellKey>& keys, bool admitNewcomers) {
    // Counts calls, not cells: four cells remade together add one.
    ++rebuilds_;
    std::map<CellKey, std::vector<Member*>> chosen;
    for (auto& [renderer, m] : members_) {
        const bool admitted =
            m.state == State::Batched || (admitNewcomers && m.state == State::Waiting);
        if (admitted && keys.contains(m.cell)) {
            m.state = State::Batched;
            chosen[m.cell].push_back(&m);
        }
    }
    for (const CellKey& key : keys) {
        auto found = chosen.find(key);
        if (found == chosen.end()) {
            // No member is left, so the old batches and caster go too.
            cells_.erase(key);
            continue;
        }
        std::vector<Member*>& members = found->second;
        // The walk's order, so that batches and their parts keep the scene's order.
        std::ranges::sort(members, {}, &Member::order);
        Cell cell;
        std::vector<Group> groups;
        std::vector<PlacedMesh> casts;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Member& m = *members[i];
            const PlacedMesh placed{m.mesh.get(), m.model};
            const Sphere reach = worldSphere(placed);
            // The first sphere is taken as it is; enclosing the default one would stretch the cell
            // to the world's origin.
            const Sphere round = i == 0 ? reach : enclosing({cell.centre, cell.radius}, reach);
            cell.centre = round.centre;
            cell.radius = round.radius;
            // The material pointers refer to entries of members_, which must not be erased from
            // while groups is in use.
            auto group = std::ranges::find_if(groups, [&](const Group& g) {
                return *g.material == m.material && buildsAlike(*g.builds, *m.mesh);
            });
            if (group == groups.end()) {
                groups.push_back({&m.material, m.mesh.get(), m.order, {}});
                group = std::prev(groups.end());
            }
            group->parts.push_back(placed);
            if (m.castShadows) {
                // Casters merge across materials, since the depth pass reads positions alone.
                casts.push_back({coarsestBuild(m.mesh).get(), m.model});
            }
        }
        for (const Group& g : groups) {
            cell.batches.push_back(
                {*g.material, mergeBuilds(g.parts, "Still " + g.builds->name), g.order});
        }
        if (!casts.empty()) {
            cell.caster = mergeBuilds(casts, "Still casters");
        }
        cells_[key] = std::move(cell);
    }
}

int StillScenery::batchedRenderers() const {
    return static_cast<int>(std::ranges::count_if(
        members_, [](const auto& entry) { return entry.second.state == State::Batched; }));
}

}  // namespace window
