#include "sdk/core/matrix_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lodsdk::matrix_math {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kRadians = std::numbers::pi / 180.0;

// Column-vector rotation about one axis, in storage layout.
FbxAMatrix AxisRotation(int axis, double degrees) {
    const double c = std::cos(degrees * kRadians), s = std::sin(degrees * kRadians);
    FbxAMatrix r;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    // Image of axis u is (c, s) in the (u, v) plane, image of v is (-s, c).
    r[u][u] = c;
    r[u][v] = s;
    r[v][u] = -s;
    r[v][v] = c;
    return r;
}

}  // namespace

void SetIdentity(Storage& m) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0 : 0.0;
}

void Transpose(const Storage& m, Storage& out) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i][j] = m[j][i];
}

FbxVector4 Column(const Storage& m, int column) { return {m[0][column], m[1][column], m[2][column], m[3][column]}; }

bool Equal(const Storage& a, const Storage& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (a[i][j] != b[i][j]) return false;
    return true;
}

void Multiply(const Storage& a, const Storage& b, Storage& out) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a[k][r] * b[c][k];
            out[c][r] = sum;
        }
}

double Determinant3(const Storage& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

double Determinant4(const Storage& m) {
    double det = 0.0;
    for (int c = 0; c < 4; ++c) {
        Storage minor{};
        for (int i = 1; i < 4; ++i)
            for (int j = 0, k = 0; j < 4; ++j)
                if (j != c) minor[i - 1][k++] = m[i][j];
        det += ((c % 2) ? -1.0 : 1.0) * m[0][c] * Determinant3(minor);
    }
    return det;
}

bool Invert(const Storage& m, Storage& out) {
    // Gauss-Jordan elimination with partial pivoting.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-300) {
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) out[i][j] = i == j ? 1.0 : 0.0;
            return false;
        }
        if (pivot != col) std::swap(a[pivot], a[col]);
        const double inv = 1.0 / a[col][col];
        for (double& v : a[col]) v *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            const double f = a[r][col];
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[col][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i][j] = a[i][j + 4];
    return true;
}

FbxAMatrix EulerRotation(const FbxVector4& degrees, int order) {
    static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
    const int* axes = kOrders[(order >= 0 && order < 6) ? order : 0];
    FbxAMatrix result;
    for (int i = 0; i < 3; ++i) result = AxisRotation(axes[i], degrees[axes[i]]) * result;
    return result;
}

FbxVector4 EulerAnglesXYZ(const Storage& s) {
    // Column-vector R = Rz(c) * Ry(b) * Rx(a); r(row, col) is its element (row, col), s[col][row].
    auto r = [&](int row, int col) { return s[col][row]; };
    const double sb = std::clamp(-r(2, 0), -1.0, 1.0);
    const double b = std::asin(sb);
    double a, c;
    if (std::fabs(sb) < 1.0 - 1e-12) {
        a = std::atan2(r(2, 1), r(2, 2));
        c = std::atan2(r(1, 0), r(0, 0));
    } else {
        // Gimbal lock: only a - c (or a + c) is defined; put it all in a.
        c = 0.0;
        a = std::atan2(r(0, 1) * sb, r(1, 1));
    }
    return {a * kDegrees, b * kDegrees, c * kDegrees, 1.0};
}

}  // namespace lodsdk::matrix_math
