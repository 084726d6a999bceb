#include "simplifier/face_normal.h"

#include "simplifier/progressive_mesh.h"

namespace one_x_mesh {

void renew_face_normal(My_Half_face& f) {
    f.normal = unit(face_cross(f));
}

void Progressive_Mesh::calculate_face_normals() {
    for (My_Half_face& f : faces) {
        renew_face_normal(f);
    }
}

}  // namespace one_x_mesh
