// Animation written as 6.x takes: every key form in a spelling the vendor's 6.x reader
// takes, with the tangents the source evaluates with, and stacks of several layers
// flattened into one. Scenes built in code, written as 7.3 and as 6.x; the vendor's
// importer (inside FBX2glTF) bakes the same frames and values from each, and our reader
// finds one layer whose curves give the blend of the source's layers.

#include <bit>
#include <cmath>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/core/fbxmanager.h"
#include "sdk/fbx/export/layer_baking.h"
#include "sdk/fbx/export/take_properties.h"
#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimevaluator.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxglobalsettings.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxnull.h"
#include "sdk/scene/fbxscene.h"
#include "tests/oracle/missing_oracle.h"
#include "tests/oracle/vendor_importer.h"
#include "tests/sdk/fbx/export/flavour_files.h"
#include "tests/sdk/fbx/export/vendor_gltf.h"

namespace lodsdk::test {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kCubic = FbxAnimCurveDef::eInterpolationCubic;
constexpr std::int32_t kAuto = kCubic | FbxAnimCurveDef::eTangentAuto;
constexpr std::int32_t kTimeIndependent = kAuto | FbxAnimCurveDef::eTangentGenericTimeIndependent;
constexpr std::int32_t kClampProgressive = kTimeIndependent | FbxAnimCurveDef::eTangentGenericClampProgressive;
constexpr std::int32_t kUser = kCubic | FbxAnimCurveDef::eTangentUser;
constexpr std::int32_t kBroken = kUser | FbxAnimCurveDef::eTangentGenericBreak;
constexpr std::int32_t kTcb = kCubic | FbxAnimCurveDef::eTangentTCB;
constexpr std::int32_t kWeighted = FbxAnimCurveDef::eWeightedRight | FbxAnimCurveDef::eWeightedNextLeft;

struct Key {
    double frame;   // at 24 per second
    float value;
    std::int32_t flags;
    float right = 0, next_left = 0;
    std::uint32_t weights = FbxAnimCurveDef::kDefaultWeights;
};

void set_keys(FbxAnimCurve& curve, const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        FbxAnimCurveKey key;
        key.time.SetSecondDouble(k.frame / 24);
        key.value = k.value;
        key.flags = k.flags;
        key.data[0] = k.right;
        key.data[1] = k.next_left;
        key.data[2] = std::bit_cast<float>(k.weights);
        curve.Keys().push_back(key);
    }
}

FbxNode* animated_null(FbxScene& scene, const char* name) {
    FbxNode* node = FbxNode::Create(&scene, name);
    node->SetNodeAttribute(FbxNull::Create(&scene, name));
    scene.GetRootNode()->AddChild(node);
    return node;
}

FbxAnimLayer* add_stack(FbxScene& scene, double frames) {
    FbxAnimStack* stack = FbxAnimStack::Create(&scene, "Take 001");
    FbxAnimLayer* layer = FbxAnimLayer::Create(&scene, "BaseLayer");
    stack->AddMember(layer);
    FbxTime stop;
    stop.SetSecondDouble(frames / 24);
    stack->SetLocalTimeSpan({FbxTime(0), stop});
    stack->SetReferenceTimeSpan({FbxTime(0), stop});
    scene.SetCurrentAnimationStack(stack);
    return layer;
}

// One channel per key form; the stored slopes of auto keys are zero, as exporters
// leave them.
FbxScene* key_forms_scene(FbxManager& manager) {
    FbxScene* scene = FbxScene::Create(&manager, "KeyForms");
    scene->GetGlobalSettings().SetTimeMode(FbxTime::eFrames24);
    FbxAnimLayer* layer = add_stack(*scene, 30);
    FbxNode* a = animated_null(*scene, "auto_keys");
    set_keys(*a->LclTranslation.GetCurve(layer, "X", true),
             {{0, 0, kClampProgressive | kWeighted, 0, 0, 0x0D040D04}, {10, 10, kClampProgressive}, {14, 10.5f, kClampProgressive},
              {30, 20, kClampProgressive | kWeighted, 0, 0, 0x26AC0D05}});
    set_keys(*a->LclTranslation.GetCurve(layer, "Y", true), {{0, 0, kTimeIndependent}, {10, 10, kTimeIndependent},
                                                              {14, 12, kTimeIndependent}, {30, 0, kTimeIndependent}});
    set_keys(*a->LclTranslation.GetCurve(layer, "Z", true), {{0, 0, kAuto}, {10, 10, kAuto}, {14, 12, kAuto}, {30, 0, kAuto}});
    FbxNode* b = animated_null(*scene, "other_keys");
    set_keys(*b->LclTranslation.GetCurve(layer, "X", true),
             {{0, 0, kUser | kWeighted, 2, -1, 0x1388'09C4}, {12, 8, kBroken, 3, 0.5f}, {30, 4, kUser, 0, 0}});
    set_keys(*b->LclTranslation.GetCurve(layer, "Y", true),
             {{0, 0, kTcb, 0.5f, 0, std::bit_cast<std::uint32_t>(0.0f)}, {10, 10, kTcb, 0.5f, 0.2f, 0},
              {20, 2, kTcb, -0.3f, 0, std::bit_cast<std::uint32_t>(0.4f)}, {30, 5, kTcb}});
    set_keys(*b->LclTranslation.GetCurve(layer, "Z", true),
             {{0, 1, FbxAnimCurveDef::eInterpolationConstant}, {10, 3, FbxAnimCurveDef::eInterpolationLinear}, {30, -2, kAuto}});
    return scene;
}

FbxAnimLayer* add_layer(FbxScene& scene, const char* name, FbxAnimLayer::EBlendMode mode, double weight) {
    FbxAnimLayer* layer = FbxAnimLayer::Create(&scene, name);
    scene.GetCurrentAnimationStack()->AddMember(layer);
    layer->BlendMode.Set(mode);
    layer->Weight.Set(weight);
    return layer;
}

void ramp(FbxAnimCurve& curve, float from, float to, std::int32_t flags = kClampProgressive) {
    set_keys(curve, {{0, from, flags}, {20, to, flags}});
}

// Layers of every blend: additive by channel with an animated weight, by layer (a
// node of an odd rotation order among them), passthrough, override, muted; a layer
// animating one channel of a vector blends the others with its curve node's values.
FbxScene* layered_scene(FbxManager& manager) {
    FbxScene* scene = FbxScene::Create(&manager, "Layers");
    scene->GetGlobalSettings().SetTimeMode(FbxTime::eFrames24);
    FbxAnimLayer* base = add_stack(*scene, 20);
    FbxNode* a = animated_null(*scene, "by_channel");
    FbxNode* b = animated_null(*scene, "by_layer");
    b->RotationOrder.Set(eEulerZYX);
    for (FbxNode* node : {a, b}) {
        ramp(*node->LclTranslation.GetCurve(base, "X", true), 0, 10, kUser);
        ramp(*node->LclRotation.GetCurve(base, "Z", true), 0, 60);
        node->LclScaling.GetCurveNode(base, true);
    }
    FbxAnimLayer* add = add_layer(*scene, "Add", FbxAnimLayer::eBlendAdditive, 100);
    add->RotationAccumulationMode.Set(FbxAnimLayer::eRotationByChannel);
    add->ScaleAccumulationMode.Set(FbxAnimLayer::eScaleAdditive);
    ramp(*add->Weight.GetCurve(add, nullptr, true), 0, 100, kUser | kWeighted);
    ramp(*a->LclTranslation.GetCurve(add, "Y", true), 0, 5);
    ramp(*a->LclRotation.GetCurve(add, "X", true), 0, 90);
    ramp(*a->LclScaling.GetCurve(add, "Z", true), 0, 2);
    FbxAnimLayer* by_layer = add_layer(*scene, "ByLayer", FbxAnimLayer::eBlendAdditive, 75);
    ramp(*by_layer->Weight.GetCurve(base, nullptr, true), 0, 100);   // not in its layer: the weight stays 75
    ramp(*b->LclRotation.GetCurve(by_layer, "X", true), 0, 90);
    ramp(*b->LclRotation.GetCurve(by_layer, "Y", true), 10, -40);
    set_keys(*b->LclScaling.GetCurve(by_layer, "Y", true), {{0, 1, kAuto}, {10, 3, kAuto}, {20, 2, kAuto}});
    FbxAnimLayer* pass = add_layer(*scene, "Pass", FbxAnimLayer::eBlendOverridePassthrough, 50);
    ramp(*a->LclTranslation.GetCurve(pass, "X", true), 20, 0);
    FbxAnimLayer* over = add_layer(*scene, "Over", FbxAnimLayer::eBlendOverride, 40);
    ramp(*b->LclTranslation.GetCurve(over, "Z", true), -5, 5);
    FbxAnimLayer* muted = add_layer(*scene, "Muted", FbxAnimLayer::eBlendAdditive, 100);
    muted->Mute.Set(true);
    ramp(*a->LclTranslation.GetCurve(muted, "Z", true), 100, 300);
    return scene;
}

// The vendor bakes the same samples for each node and channel from both files.
void expect_same_bake(const VendorGltf& expected, const VendorGltf& seen, const std::vector<std::string>& nodes) {
    EXPECT_EQ(seen.json["animations"].size(), expected.json["animations"].size());
    for (const std::string& node : nodes) {
        for (const char* path : {"translation", "rotation", "scale"}) {
            SCOPED_TRACE(node + " " + path);
            const auto a = expected.samples(node, path), b = seen.samples(node, path);
            ASSERT_EQ(b.size(), a.size());
            for (std::size_t f = 0; f < a.size(); ++f)
                for (std::size_t c = 0; c < a[f].size(); ++c)
                    EXPECT_NEAR(b[f][c], a[f][c], 1e-4 * std::max(1.0f, std::abs(a[f][c]))) << "frame " << f;
        }
    }
}

class TakeAnimation : public FlavourFiles {
protected:
    TakeAnimation() : FlavourFiles("fbx_take_animation_test") {}

    // The vendor's view of the scene written as 7.3 binary and in the flavour.
    bool convert(FbxScene& scene, const std::string& stem, std::optional<VendorGltf>& seven,
                 std::optional<VendorGltf>& flavour) {
        const fs::path converter = lodcmd_oracle::vendor_importer_path();
        if (converter.empty()) {
            lodcmd_oracle::missing_oracle("FBX2glTF (tools/node_modules)");
            return false;
        }
        std::string failure;
        seven = convert_with_vendor_importer(converter, write(scene, stem + "_reference_for_" + GetParam().label, kFlavours[0]), output_dir(), failure);
        flavour = convert_with_vendor_importer(converter, write(scene, stem, GetParam()), output_dir(), failure);
        EXPECT_TRUE(seven && flavour) << failure;
        return seven && flavour;
    }
};

TEST_P(TakeAnimation, VendorImporterBakesEveryKeyFormAsFrom7x) {
    std::optional<VendorGltf> seven, seen;
    if (!convert(*key_forms_scene(*manager_), "key_forms", seven, seen)) return;
    EXPECT_EQ(seen->log.find("zero channels"), std::string::npos) << seen->log;
    ASSERT_EQ(seven->samples("auto_keys", "translation").size(), 31u);
    expect_same_bake(*seven, *seen, {"auto_keys", "other_keys"});
}

TEST_P(TakeAnimation, VendorImporterBakesTheBlendOfTheLayers) {
    std::optional<VendorGltf> seven, seen;
    if (!convert(*layered_scene(*manager_), "layers", seven, seen)) return;
    ASSERT_EQ(seven->samples("by_channel", "translation").size(), 21u);
    expect_same_bake(*seven, *seen, {"by_channel", "by_layer"});
}

// Read back, the take has one layer; its curves give the source's blend at every frame.
TEST_P(TakeAnimation, ReadBackOneLayerHoldsTheBlend) {
    FbxScene* source = layered_scene(*manager_);
    const fs::path path = write(*source, "layers_back", GetParam());
    FbxScene* back = FbxScene::Create(manager_, "back");
    ASSERT_TRUE(read_fbx(path, *back));
    FbxAnimStack* stack = back->GetCurrentAnimationStack();
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->GetMemberCount(), 1);
    const FbxAnimEvaluator blend(*source->GetCurrentAnimationStack());
    const FbxAnimEvaluator flat(*stack);
    for (const char* name : {"by_channel", "by_layer"}) {
        FbxNode* before = source->GetRootNode()->FindChild(name);
        FbxNode* after = back->GetRootNode()->FindChild(name);
        ASSERT_TRUE(before && after) << name;
        for (const char* property : {"Lcl Translation", "Lcl Rotation", "Lcl Scaling"}) {
            for (int frame = 0; frame <= 20; ++frame) {
                SCOPED_TRACE(std::string(name) + " " + property + " frame " + std::to_string(frame));
                FbxTime t;
                t.SetSecondDouble(frame / 24.0);
                double expected[3], seen[3];
                ASSERT_TRUE(blend.GetPropertyValue(before->FindProperty(property), t, expected, 3));
                ASSERT_TRUE(flat.GetPropertyValue(after->FindProperty(property), t, seen, 3));
                for (int c = 0; c < 3; ++c) EXPECT_NEAR(seen[c], expected[c], 1e-4 * std::max(1.0, std::abs(expected[c])));
            }
        }
    }
}

// A layered property: a base and an additive layer over `span_frames`, their keys
// stepping or not.
struct Baked {
    std::size_t keys;
    std::int32_t interpolation;
};

Baked bake_of_two_layers(double span_frames, std::int32_t flags) {
    FbxManager* manager = FbxManager::Create();
    FbxScene* scene = FbxScene::Create(manager, "Bake");
    FbxAnimLayer* base = add_stack(*scene, span_frames);
    FbxNode* node = animated_null(*scene, "node");
    set_keys(*node->LclTranslation.GetCurve(base, "X", true), {{0, 0, flags}, {span_frames, 1, flags}});
    FbxAnimLayer* add = add_layer(*scene, "Add", FbxAnimLayer::eBlendAdditive, 100);
    set_keys(*node->LclTranslation.GetCurve(add, "X", true), {{3, 2, flags}});
    const FbxAnimEvaluator evaluator(*scene->GetCurrentAnimationStack());
    const auto keys = fbx::BakeLayers(evaluator, node->LclTranslation, 3, 24, fbx::kMaxBakedFrames, FbxTime(0));
    const Baked out{keys.at(0).size(), keys.at(0).front().flags & fbx::key_flags::kInterpolationMask};
    manager->Destroy();
    return out;
}

TEST(LayerBaking, SamplesEveryFrameAndKeyAtMostTheirShare) {
    const Baked second = bake_of_two_layers(24, kAuto);
    EXPECT_EQ(second.keys, 25u);   // frames 0 to 24, the key at 3 among them
    EXPECT_EQ(second.interpolation, fbx::key_flags::kCubic);
    // A span of a year of frames is sampled more sparsely.
    const Baked year = bake_of_two_layers(24.0 * 3600 * 24 * 365, kAuto);
    EXPECT_LE(year.keys, static_cast<std::size_t>(fbx::kMaxBakedFrames) + 3);
    EXPECT_GE(year.keys, static_cast<std::size_t>(fbx::kMaxBakedFrames));
    // Stepping curves give constant keys at their keys alone.
    const Baked steps = bake_of_two_layers(24, FbxAnimCurveDef::eInterpolationConstant);
    EXPECT_EQ(steps.keys, 3u);
    EXPECT_EQ(steps.interpolation, fbx::key_flags::kConstant);
}

// Many layered properties over a long span share the take's budget of samples.
TEST(LayerBaking, ThePropertiesOfATakeShareOneBudget) {
    FbxManager* manager = FbxManager::Create();
    FbxScene* scene = FbxScene::Create(manager, "Budget");
    constexpr int nodes = 40;
    constexpr double span = 24.0 * 3600;   // an hour of frames
    FbxAnimLayer* base = add_stack(*scene, span);
    FbxAnimLayer* add = add_layer(*scene, "Add", FbxAnimLayer::eBlendAdditive, 100);
    for (int n = 0; n < nodes; ++n) {
        FbxNode* node = animated_null(*scene, ("node" + std::to_string(n)).c_str());
        set_keys(*node->LclTranslation.GetCurve(base, "X", true), {{0, 0, kAuto}, {span, 1, kAuto}});
        set_keys(*node->LclTranslation.GetCurve(add, "Y", true), {{0, 0, kAuto}, {span, 1, kAuto}});
    }
    const fbx::ExportObjects objects = fbx::ExportObjects::Collect(*scene, {}, true, true);
    const auto properties = fbx::TakeProperties(*scene->GetCurrentAnimationStack(), objects, 24);
    ASSERT_EQ(properties.size(), static_cast<std::size_t>(nodes));
    std::size_t samples = 0;
    for (const auto& p : properties) samples += p.channels.at(0).keys.size();
    EXPECT_LE(samples, static_cast<std::size_t>(fbx::kMaxBakedSamples + 3 * nodes));
    EXPECT_GE(samples, static_cast<std::size_t>(fbx::kMaxBakedSamples) * 9 / 10);
    manager->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Flavours6, TakeAnimation, ::testing::Values(kFlavours[2], kFlavours[3]),
                         [](const auto& info) { return flavour_name(info.param); });

}  // namespace
}  // namespace lodsdk::test
