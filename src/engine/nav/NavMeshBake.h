#pragma once
// Bakes the floor and its obstacles into a single-tile Detour navmesh with Recast.

#include <string>

#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavBuildInput.h"

namespace engine::nav {

/// The most cells a bake may have along either side of the floor's bounds.
inline constexpr int kMaxBakeCellsPerSide = 2048;

/// Why the input cannot be baked, or an empty string when it can.
std::string checkBuildInput(const NavBuildInput& input);

/// The baked navmesh, or null with the reason in *error (when error is not null).
NavMeshPtr bakeNavMesh(const NavBuildInput& input, std::string* error);

}  // namespace engine::nav
