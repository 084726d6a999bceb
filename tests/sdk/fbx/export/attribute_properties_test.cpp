// Light and camera settings read from a 6.1 file, where they sit in the models, belong
// to the light and camera attributes, under their current names: written as 7.x they
// are properties of the NodeAttribute objects (animated ones with their curve nodes
// connected there), where the vendor's importer reads them; written as 6.x they are
// back in the models.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/fbx/document/document_view.h"
#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxcamera.h"
#include "sdk/scene/fbxlight.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "tests/oracle/missing_oracle.h"
#include "tests/oracle/vendor_importer.h"
#include "tests/sdk/fbx/export/ascii_scenes.h"
#include "tests/sdk/fbx/export/flavour_files.h"
#include "tests/sdk/fbx/export/vendor_gltf.h"

namespace lodsdk::test {
namespace {

namespace fs = std::filesystem;
using fbx::Record;

class AttributeProperties : public FlavourFiles {
protected:
    AttributeProperties() : FlavourFiles("fbx_attribute_properties_test") {}
};

// The curve of an attribute's property channel in the first layer of the current take.
const FbxAnimCurve* curve_of(FbxObject& object, const char* property, int channel = 0) {
    FbxAnimStack* stack = object.GetScene() ? object.GetScene()->GetCurrentAnimationStack() : nullptr;
    if (!stack || stack->GetMemberCount() == 0) return nullptr;
    FbxAnimCurveNode* node = object.FindProperty(property).GetCurveNode(stack->GetMember(0));
    return node ? node->GetCurve(channel) : nullptr;
}

// The light and camera of a scene read from the fixture or from what was written of it.
void expect_settings_on_the_attributes(FbxScene& scene) {
    FbxNode* spot = scene.GetRootNode()->FindChild("spot");
    FbxNode* camera = scene.GetRootNode()->FindChild("camera");
    ASSERT_TRUE(spot && camera);
    auto* light = FbxCast<FbxLight>(spot->GetNodeAttribute());
    auto* lens = FbxCast<FbxCamera>(camera->GetNodeAttribute());
    ASSERT_TRUE(light && lens);
    EXPECT_EQ(light->LightType.Get(), FbxLight::eSpot);
    EXPECT_DOUBLE_EQ(light->Intensity.Get(), 80);
    EXPECT_DOUBLE_EQ(light->InnerAngle.Get(), 20);
    EXPECT_DOUBLE_EQ(light->OuterAngle.Get(), 50);
    EXPECT_TRUE(light->FindProperty("CastLight").IsValid());
    EXPECT_DOUBLE_EQ(light->Color.Get()[1], 0.5);
    EXPECT_DOUBLE_EQ(lens->FieldOfView.Get(), 40);
    EXPECT_DOUBLE_EQ(lens->FarPlane.Get(), 500);
    for (const char* name : {"Intensity", "Color", "Cone angle", "OuterAngle", "LightType"})
        EXPECT_FALSE(spot->FindProperty(name).IsValid()) << name << " left on the model";
    EXPECT_FALSE(camera->FindProperty("FieldOfView").IsValid());
    EXPECT_TRUE(spot->FindProperty("Note").IsValid()) << "the user property moved";
    EXPECT_TRUE(spot->FindProperty("Lcl Translation").IsValid());

    const FbxAnimCurve* intensity = curve_of(*light, "Intensity");
    const FbxAnimCurve* red = curve_of(*light, "Color", 0);
    const FbxAnimCurve* cone = curve_of(*light, "OuterAngle");
    const FbxAnimCurve* fov = curve_of(*lens, "FieldOfView");
    ASSERT_TRUE(intensity && red && cone && fov);
    EXPECT_FLOAT_EQ(intensity->KeyGetValue(1), 20);
    EXPECT_FLOAT_EQ(red->KeyGetValue(1), 0);
    EXPECT_FLOAT_EQ(cone->KeyGetValue(1), 30);
    EXPECT_FLOAT_EQ(fov->KeyGetValue(1), 60);
    EXPECT_EQ(curve_of(*spot, "Intensity"), nullptr);
}

TEST_P(AttributeProperties, ReadFrom61AndWrittenTheyStayOnTheAttributes) {
    FbxScene* scene = read(source(ascii_scene_6100_light_camera(), "read"));
    expect_settings_on_the_attributes(*scene);
    expect_settings_on_the_attributes(*read(write(*scene, "back")));
}

// What the file holds: 7.x NodeAttribute properties with OP links from their curve
// nodes; 6.x model properties and take channels under the 6.x names.
TEST_P(AttributeProperties, WrittenInTheRecordsOfTheVersion) {
    const fbx::Document doc = parse_file(write(*read(source(ascii_scene_6100_light_camera(), "records")), "records"));
    fbx::DocumentView view;
    std::string error;
    ASSERT_TRUE(view.Build(doc, error)) << error;
    const Record* objects = doc.Find("Objects");
    ASSERT_NE(objects, nullptr);
    auto properties_of = [&](const char* kind, const char* subclass) -> const Record* {
        for (const Record& r : objects->children) {
            if (r.name != kind || r.values.empty() || r.values.back().ToString() != subclass) continue;
            return r.Find(GetParam().version >= 7000 ? "Properties70" : "Properties60");
        }
        return nullptr;
    };
    auto names = [](const Record* properties) {
        std::vector<std::string> out;
        if (properties)
            for (const Record& p : properties->children) out.push_back(p.values.at(0).ToString());
        return out;
    };
    auto has = [](const std::vector<std::string>& all, const char* name) {
        return std::find(all.begin(), all.end(), name) != all.end();
    };
    const std::vector<std::string> model = names(properties_of("Model", "Light"));
    if (GetParam().version >= 7000) {
        const std::vector<std::string> light = names(properties_of("NodeAttribute", "Light"));
        for (const char* name : {"LightType", "CastLight", "Color", "Intensity", "InnerAngle", "OuterAngle", "Fog"}) {
            EXPECT_TRUE(has(light, name)) << name;
            EXPECT_FALSE(has(model, name)) << name;
        }
        EXPECT_TRUE(has(names(properties_of("NodeAttribute", "Camera")), "FieldOfView"));
        EXPECT_TRUE(has(model, "Note"));
        // Each animated setting's curve node is linked to the attribute's property.
        std::vector<std::string> linked;
        for (const fbx::Connection& c : view.Connections())
            if (c.kind == fbx::ConnectionKind::ObjectProperty && view.FindObject(c.parent) &&
                view.FindObject(c.parent)->kind == "NodeAttribute")
                linked.push_back(c.parentProperty);
        std::sort(linked.begin(), linked.end());
        EXPECT_EQ(linked, (std::vector<std::string>{"Color", "FieldOfView", "Intensity", "OuterAngle"}));
    } else {
        for (const char* name : {"LightType", "CastLight", "Color", "Intensity", "InnerAngle", "OuterAngle", "Note"})
            EXPECT_TRUE(has(model, name)) << name;
        EXPECT_FALSE(has(model, "Cone angle"));
        const Record* take = doc.Find("Takes") ? doc.Find("Takes")->Find("Take") : nullptr;
        ASSERT_NE(take, nullptr);
        std::vector<std::string> channels;
        for (const Record& entry : take->children)
            for (const Record& c : entry.children)
                if (c.name == "Channel") channels.push_back(c.values.at(0).ToString());
        std::sort(channels.begin(), channels.end());
        EXPECT_EQ(channels, (std::vector<std::string>{"Color", "FieldOfView", "Intensity", "OuterAngle"}));
    }
}

TEST_P(AttributeProperties, VendorImporterSeesTheLightAndCameraOfThe61File) {
    const fs::path converter = lodcmd_oracle::vendor_importer_path();
    if (converter.empty()) {
        lodcmd_oracle::missing_oracle("FBX2glTF (tools/node_modules)");
        return;
    }
    const fs::path input = source(ascii_scene_6100_light_camera(), "vendor");
    std::string failure;
    const std::optional<VendorGltf> before = convert_with_vendor_importer(converter, input, output_dir(), failure);
    const std::optional<VendorGltf> after =
        convert_with_vendor_importer(converter, write(*read(input), "vendor"), output_dir(), failure);
    ASSERT_TRUE(before && after) << failure;
    // The vendor reads the fixture's colour and intensity, but not its spot angles under
    // their older names: the output shows the angles the fixture gives.
    const auto& light = before->light_of("spot");
    ASSERT_EQ(light["type"].string(), "spot");   // the fixture's, not the default light
    EXPECT_NEAR(light["color"].array().at(1).number(), 0.5, 1e-6);
    const auto& seen = after->light_of("spot");
    EXPECT_EQ(seen["type"].string(), "spot");
    EXPECT_NEAR(seen["intensity"].number(), light["intensity"].number(), 1e-6);
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(seen["color"].array().at(c).number(), light["color"].array().at(c).number(), 1e-6) << c;
    constexpr double degree = 3.14159265358979323846 / 180;
    EXPECT_NEAR(seen["spot"]["innerConeAngle"].number(), 20 * degree, 1e-6);
    EXPECT_NEAR(seen["spot"]["outerConeAngle"].number(), 50 * degree, 1e-6);
    const auto& camera = before->camera_of("camera")["perspective"];
    const auto& lens = after->camera_of("camera")["perspective"];
    ASSERT_EQ(camera["zfar"].number(), 500);
    for (const char* field : {"yfov", "znear", "zfar", "aspectRatio"})
        EXPECT_NEAR(lens[field].number(), camera[field].number(), 1e-6) << field;
}

INSTANTIATE_TEST_SUITE_P(AllFlavours, AttributeProperties, ::testing::ValuesIn(kFlavours),
                         [](const auto& info) { return flavour_name(info.param); });

}  // namespace
}  // namespace lodsdk::test
