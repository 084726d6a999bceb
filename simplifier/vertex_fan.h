#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "simplifier/fan_lookup.h"
#include "simplifier/half_edge_records.h"
#include "simplifier/seam_classes.h"
#include "simplifier/shape_batch.h"

namespace one_x_mesh {

// U's corner in a face that a candidate collapse of U onto V would remove:
// the face, its place in U's fan, U's input index and the face's group.
struct Shared_Corner {
    const My_Half_face* face;
    uint32_t fan_index;
    int32_t input_index;
    int32_t group;
};

// The faces around one vertex U, in the order of U's edge list, copied into
// flat arrays: what costing a candidate collapse of U reads, gathered once
// for all candidates that start at U.
class Vertex_Fan {
public:
    // Copies U's faces; `pending` lists the faces of the collapse in progress.
    // The far corners' positions are copied only `with_shape`.
    void gather(const My_Half_vertex* u, const std::vector<My_Half_face*>& pending, bool with_shape);

    // Sorts the far corners and U's corners' attribute values of a fan that
    // will be costed against many candidates; an empty list is an attribute
    // the seam tests leave out.
    void index(const std::vector<Vector3<float>>& normals, const std::vector<Vector4<float>>& colors,
               const std::vector<Vector2<float>>& uvs);
    const Fan_Lookup& lookup() const { return lookup_; }
    // Whether every seam test has classes to count with.
    bool seams_classed() const;
    // The seam tests of an indexed fan against the faces at fan positions
    // shared[0..count); an attribute left out never has a seam.
    bool normal_seam(const uint32_t* shared, std::size_t count) const {
        return with_normals_ && normal_classes_.seam(shared, count);
    }
    bool color_seam(const uint32_t* shared, std::size_t count) const {
        return with_colors_ && color_classes_.seam(shared, count);
    }
    bool uv_seam(const uint32_t* shared, std::size_t count) const {
        return with_uvs_ && uv_classes_.seam(shared, count);
    }
    bool group_seam(const uint32_t* shared, std::size_t count) const { return group_classes_.seam(shared, count); }
    // Face i's normal was renewed.
    void renew_normal(std::size_t i, const Vector3<float>& normal);

    const My_Half_vertex* vertex() const { return vertex_; }
    std::size_t size() const { return next_.size(); }

    // Whether face i is also a face of a half-edge in W's edge list, with W's
    // list as it stands while the collapse onto `kept` is in progress.
    bool shares_face(std::size_t i, const My_Half_vertex* w, const My_Half_vertex* kept) const {
        return (next_[i] == w || prev_[i] == w) && (w != kept || pending_[i] == 0);
    }

    // Greatest over all faces of the least normal turn towards the faces
    // listed in `shared`: the largest float when there are none, the most
    // negative float when the fan is empty.
    float curvature(const Shared_Corner* shared, std::size_t shared_count) const;

    // Largest shape term with U moved to P, over the faces whose `skip` flag
    // is 0; only for a fan gathered with its shape.
    float shape(const Vector3<float>& p, const uint8_t* skip) const { return shape_.largest(p, skip); }

    int32_t input_index(std::size_t i) const { return input_index_[i]; }
    int32_t group(std::size_t i) const { return group_[i]; }

private:
    const My_Half_vertex* vertex_ = nullptr;
    std::vector<const My_Half_vertex*> next_;
    std::vector<const My_Half_vertex*> prev_;
    std::vector<int32_t> input_index_;
    std::vector<int32_t> group_;
    std::vector<uint8_t> pending_;
    // Face normals in three planes, padded to whole blocks of four.
    std::vector<float> nx_;
    std::vector<float> ny_;
    std::vector<float> nz_;
    Shape_Batch shape_;
    bool with_normals_ = false;
    bool with_colors_ = false;
    bool with_uvs_ = false;
    Fan_Lookup lookup_;
    Seam_Classes<Vector3<float>> normal_classes_;
    Seam_Classes<Vector4<float>> color_classes_;
    Seam_Classes<Vector2<float>> uv_classes_;
    Seam_Classes<int32_t> group_classes_;
};

}  // namespace one_x_mesh
