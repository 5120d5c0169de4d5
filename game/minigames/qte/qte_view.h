#pragma once
#include "engine/core/game_object.h"

namespace game::qte {

// The tag of the timing bar's zone pieces.
inline constexpr const char* kAreaTag = "qte-area";

// Moves the marker across (its x only).
void placeMarkerX(hm::GameObject& marker, float x);
float pieceX(const hm::GameObject& piece);
// Whether the marker's rectangle overlaps a shown zone piece tagged "qte-area" anywhere under `root`,
// measured in interface space.
bool markerOnArea(const hm::GameObject& marker, const hm::GameObject& root);

}  // namespace game::qte
