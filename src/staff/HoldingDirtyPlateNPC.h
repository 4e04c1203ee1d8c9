#pragma once
// The dirty plate a dishwasher shows in its hands, hidden until it takes one from a table.

#include "platform/Component.h"
#include "platform/Fields.h"

class HoldingDirtyPlateNPC : public engine::Component {
  public:
    engine::ObjectRef _dirtyPlateOB;  // the plate model in the hands

    void fields(engine::FieldVisitor& f) override { f("_dirtyPlateOB", _dirtyPlateOB); }
};
