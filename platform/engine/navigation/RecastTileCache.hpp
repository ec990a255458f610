#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Navigation tiles built before, by everything that went into them (the tile's place and bounds,
// the build settings, the walkable triangles and obstacles that reach into it), so that a rebuild
// makes again only the tiles whose ground or obstacles changed: a level loaded once more, or an
// obstacle switched on, costs the tiles it touches. The tiles of the last two builds are kept, so
// memory stays at about two meshes.
class RecastTileCache {
public:
    // The tile's Detour data, or nullptr; a found tile counts as used by the current build.
    const std::vector<unsigned char>* find(const std::string& key);
    void store(const std::string& key, const unsigned char* bytes, int size);
    // Closes a build: tiles that neither it nor the build before used are forgotten.
    void endBuild();
    void clear() { tiles_.clear(); }
    std::size_t size() const { return tiles_.size(); }

private:
    struct Entry {
        std::vector<unsigned char> bytes;
        int lastUsed = 0;
    };

    std::unordered_map<std::string, Entry> tiles_;
    int build_ = 0;
};

}  // namespace engine
