/*
 * Names the fields of mesh views and cameras, so one list serves both loading and writing them
 * out.
 */
#include "platform/Render.h"

#include "platform/Fields.h"

namespace engine {

void MeshView::fields(FieldVisitor& f) {
    f("model", model);
    f("color", color);
    f("castShadow", castShadow);
}

void Camera::fields(FieldVisitor& f) {
    f("fieldOfView", fieldOfView);
    f("nearPlane", nearPlane);
    f("farPlane", farPlane);
    f("aspect", aspect);
}

}  // namespace engine
