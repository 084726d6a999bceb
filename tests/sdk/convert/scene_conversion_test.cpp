#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxaxissystem.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxglobalsettings.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxskin.h"
#include "sdk/scene/fbxsystemunit.h"
#include "tests/sdk/convert/scene_fixture.h"

namespace lodsdk {
namespace {

using testing::SceneFixture;
using Vec = std::array<double, 3>;

const FbxTime kSecond(FbxTime::kTicksPerSecond);
const std::vector<FbxTime> kTimes{FBXSDK_TIME_INFINITE, FbxTime(0), FbxTime(FbxTime::kTicksPerSecond / 3), kSecond};

std::vector<FbxVector4> box() {
    return {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
}

void key(FbxAnimCurve* curve, FbxTime time, float value) {
    const int k = curve->KeyAdd(time);
    curve->KeySet(k, time, value, FbxAnimCurveDef::eInterpolationCubic, FbxAnimCurveDef::eTangentUser);
    curve->Keys()[static_cast<std::size_t>(k)].data[0] = value * 0.5f;   // a slope that must follow the values
    curve->Keys()[static_cast<std::size_t>(k)].data[1] = -value * 0.25f;
}

// A hierarchy that exercises every part of the transform: pivots, offsets, pre- and
// post-rotation, rotation orders, inactive rotation settings, geometric transforms,
// the three inherit types, animation of translation, rotation and scaling, a skin
// with its bind pose, and a camera.
struct Hierarchy {
    explicit Hierarchy(SceneFixture& f, bool onlyPlainInheritance) : fixture(f) {
        const auto inherit = [&](FbxNode* n, FbxTransform::EInheritType type) {
            n->InheritType.Set(onlyPlainInheritance ? FbxTransform::eInheritRSrs : type);
        };
        a = f.AddNode("a");
        a->InheritType.Set(FbxTransform::eInheritRSrs);
        a->LclTranslation.Set({1, 2, 3});
        a->LclRotation.Set({10, 20, 30});
        a->LclScaling.Set({1.5, 1.5, 1.5});   // uniform: an Rrs grandchild must not see a sheared parent
        a->RotationPivot.Set({0.5, 0, 1});
        a->RotationOffset.Set({0.2, 0.1, 0});
        a->ScalingPivot.Set({1, 1, 0});
        a->ScalingOffset.Set({0, 0.3, 0});
        a->PreRotation.Set({15, 0, 5});
        a->PostRotation.Set({0, 10, 0});
        a->RotationOrder.Set(eEulerZXY);
        a->RotationActive.Set(true);
        a->GeometricTranslation.Set({0.1, 0, 0});
        a->GeometricRotation.Set({0, 30, 0});
        meshes.push_back({a, f.AddMesh(a, box(), {{0, 1, 2, 3}})});

        b = f.AddNode("b", a);
        inherit(b, FbxTransform::eInheritRSrs);
        b->LclTranslation.Set({0, 4, 0});
        b->LclRotation.Set({0, 45, 0});
        meshes.push_back({b, f.AddMesh(b, box(), {{4, 5, 6, 7}})});

        bone = f.AddNode("bone", b);
        inherit(bone, FbxTransform::eInheritRrs);
        bone->LclTranslation.Set({1, 1, 0});
        bone->LclScaling.Set({2, 2, 2});
        bone->ScalingPivot.Set({0.5, 0, 0.25});
        bone->ScalingOffset.Set({0, 0.1, 0});

        d = f.AddNode("d");
        d->InheritType.Set(FbxTransform::eInheritRSrs);
        d->LclTranslation.Set({5, 0, 0});
        d->LclRotation.Set({0, 0, 40});
        d->PreRotation.Set({90, 0, 0});        // ignored: rotation settings are inactive
        d->RotationOrder.Set(eEulerZYX);
        d->RotationPivot.Set({0, 1, 0});
        d->LclScaling.Set({1, 1, 1});   // stored, so that its curve node gets X, Y and Z channels
        meshes.push_back({d, f.AddMesh(d, box(), {{0, 4, 5, 1}})});
        FbxNode* e = f.AddNode("e", d);
        inherit(e, FbxTransform::eInheritRrSs);
        e->LclTranslation.Set({0, 0, 2});
        e->LclScaling.Set({1, 3, 1});
        meshes.push_back({e, f.AddMesh(e, box(), {{2, 3, 7, 6}})});

        skinned = f.AddNode("skinned");
        skinned->InheritType.Set(FbxTransform::eInheritRSrs);
        skinned->LclTranslation.Set({-2, 0, 1});
        skinned->LclRotation.Set({0, 90, 0});
        FbxMesh* skinnedMesh = f.AddMesh(skinned, box(), {{0, 1, 5, 4}});
        FbxSkin* skin = FbxSkin::Create(f.scene(), "skin");
        skinnedMesh->AddDeformer(skin);
        cluster = FbxCluster::Create(f.scene(), "cluster");
        cluster->SetLink(bone);
        const FbxAMatrix boneGlobal = bone->EvaluateGlobalTransform();
        cluster->SetTransformLinkMatrix(boneGlobal);
        cluster->SetTransformMatrix(boneGlobal.Inverse() * skinned->EvaluateGlobalTransform());
        skin->AddCluster(cluster);
        pose = FbxPose::Create(f.scene(), "bind");
        pose->Add(bone, FbxMatrix(boneGlobal));
        pose->Add(skinned, FbxMatrix(skinned->EvaluateGlobalTransform()));
        pose->Add(a, FbxMatrix(a->EvaluateLocalTransform()), true);
        f.scene()->AddPose(pose);
        meshes.push_back({skinned, skinnedMesh});
    }

    void Animate() {
        FbxAnimStack* stack = FbxAnimStack::Create(fixture.scene(), "take");
        FbxAnimLayer* layer = FbxAnimLayer::Create(fixture.scene(), "base");
        stack->AddMember(layer);
        fixture.scene()->SetCurrentAnimationStack(stack);
        const char* channels[] = {"X", "Y", "Z"};
        for (int c = 0; c < 3; ++c) {
            FbxAnimCurve* curve = a->LclTranslation.GetCurve(layer, channels[c], true);
            key(curve, FbxTime(0), static_cast<float>(c + 1));
            key(curve, kSecond, static_cast<float>(3 * c - 2));
        }
        FbxAnimCurve* spin = a->LclRotation.GetCurve(layer, "Y", true);
        key(spin, FbxTime(0), 20);
        key(spin, kSecond, 110);
        FbxAnimCurve* grow = d->LclScaling.GetCurve(layer, "Z", true);
        key(grow, FbxTime(0), 1);
        key(grow, kSecond, 2.5f);
        FbxAnimCurve* slide = b->LclTranslation.GetCurve(layer, "Y", true);
        key(slide, FbxTime(0), 4);
        key(slide, kSecond, -1);
        FbxAnimCurve* drift = d->LclTranslation.GetCurve(layer, "Z", true);   // X and Y keep static values
        key(drift, FbxTime(0), 0);
        key(drift, kSecond, 3);
    }

    // World position of every vertex of every mesh at every test time.
    std::vector<Vec> WorldPositions() const {
        std::vector<Vec> out;
        for (FbxTime time : kTimes)
            for (const auto& [node, mesh] : meshes) {
                const FbxAMatrix m = node->EvaluateGlobalTransform(time) * node->EvaluateGeometricTransform();
                for (const FbxVector4& p : mesh->ControlPoints()) {
                    const FbxVector4 w = m.MultT(p);
                    out.push_back({w[0], w[1], w[2]});
                }
            }
        return out;
    }

    SceneFixture& fixture;
    FbxNode* a = nullptr;
    FbxNode* b = nullptr;
    FbxNode* d = nullptr;
    FbxNode* bone = nullptr;
    FbxNode* skinned = nullptr;
    FbxCluster* cluster = nullptr;
    FbxPose* pose = nullptr;
    std::vector<std::pair<FbxNode*, FbxMesh*>> meshes;
};

// The three signed axes of a system, written out independently of the SDK's types.
struct Axes {
    Vec up, front, right;
};
Vec cross(const Vec& a, const Vec& b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
Axes axes(Vec up, Vec front, bool rightHanded) { return {up, front, rightHanded ? cross(up, front) : cross(front, up)}; }

// Maps a point of the source system to the target system: same right/up/front parts.
Vec convert(const Axes& from, const Axes& to, const Vec& p) {
    auto dot = [](const Vec& x, const Vec& y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
    const double r = dot(p, from.right), u = dot(p, from.up), f = dot(p, from.front);
    Vec out;
    for (int k = 0; k < 3; ++k) out[k] = r * to.right[k] + u * to.up[k] + f * to.front[k];
    return out;
}

void expect_near(const std::vector<Vec>& actual, const std::vector<Vec>& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        for (int k = 0; k < 3; ++k) ASSERT_NEAR(actual[i][k], expected[i][k], tolerance) << "vertex " << i << " axis " << k;
}

void expect_matrix_near(const FbxAMatrix& actual, const FbxAMatrix& expected) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual.Get(r, c), expected.Get(r, c), 1e-9) << r << "," << c;
}

// The skin and the pose still describe the bind state of the converted scene.
void expect_bind_state_consistent(Hierarchy& h) {
    const FbxAMatrix boneGlobal = h.bone->EvaluateGlobalTransform();
    const FbxAMatrix meshGlobal = h.skinned->EvaluateGlobalTransform();
    FbxAMatrix link, transform;
    expect_matrix_near(h.cluster->GetTransformLinkMatrix(link), boneGlobal);
    expect_matrix_near(h.cluster->GetTransformMatrix(transform), boneGlobal.Inverse() * meshGlobal);
    FbxAMatrix poseBone, poseMesh, poseLocal;
    for (int r = 0; r < 4; ++r) {
        poseBone[r] = h.pose->GetMatrix(0).GetRow(r);
        poseMesh[r] = h.pose->GetMatrix(1).GetRow(r);
        poseLocal[r] = h.pose->GetMatrix(2).GetRow(r);
    }
    expect_matrix_near(poseBone, boneGlobal);
    expect_matrix_near(poseMesh, meshGlobal);
    expect_matrix_near(poseLocal, h.a->EvaluateLocalTransform());
}

struct AxisCase {
    std::string name;
    FbxAxisSystem source;
    Axes sourceAxes;
    FbxAxisSystem target;
    Axes targetAxes;
};

const Vec X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1}, NY{0, -1, 0}, NZ{0, 0, -1};
const FbxAxisSystem kYUp(FbxAxisSystem::eYAxis, FbxAxisSystem::eParityOdd, FbxAxisSystem::eRightHanded);
const Axes kYUpAxes = axes(Y, Z, true);

class AxisConversion : public ::testing::TestWithParam<std::tuple<AxisCase, bool>> {};

TEST_P(AxisConversion, EveryVertexKeepsItsPlaceInTheNewAxes) {
    const auto& [c, animated] = GetParam();
    const bool mirror = c.source.GetCoorSystem() != c.target.GetCoorSystem();
    SceneFixture fixture;
    fixture.scene()->GetGlobalSettings().SetAxisSystem(c.source);
    Hierarchy h(fixture, mirror);
    if (animated) h.Animate();
    std::vector<Vec> expected;
    for (const Vec& p : h.WorldPositions()) expected.push_back(convert(c.sourceAxes, c.targetAxes, p));

    c.target.ConvertScene(fixture.scene());

    EXPECT_EQ(fixture.scene()->GetGlobalSettings().GetAxisSystem(), c.target);
    expect_near(h.WorldPositions(), expected, 1e-9);
    expect_bind_state_consistent(h);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, AxisConversion,
    ::testing::Combine(
        ::testing::Values(
            AxisCase{"z_up_to_y_up",
                     FbxAxisSystem(FbxAxisSystem::eZAxis, static_cast<FbxAxisSystem::EFrontVector>(-FbxAxisSystem::eParityOdd), FbxAxisSystem::eRightHanded),
                     axes(Z, NY, true), kYUp, kYUpAxes},
            AxisCase{"negative_z_up_to_y_up",
                     FbxAxisSystem(static_cast<FbxAxisSystem::EUpVector>(-FbxAxisSystem::eZAxis), FbxAxisSystem::eParityEven, FbxAxisSystem::eRightHanded),
                     axes(NZ, X, true), kYUp, kYUpAxes},
            AxisCase{"x_up_to_y_up", FbxAxisSystem(FbxAxisSystem::eXAxis, FbxAxisSystem::eParityOdd, FbxAxisSystem::eRightHanded),
                     axes(X, Z, true), kYUp, kYUpAxes},
            AxisCase{"y_up_to_z_up", kYUp, kYUpAxes,
                     FbxAxisSystem(FbxAxisSystem::eZAxis, static_cast<FbxAxisSystem::EFrontVector>(-FbxAxisSystem::eParityOdd), FbxAxisSystem::eRightHanded),
                     axes(Z, NY, true)},
            AxisCase{"y_up_to_negative_z_up", kYUp, kYUpAxes,
                     FbxAxisSystem(static_cast<FbxAxisSystem::EUpVector>(-FbxAxisSystem::eZAxis), FbxAxisSystem::eParityEven, FbxAxisSystem::eRightHanded),
                     axes(NZ, X, true)},
            AxisCase{"left_handed_y_up_to_right_handed",
                     FbxAxisSystem(FbxAxisSystem::eYAxis, FbxAxisSystem::eParityOdd, FbxAxisSystem::eLeftHanded),
                     axes(Y, Z, false), kYUp, kYUpAxes},
            AxisCase{"left_handed_z_up_to_y_up",
                     FbxAxisSystem(FbxAxisSystem::eZAxis, FbxAxisSystem::eParityEven, FbxAxisSystem::eLeftHanded),
                     axes(Z, X, false), kYUp, kYUpAxes}),
        ::testing::Bool()),
    [](const auto& info) { return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_animated" : "_static"); });

struct UnitCase {
    std::string name;
    double sourceCentimetres;
    FbxSystemUnit target;
};

class UnitConversion : public ::testing::TestWithParam<std::tuple<UnitCase, bool>> {};

TEST_P(UnitConversion, EveryVertexIsScaledByTheUnitRatio) {
    const auto& [c, animated] = GetParam();
    SceneFixture fixture;
    fixture.scene()->GetGlobalSettings().SetSystemUnit(FbxSystemUnit(c.sourceCentimetres));
    Hierarchy h(fixture, false);
    if (animated) h.Animate();
    const double factor = c.sourceCentimetres / c.target.GetScaleFactor();
    std::vector<Vec> expected;
    for (const Vec& p : h.WorldPositions()) expected.push_back({p[0] * factor, p[1] * factor, p[2] * factor});
    const FbxPropertyTable child = h.b->GetPropertyTable();
    std::vector<std::vector<FbxVector4>> points;
    for (const auto& [node, mesh] : h.meshes) points.push_back(mesh->ControlPoints());

    c.target.ConvertScene(fixture.scene());

    EXPECT_EQ(fixture.scene()->GetGlobalSettings().GetSystemUnit(), c.target);
    // Curve keys are single precision: a scaled key value is rounded once more.
    expect_near(h.WorldPositions(), expected, (animated ? 1e-5 : 1e-9) * factor);
    expect_bind_state_consistent(h);
    // The nodes under the root carry the ratio; below them readers see the numbers
    // of the source unit.
    const FbxDouble3 scaling = h.a->LclScaling.Get();
    EXPECT_EQ(scaling, FbxDouble3(1.5 * factor, 1.5 * factor, 1.5 * factor));
    EXPECT_EQ(h.b->GetPropertyTable(), child);
    for (std::size_t m = 0; m < points.size(); ++m) EXPECT_EQ(h.meshes[m].second->ControlPoints(), points[m]) << m;
}

INSTANTIATE_TEST_SUITE_P(Units, UnitConversion,
                         ::testing::Combine(::testing::Values(UnitCase{"m_to_cm", 100.0, FbxSystemUnit::cm},
                                                              UnitCase{"inch_to_cm", 2.54, FbxSystemUnit::cm},
                                                              UnitCase{"mm_to_cm", 0.1, FbxSystemUnit::cm},
                                                              UnitCase{"cm_to_m", 1.0, FbxSystemUnit::m}),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_animated" : "_static");
                         });

// The load sequence of the program: axis first, then unit.
TEST(SceneConversion, ZUpMetresBecomeYUpCentimetres) {
    SceneFixture fixture;
    const FbxAxisSystem zUp(FbxAxisSystem::eZAxis, static_cast<FbxAxisSystem::EFrontVector>(-FbxAxisSystem::eParityOdd),
                            FbxAxisSystem::eRightHanded);
    fixture.scene()->GetGlobalSettings().SetAxisSystem(zUp);
    fixture.scene()->GetGlobalSettings().SetSystemUnit(FbxSystemUnit::m);
    Hierarchy h(fixture, false);
    h.Animate();
    std::vector<Vec> expected;
    for (const Vec& p : h.WorldPositions()) expected.push_back({100 * p[0], 100 * p[2], -100 * p[1]});

    kYUp.ConvertScene(fixture.scene());
    FbxSystemUnit::cm.ConvertScene(fixture.scene(), FbxSystemUnit::DefaultConversionOptions);

    expect_near(h.WorldPositions(), expected, 1e-3);   // keys scaled in single precision
    expect_bind_state_consistent(h);
}

// A scene already in the target system and unit is left exactly as it was.
TEST(SceneConversion, YUpCentimetresAreLeftUntouched) {
    SceneFixture fixture;
    Hierarchy h(fixture, false);
    h.Animate();
    std::vector<FbxPropertyTable> before;
    for (int i = 0; i < fixture.scene()->GetSrcObjectCount(); ++i)
        before.push_back(fixture.scene()->GetSrcObject(i)->GetPropertyTable());
    const std::vector<Vec> positions = h.WorldPositions();
    std::vector<std::vector<FbxAnimCurveKey>> keys;
    for (int i = 0; i < fixture.scene()->GetSrcObjectCount<FbxAnimCurve>(); ++i)
        keys.push_back(fixture.scene()->GetSrcObject<FbxAnimCurve>(i)->Keys());

    kYUp.ConvertScene(fixture.scene());
    FbxSystemUnit::cm.ConvertScene(fixture.scene());

    for (int i = 0; i < fixture.scene()->GetSrcObjectCount(); ++i)
        EXPECT_EQ(fixture.scene()->GetSrcObject(i)->GetPropertyTable(), before[static_cast<std::size_t>(i)])
            << fixture.scene()->GetSrcObject(i)->GetName();
    for (int i = 0; i < fixture.scene()->GetSrcObjectCount<FbxAnimCurve>(); ++i)
        EXPECT_EQ(fixture.scene()->GetSrcObject<FbxAnimCurve>(i)->Keys(), keys[static_cast<std::size_t>(i)]);
    expect_near(h.WorldPositions(), positions, 0);
}

TEST(SceneConversion, TranslationCurvesSwapChannelsAndSlopesFollowTheSign) {
    SceneFixture fixture;
    fixture.scene()->GetGlobalSettings().SetAxisSystem(
        FbxAxisSystem(FbxAxisSystem::eZAxis, static_cast<FbxAxisSystem::EFrontVector>(-FbxAxisSystem::eParityOdd),
                      FbxAxisSystem::eRightHanded));
    Hierarchy h(fixture, false);
    h.Animate();
    FbxAnimLayer* layer = fixture.scene()->GetCurrentAnimationStack()->GetMember(0);
    FbxAnimCurve* oldY = h.a->LclTranslation.GetCurve(layer, "Y");
    FbxAnimCurve* oldZ = h.a->LclTranslation.GetCurve(layer, "Z");
    const std::vector<FbxAnimCurveKey> yKeys = oldY->Keys();
    kYUp.ConvertScene(fixture.scene());
    // (x, y, z) -> (x, z, -y): new Y is old Z, new Z is minus old Y.
    EXPECT_EQ(h.a->LclTranslation.GetCurve(layer, "Y"), oldZ);
    const FbxAnimCurve* newZ = h.a->LclTranslation.GetCurve(layer, "Z");
    ASSERT_EQ(newZ->KeyGetCount(), static_cast<int>(yKeys.size()));
    for (std::size_t k = 0; k < yKeys.size(); ++k) {
        EXPECT_EQ(newZ->Keys()[k].value, -yKeys[k].value);
        EXPECT_EQ(newZ->Keys()[k].data[0], -yKeys[k].data[0]);
        EXPECT_EQ(newZ->Keys()[k].data[1], -yKeys[k].data[1]);
    }
}

// A curve that a root-level node shares with its child is scaled for the root-level
// node alone.
TEST(SceneConversion, CurveSharedWithAChildIsScaledOnlyWhereTheUnitGoes) {
    SceneFixture fixture;
    fixture.scene()->GetGlobalSettings().SetSystemUnit(FbxSystemUnit::m);
    Hierarchy h(fixture, false);
    h.Animate();
    FbxAnimLayer* layer = fixture.scene()->GetCurrentAnimationStack()->GetMember(0);
    FbxAnimCurve* shared = h.a->LclTranslation.GetCurve(layer, "X");
    FbxAnimCurveNode* childNode = h.b->LclTranslation.GetCurveNode(layer, true);
    childNode->ConnectToChannel(shared, childNode->GetChannelIndex("X"));
    const std::vector<FbxAnimCurveKey> keys = shared->Keys();
    const std::vector<Vec> positions = h.WorldPositions();

    FbxSystemUnit::cm.ConvertScene(fixture.scene());

    const FbxAnimCurve* own = h.a->LclTranslation.GetCurve(layer, "X");
    const FbxAnimCurve* childs = h.b->LclTranslation.GetCurve(layer, "X");
    ASSERT_NE(own, childs);
    EXPECT_EQ(childs->Keys(), keys);
    ASSERT_EQ(own->KeyGetCount(), static_cast<int>(keys.size()));
    for (std::size_t k = 0; k < keys.size(); ++k) EXPECT_FLOAT_EQ(own->Keys()[k].value, 100 * keys[k].value);
    std::vector<Vec> expected;
    for (const Vec& p : positions) expected.push_back({100 * p[0], 100 * p[1], 100 * p[2]});
    expect_near(h.WorldPositions(), expected, 1e-3);
}

TEST(SceneConversion, InvalidUnitLeavesLengthsAlone) {
    SceneFixture fixture;
    fixture.scene()->GetGlobalSettings().UnitScaleFactor.Set(0.0);
    Hierarchy h(fixture, false);
    const std::vector<Vec> positions = h.WorldPositions();
    FbxSystemUnit::cm.ConvertScene(fixture.scene());
    expect_near(h.WorldPositions(), positions, 0);
    EXPECT_EQ(fixture.scene()->GetGlobalSettings().GetSystemUnit(), FbxSystemUnit::cm);
}

}  // namespace
}  // namespace lodsdk
