#pragma once
// A character's walking as the rest of the game sees it: something an open panel can hold
// still. The player's UpDownMovement is one; the shell's panels freeze it through this base, so
// they need not know the player.

#include "platform/Component.h"

class Movement : public engine::Component {
  public:
    bool canMove = true;  // false holds the character still (an open panel)
};
