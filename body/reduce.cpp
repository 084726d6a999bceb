// A body's use of the simplifier: building its collapse history and moving along it.
#include "body/body.h"

#include <algorithm>
#include <cmath>

#include "simplifier/ostrel_lod.h"

namespace ostrel {
namespace {

template <class T>
int count_of(const std::vector<T>& list)
{
    return static_cast<int>(list.size());
}

template <class T, class As = T>
const As* data_or_null(const std::vector<T>& list)
{
    return list.empty() ? nullptr : reinterpret_cast<const As*>(list.data());
}

bool finite(const Vector3<float>& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

void body::optimize(bool protect_boundary, bool protect_detail, bool protect_symmetry, bool protect_normal,
                    bool protect_shape)
{
    release_simplifier();
    // Collapse costs of non-finite positions mean nothing: such a body stays at full detail.
    if (!std::all_of(vertices.begin(), vertices.end(), finite))
        return;
    progressive_mesh_id = create_progressive_mesh(
        vertices.data(), count_of(vertices), triangles.data(), count_of(triangles),
        data_or_null(normals), count_of(normals), data_or_null<Color, Vector4<float>>(colors), count_of(colors),
        data_or_null(uvs), count_of(uvs), protect_boundary, protect_detail, protect_symmetry, protect_normal,
        protect_shape);
}

double body::change_quality(float quality)
{
    if (progressive_mesh_id == -1)
        return 0.0;
    double area = 0.0;
    get_triangle_list(progressive_mesh_id, current_triangles.data(), &current_triangles_length, &area, quality);
    return area;
}

std::int32_t body::triangle_count_at(float quality)
{
    if (progressive_mesh_id == -1)
        return current_triangle_count();
    std::int32_t length = 0;
    get_triangle_list_length(progressive_mesh_id, &length, quality);
    return triangles_in(length);
}

void body::release_build_arrays()
{
    std::vector<Vector3<float>>().swap(vertices);
    std::vector<Vector3<float>>().swap(normals);
    std::vector<Color>().swap(colors);
    std::vector<Vector2<float>>().swap(uvs);
    std::vector<std::int32_t>().swap(triangles);
}

void body::release_simplifier()
{
    if (progressive_mesh_id != -1) {
        delete_progressive_mesh(progressive_mesh_id);
        progressive_mesh_id = -1;
    }
}

std::int32_t body::current_triangle_count() const
{
    return triangles_in(current_triangles_length);
}

// current_triangles keeps the size of the full list, which may have been given back.
std::int32_t body::full_triangle_count() const
{
    return triangles_in(count_of(current_triangles));
}

std::int32_t body::triangles_in(std::int32_t length) const
{
    return (length - count_of(meshes)) / 3;
}

}  // namespace ostrel
