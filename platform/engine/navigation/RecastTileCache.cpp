/*
 * Keeps finished tiles by their input key and stamps each use with the current build number, by
 * which endBuild picks those to drop.
 */
#include "platform/engine/navigation/RecastTileCache.hpp"

namespace engine {

const std::vector<unsigned char>* RecastTileCache::find(const std::string& key) {
    const auto found = tiles_.find(key);
    if (found == tiles_.end()) {
        return nullptr;
    }
    found->second.lastUsed = build_;
    return &found->second.bytes;
}

void RecastTileCache::store(const std::string& key, const unsigned char* bytes, int size) {
    Entry& entry = tiles_[key];
    entry.bytes.assign(bytes, bytes + size);
    entry.lastUsed = build_;
}

void RecastTileCache::endBuild() {
    // When build 5 closes, tiles last used in 4 or 5 stay and those from 3 go.
    std::erase_if(tiles_, [this](const auto& tile) { return tile.second.lastUsed < build_ - 1; });
    ++build_;
}

}  // namespace engine
