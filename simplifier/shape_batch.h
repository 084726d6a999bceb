#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "simplifier/vector_types.h"

namespace one_x_mesh {

// The far corners Y, X of the faces whose shape a candidate collapse is
// judged by, in six planes (y.x, y.y, y.z, x.x, x.y, x.z) of `stride_` floats,
// followed by three planes of the far side unit(X - Y), which does not depend
// on where U moves.
class Shape_Batch {
public:
    // Empties the batch and makes room for n faces.
    void start(std::size_t n) {
        count_ = 0;
        sides_taken_ = false;
        if (n > stride_) {
            stride_ = (n + 3) / 4 * 4;
            coords_.assign(stride_ * 9, 0.0f);
        }
    }

    // At most the n faces given to start().
    void add(const Vector3<float>& y, const Vector3<float>& x) {
        float* const lane = coords_.data() + count_;
        lane[0] = y.x;
        lane[stride_] = y.y;
        lane[2 * stride_] = y.z;
        lane[3 * stride_] = x.x;
        lane[4 * stride_] = x.y;
        lane[5 * stride_] = x.z;
        ++count_;
    }

    // Takes the far sides of the faces added once, for a batch that will be
    // judged against many P; after the last add().
    void take_far_sides();
    // Largest shape_term(p, Y, X) over the faces in the order they were
    // added, leaving out face i when `skip` is given and skip[i] is not 0, folded like
    // `if (s > largest) largest = s` from 0.
    float largest(const Vector3<float>& p, const uint8_t* skip) const;

private:
    std::vector<float> coords_;
    std::size_t count_ = 0;
    std::size_t stride_ = 0;
    bool sides_taken_ = false;
};

}  // namespace one_x_mesh
