#pragma once
// Owning pointers to the Detour objects, so their headers stay out of ours.

#include <memory>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace engine::nav {

struct DetourDeleter {
    void operator()(dtNavMesh* mesh) const;
    void operator()(dtNavMeshQuery* query) const;
    void operator()(dtCrowd* crowd) const;
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, DetourDeleter>;
using NavQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;
using CrowdPtr = std::unique_ptr<dtCrowd, DetourDeleter>;

}  // namespace engine::nav
