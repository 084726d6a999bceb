// 6.1 take channels: transform, user, light and camera properties (vectors and colours
// by their sub-channels) in every key form, kept through a write in 7.3 and 6.0 and a
// second read; an unreadable channel is dropped with a warning, never the scene.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "sdk/fbx/export/document_6.h"
#include "sdk/fbx/export/document_7.h"
#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxnode.h"
#include "tests/sdk/fbx/import/import_fixture.h"
#include "tests/sdk/fbx/import/quirk_scenes.h"

namespace lodsdk::fbx {
namespace {

// "Object.Property.Channel" -> keys, over every stack and layer; a node attribute is
// named after its node ("Lamp/attribute").
std::map<std::string, int> curve_keys(FbxScene& scene) {
    std::map<std::string, int> out;
    for (int s = 0; s < scene.GetSrcObjectCount<FbxAnimStack>(); ++s) {
        FbxAnimStack* stack = scene.GetSrcObject<FbxAnimStack>(s);
        for (int l = 0; l < stack->GetMemberCount(); ++l) {
            FbxAnimLayer* layer = stack->GetMember(l);
            for (int n = 0; n < layer->GetMemberCount(); ++n) {
                FbxAnimCurveNode* node = layer->GetMember(n);
                FbxString property;
                const FbxObject* target = node->GetAnimatedObject(&property);
                std::string owner = target ? target->GetName() : "?";
                if (const auto* attribute = FbxCast<FbxNodeAttribute>(target); attribute && attribute->GetNode())
                    owner = std::string(attribute->GetNode()->GetName()) + "/attribute";
                for (int c = 0; c < node->GetChannelsCount(); ++c)
                    if (const FbxAnimCurve* curve = node->GetCurve(c))
                        out[owner + "." + property.Str() + "." + node->GetChannelName(c).Str()] = curve->KeyGetCount();
            }
        }
    }
    return out;
}

const std::map<std::string, int> kExpected = {
    {"Box.Lcl Translation.X", 2}, {"Box.Lcl Translation.Y", 2}, {"Box.Lcl Translation.Z", 2},
    {"Box.Weight.Weight", 2},     {"Box.Offset.X", 2},          {"Box.Offset.Y", 2},
    {"Box.Offset.Z", 2},          {"Box.Tint.X", 2},            {"Box.Tint.Y", 2},
    {"Box.Tint.Z", 2},            {"Box.Count.Count", 2},       {"Box.Enabled.Enabled", 2},
    {"Lamp/attribute.Color.X", 2}, {"Lamp/attribute.Color.Y", 2}, {"Lamp/attribute.Color.Z", 3},
    {"Lamp/attribute.Intensity.Intensity", 3}, {"Cam/attribute.FieldOfView.FieldOfView", 2},
    {"Cam/attribute.Roll.Roll", 2}, {"Cam/attribute.FocalLength.FocalLength", 2},
};


// The ASCII text, or the same records written by the binary record writer.
std::vector<std::uint8_t> input(const std::string& text, bool binary) {
    return binary ? test::binary_61(text) : std::vector<std::uint8_t>(text.begin(), text.end());
}

struct Output {
    const char* name;
    bool version6;
    bool ascii;
};

class TakeChannels : public ::testing::TestWithParam<bool> {};

TEST_P(TakeChannels, EveryCurveAndKeyIsReadAndSurvivesEveryFbxWriter) {
    test::ImportedScene first;
    ASSERT_TRUE(first.import_bytes(input(test::animated_take_text(), GetParam()))) << first.error();
    EXPECT_TRUE(first.status().GetWarnings().empty());
    EXPECT_EQ(curve_keys(first.scene()), kExpected);
    // FocalLength is not declared by the camera model: it is declared on the camera so
    // the curve stays.
    EXPECT_TRUE(first.node("Cam")->GetNodeAttribute()->FindProperty("FocalLength").IsValid());

    for (const Output& out : {Output{"7.3 binary", false, false}, Output{"7.3 ASCII", false, true},
                              Output{"6.0 binary", true, false}, Output{"6.0 ASCII", true, true}}) {
        SCOPED_TRACE(out.name);
        WriteRequest request;
        request.version = out.version6 ? 6100 : 7300;
        request.ascii = out.ascii;
        const Document written =
            out.version6 ? BuildDocument6(first.scene(), request) : BuildDocument7(first.scene(), request);
        test::ImportedScene second;
        ASSERT_TRUE(second.import_document(written, request.version, out.ascii)) << second.error();
        EXPECT_EQ(curve_keys(second.scene()), kExpected);
    }
}

TEST_P(TakeChannels, AnUnreadableChannelIsDroppedWithOneWarning) {
    const std::string broken = "Channel: \"ConeAngle\" {\nKey: 0,1,U,z,46186158000,2,L\n}\nChannel: \"Fog\" {\nKey: 0,1,Q\n}\n";
    test::ImportedScene imported;
    ASSERT_TRUE(imported.import_bytes(input(test::animated_take_text(broken), GetParam()))) << imported.error();
    EXPECT_EQ(curve_keys(imported.scene()), kExpected);
    ASSERT_EQ(imported.status().GetWarnings().size(), 1u);
    const std::string warning = imported.status().GetWarnings()[0].Str();
    EXPECT_NE(warning.find("ConeAngle"), std::string::npos) << warning;
    EXPECT_NE(warning.find("unknown tangent mode 'z'"), std::string::npos) << warning;
    EXPECT_NE(warning.find("(and 1 more)"), std::string::npos) << warning;
}

INSTANTIATE_TEST_SUITE_P(Encodings, TakeChannels, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "binary" : "ascii"; });

}  // namespace
}  // namespace lodsdk::fbx
