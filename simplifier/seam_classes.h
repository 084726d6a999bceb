#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "simplifier/vector_types.h"

namespace one_x_mesh {

// The values one attribute takes at the corners of a gathered fan, sorted
// into classes of equal values, so that a seam test over the whole fan
// becomes a count: some corner outside the shared faces has a value that
// equals none of theirs exactly when the shared faces' classes hold fewer
// corners than the fan. Equality is an equivalence only without NaN, and a
// fan of many distinct values gains nothing, so such fans are left unsorted.
template <typename T>
class Seam_Classes {
public:
    static constexpr std::size_t most_classes = 16;

    // values_at(i) is the value at the fan's corner i, for n corners.
    template <typename Values_At>
    void build(std::size_t n, Values_At values_at) {
        representatives_.clear();
        members_.clear();
        class_of_.resize(n);
        usable_ = true;
        for (std::size_t i = 0; i < n; ++i) {
            const T& value = values_at(i);
            if (has_nan(value)) {
                usable_ = false;
                break;
            }
            std::size_t c = 0;
            while (c < representatives_.size() && !(representatives_[c] == value)) ++c;
            if (c == representatives_.size()) {
                if (c == most_classes) {
                    usable_ = false;
                    break;
                }
                representatives_.push_back(value);
                members_.push_back(0);
            }
            class_of_[i] = static_cast<uint8_t>(c);
            ++members_[c];
        }
    }

    bool usable() const { return usable_; }

    // Whether a corner outside the faces at fan positions shared[0..count)
    // has a value that equals none of theirs.
    bool seam(const uint32_t* shared, std::size_t count) const {
        bool seen[most_classes] = {};
        std::size_t covered = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const uint8_t c = class_of_[shared[k]];
            if (!seen[c]) {
                seen[c] = true;
                covered += members_[c];
            }
        }
        return covered < class_of_.size();
    }

private:
    static bool has_nan(int32_t) { return false; }
    static bool has_nan(const Vector2<float>& v) { return std::isnan(v.x) || std::isnan(v.y); }
    static bool has_nan(const Vector3<float>& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
    static bool has_nan(const Vector4<float>& v) {
        return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z) || std::isnan(v.w);
    }

    std::vector<T> representatives_;
    std::vector<uint32_t> members_;
    std::vector<uint8_t> class_of_;
    bool usable_ = false;
};

}  // namespace one_x_mesh
