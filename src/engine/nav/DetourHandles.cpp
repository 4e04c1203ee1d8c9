/*
 * Frees each Detour object with the library's matching function, here where the full types are
 * known and callers need only forward declarations.
 */
#include "engine/nav/DetourHandles.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace engine::nav {

void DetourDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void DetourDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
void DetourDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

}  // namespace engine::nav
