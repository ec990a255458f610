#pragma once

namespace engine {

// How the walkable geometry is voxelised: agent size, climb and the cell grid.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float regionMinSize = 8.0f;     // cells per side of the smallest island kept
    float regionMergeSize = 20.0f;  // cells per side below which regions merge
    float edgeMaxLength = 12.0f;    // world units
    float edgeMaxError = 1.3f;      // cells
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
};

}  // namespace engine
