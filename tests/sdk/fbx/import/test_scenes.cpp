#include "tests/sdk/fbx/import/test_scenes.h"

#include "tests/sdk/fbx/import/document_builder.h"
#include "tests/sdk/fbx/import/legacy_scenes.h"

namespace lodsdk::fbx::test {

namespace {

constexpr std::int64_t frame = 1924423250;   // one frame at 24 fps, in ticks

std::vector<double> identity_translated(double x, double y, double z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

// The mesh payload: a Geometry object in 7.x, the Model itself in 6.x. Returns the
// key the mesh's deformers connect to.
std::int64_t add_mesh(DocumentBuilder& b, std::int64_t model, const std::string& name,
                      const std::vector<double>& vertices, const std::vector<std::int32_t>& pvi) {
    std::int64_t holder = model;
    if (b.v7()) {
        holder = b.object("Geometry", "Geometry", name, "Mesh");
        b.connect(holder, model);
    }
    b.add_mesh_data(b.record_of(holder), vertices, pvi);
    return holder;
}

Record matrix(const DocumentBuilder& b, const std::string& name, const std::vector<double>& m) {
    return b.doubles(name, m);
}

}  // namespace

Document rigged_strip(std::uint32_t version, bool ascii) {
    DocumentBuilder b(version, ascii);
    const bool v7 = b.v7();
    const bool shape_objects = version >= 7200;
    b.global_settings({int_prop("UpAxis", 2), int_prop("UpAxisSign", 1), int_prop("FrontAxis", 1),
                       int_prop("FrontAxisSign", -1), int_prop("CoordAxis", 0), int_prop("CoordAxisSign", 1),
                       double_prop("UnitScaleFactor", 100), time_prop("TimeSpanStart", 0),
                       time_prop("TimeSpanStop", 10 * frame), int_prop("TimeMode", 11, "enum")});

    std::vector<Prop> model_props = {vector_prop("Lcl Translation", 1, 2, 3)};
    if (!shape_objects) model_props.push_back({"Bulge", "Number", {Value::Float64(40)}, "A+N"});
    std::int64_t model = b.object("Model", "Model", "strip", "Mesh", model_props);
    b.connect(model, DocumentBuilder::root);
    const std::vector<double> vertices = {0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 1, 1, 0, 1, 2, 0, 1};
    std::int64_t mesh = add_mesh(b, model, "strip", vertices, {0, 1, 4, ~3, 1, 2, 5, ~4});
    Record& geometry = b.record_of(mesh);
    geometry.children.push_back(b.ints("Edges", {0, 1, 2, 3, 5, 6, 7}));
    geometry.children.push_back(b.layer_element("LayerElementNormal", 0, "", "ByPolygonVertex", "Direct",
                                                b.doubles("Normals", std::vector<double>{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0,
                                                                                         0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0})));
    Record uv_index = b.ints("UVIndex", {0, 1, 4, 3, 1, 2, 5, 4});
    geometry.children.push_back(b.layer_element("LayerElementUV", 0, "map1", "ByPolygonVertex", "IndexToDirect",
                                                b.doubles("UV", {0, 0, 0.5, 0, 1, 0, 0, 1, 0.5, 1, 1, 1}), &uv_index));
    geometry.children.push_back(b.layer_element("LayerElementMaterial", 0, "", "AllSame", "IndexToDirect",
                                                b.ints("Materials", {0})));
    geometry.children.push_back(DocumentBuilder::layer(
        0, {{"LayerElementNormal", 0}, {"LayerElementMaterial", 0}, {"LayerElementUV", 0}}));
    if (!shape_objects) {
        Record shape = make_record("Shape", {Value::String("Bulge")});
        shape.block = true;
        shape.children.push_back(b.ints("Indexes", {4, 5}));
        shape.children.push_back(b.doubles("Vertices", {0, 1, 0, 0, 1, 0}));
        shape.children.push_back(b.doubles("Normals", {0, 0, 0, 0, 0, 0}));
        b.record_of(mesh).children.push_back(std::move(shape));
        if (version >= 7000)
            b.record_of(mesh).children.insert(
                b.record_of(mesh).children.begin(),
                b.properties({{"Bulge", "Number", {Value::Float64(40)}, "A+N"}}));
    }

    std::int64_t material = b.object("Material", "Material", "red", "",
                                     {{"DiffuseColor", "Color", {Value::Float64(1), Value::Float64(0), Value::Float64(0)}, "A"}});
    b.record_of(material).children.push_back(make_record("ShadingModel", {Value::String("phong")}));
    b.connect(material, model);

    std::int64_t joint1 = b.object("Model", "Model", "joint1", "LimbNode");
    std::int64_t joint2 = b.object("Model", "Model", "joint2", "LimbNode", {vector_prop("Lcl Translation", 1, 0, 0)});
    b.connect(joint1, DocumentBuilder::root);
    b.connect(joint2, joint1);
    if (v7) {
        for (std::int64_t joint : {joint1, joint2}) {
            std::int64_t attribute = b.object("NodeAttribute", "NodeAttribute", "", "LimbNode");
            b.record_of(attribute).children.push_back(make_record("TypeFlags", {Value::String("Skeleton")}));
            b.connect(attribute, joint);
        }
    }

    std::int64_t skin = b.object("Deformer", "Deformer", "skin", "Skin");
    b.record_of(skin).children.push_back(make_record("Link_DeformAcuracy", {Value::Float64(50)}));
    b.connect(skin, mesh);
    const std::int64_t joints[2] = {joint1, joint2};
    for (int j = 0; j < 2; ++j) {
        std::int64_t cluster = b.object("Deformer", "SubDeformer", "cluster" + std::to_string(j + 1), "Cluster");
        Record& c = b.record_of(cluster);
        c.children.push_back(b.ints("Indexes", j == 0 ? std::vector<std::int32_t>{0, 1, 3, 4} : std::vector<std::int32_t>{1, 2, 4, 5}));
        c.children.push_back(b.doubles("Weights", j == 0 ? std::vector<double>{1, 0.5, 1, 0.5} : std::vector<double>{0.5, 1, 0.5, 1}));
        c.children.push_back(matrix(b, "Transform", identity_translated(-j, 0, 0)));
        c.children.push_back(matrix(b, "TransformLink", identity_translated(j, 0, 0)));
        b.connect(cluster, skin);
        b.connect(joints[j], cluster);
    }

    std::int64_t pose = b.object("Pose", "Pose", "bind", "BindPose");
    Record& pose_record = b.record_of(pose);
    pose_record.children.push_back(make_record("Type", {Value::String("BindPose")}));
    pose_record.children.push_back(make_record("NbPoseNodes", {Value::Int32(2)}));
    for (int j = 0; j < 2; ++j) {
        Record node_ref = v7 ? make_record("Node", {Value::Int64(joints[j])})
                             : make_record("Node", {Value::String(JoinObjectName(j == 0 ? "joint1" : "joint2", "Model", ascii))});
        pose_record.children.push_back(
            make_record("PoseNode", {}, {node_ref, matrix(b, "Matrix", identity_translated(j, 0, 0))}));
    }

    std::int64_t weight_target = mesh;   // 7100: the geometry property named after the target
    if (shape_objects) {
        std::int64_t blend = b.object("Deformer", "Deformer", "blend", "BlendShape");
        std::int64_t channel = b.object("Deformer", "SubDeformer", "Bulge", "BlendShapeChannel",
                                        {{"DeformPercent", "Number", {Value::Float64(40)}, "A"}});
        b.record_of(channel).children.push_back(b.doubles("FullWeights", {100}));
        std::int64_t shape = b.object("Geometry", "Geometry", "Bulge", "Shape");
        b.record_of(shape).children.push_back(b.ints("Indexes", {4, 5}));
        b.record_of(shape).children.push_back(b.doubles("Vertices", {0, 1, 0, 0, 1, 0}));
        b.record_of(shape).children.push_back(b.doubles("Normals", {0, 0, 0, 0, 0, 0}));
        b.connect(blend, mesh);
        b.connect(channel, blend);
        b.connect(shape, channel);
        weight_target = channel;
    }

    Record takes = make_record("Takes", {}, {make_record("Current", {Value::String("Take 001")})});
    Record take = make_record("Take", {Value::String("Take 001")},
                              {make_record("FileName", {Value::String("Take_001.tak")}),
                               make_record("LocalTime", {Value::Int64(0), Value::Int64(10 * frame)}),
                               make_record("ReferenceTime", {Value::Int64(0), Value::Int64(10 * frame)})});
    if (v7) {
        std::int64_t stack = b.object("AnimationStack", "AnimStack", "Take 001", "",
                                      {time_prop("LocalStop", 10 * frame), time_prop("ReferenceStop", 10 * frame)});
        std::int64_t layer = b.object("AnimationLayer", "AnimLayer", "BaseLayer", "");
        std::int64_t node = b.object("AnimationCurveNode", "AnimCurveNode", "T", "",
                                     {double_prop("d|X", 0, "Number"), double_prop("d|Y", 0, "Number"),
                                      double_prop("d|Z", 0, "Number")});
        std::int64_t curve = b.object("AnimationCurve", "AnimCurve", "", "");
        Record& c = b.record_of(curve);
        c.children.push_back(make_record("Default", {Value::Float64(0)}));
        c.children.push_back(make_record("KeyVer", {Value::Int32(4009)}));
        c.children.push_back(b.longs("KeyTime", {0, 10 * frame}));
        c.children.push_back(b.floats("KeyValueFloat", {0, 5}));
        c.children.push_back(b.ints("KeyAttrFlags", {4}));
        c.children.push_back(b.floats("KeyAttrDataFloat", {0, 0, 0, 0}));
        c.children.push_back(b.ints("KeyAttrRefCount", {2}));
        b.connect(layer, stack);
        b.connect(node, layer);
        b.connect_property(node, joint1, "Lcl Translation");
        b.connect_property(curve, node, "d|X");

        std::int64_t weight_node = b.object("AnimationCurveNode", "AnimCurveNode", "DeformPercent", "",
                                            {double_prop("d|DeformPercent", 40, "Number")});
        std::int64_t weight_curve = b.object("AnimationCurve", "AnimCurve", "", "");
        Record& w = b.record_of(weight_curve);
        w.children.push_back(b.longs("KeyTime", {0, 5 * frame}));
        w.children.push_back(b.floats("KeyValueFloat", {0, 100}));
        b.connect(weight_node, layer);
        b.connect_property(weight_node, weight_target, shape_objects ? "DeformPercent" : "Bulge");
        b.connect_property(weight_curve, weight_node, "d|DeformPercent");
    } else {
        Record x = make_record("Channel", {Value::String("X")},
                               {make_record("Default", {Value::Float64(0)}), make_record("KeyVer", {Value::Int32(4005)}),
                                make_record("KeyCount", {Value::Int32(2)}),
                                make_record("Key", {Value::Int64(0), Value::Float64(0), Value::Boolean('L'),
                                                    Value::Int64(10 * frame), Value::Float64(5), Value::Boolean('L')})});
        Record t = make_record("Channel", {Value::String("T")}, {x});
        Record transform = make_record("Channel", {Value::String("Transform")}, {t});
        take.children.push_back(make_record("Model", {Value::String(JoinObjectName("joint1", "Model", ascii))},
                                            {make_record("Version", {Value::Float64(1.1)}), transform}));
        Record bulge = make_record("Channel", {Value::String("Bulge")},
                                   {make_record("Default", {Value::Float64(40)}),
                                    make_record("Key", {Value::Int64(0), Value::Float64(0), Value::Boolean('L'),
                                                        Value::Int64(5 * frame), Value::Float64(100), Value::Boolean('L')})});
        take.children.push_back(make_record("Model", {Value::String(JoinObjectName("strip", "Model", ascii))},
                                            {make_record("Version", {Value::Float64(1.1)}), bulge}));
    }
    takes.children.push_back(std::move(take));
    b.takes(std::move(takes));
    return b.take();
}

Document uv_layer_scene(const std::string& mapping, const std::string& reference, bool indexed) {
    DocumentBuilder b(7400, false);
    std::int64_t model = b.object("Model", "Model", "m", "Mesh");
    b.connect(model, DocumentBuilder::root);
    std::int64_t mesh = add_mesh(b, model, "m", {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {0, 1, ~2, 2, 1, ~3});
    std::vector<double> uv;
    for (int i = 0; i < 6; ++i) uv.insert(uv.end(), {0.1 * i, 1.0 - 0.1 * i});
    Record index = b.ints("UVIndex", {5, 4, 3, 2, 1, 0});
    b.record_of(mesh).children.push_back(
        b.layer_element("LayerElementUV", 0, "map1", mapping, reference, b.doubles("UV", uv), indexed ? &index : nullptr));
    return b.take();
}

Document ngon_multi_material_scene(std::uint32_t version) {
    DocumentBuilder b(version, false);
    std::int64_t model = b.object("Model", "Model", "ngons", "Mesh");
    b.connect(model, DocumentBuilder::root);
    std::vector<double> points;
    for (int i = 0; i < 10; ++i) points.insert(points.end(), {double(i % 5), double(i / 5), 0});
    std::int64_t mesh = add_mesh(b, model, "ngons", points, {0, 1, ~5, 1, 2, 7, ~6, 2, 3, 4, 9, 8, ~7});
    b.record_of(mesh).children.push_back(
        b.layer_element("LayerElementMaterial", 0, "", "ByPolygon", "IndexToDirect", b.ints("Materials", {0, 1, 0})));
    for (const char* name : {"stone", "moss"}) {
        std::int64_t material = b.object("Material", "Material", name, "");
        b.connect(material, model);
    }
    return b.take();
}

Document axes_scene(int up, int up_sign, int front, int front_sign, int coord, int coord_sign, double unit) {
    DocumentBuilder b(7400, false);
    b.global_settings({int_prop("UpAxis", up), int_prop("UpAxisSign", up_sign), int_prop("FrontAxis", front),
                       int_prop("FrontAxisSign", front_sign), int_prop("CoordAxis", coord),
                       int_prop("CoordAxisSign", coord_sign), double_prop("UnitScaleFactor", unit),
                       double_prop("OriginalUnitScaleFactor", unit)});
    std::int64_t model = b.object("Model", "Model", "n", "Null");
    b.connect(model, DocumentBuilder::root);
    return b.take();
}

Document single_mesh(const std::vector<double>& vertices, const std::vector<std::int32_t>& polygon_vertex_index) {
    DocumentBuilder b(7400, false);
    std::int64_t model = b.object("Model", "Model", "m", "Mesh");
    b.connect(model, DocumentBuilder::root);
    add_mesh(b, model, "m", vertices, polygon_vertex_index);
    return b.take();
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seed_files() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
    auto add = [&out](const std::string& name, const Document& doc, std::uint32_t version, bool ascii) {
        if (ascii) {
            std::string text = WriteAscii(doc, version);
            out.emplace_back(name + "_" + std::to_string(version) + "_ascii.fbx",
                             std::vector<std::uint8_t>(text.begin(), text.end()));
        } else {
            out.emplace_back(name + "_" + std::to_string(version) + "_binary.fbx", WriteBinary(doc, version));
        }
    };
    for (std::uint32_t version : {6100u, 7100u, 7400u, 7500u})
        for (bool ascii : {false, true}) add("rigged_strip", rigged_strip(version, ascii), version, ascii);
    add("ngons", ngon_multi_material_scene(7400), 7400, false);
    add("ngons", ngon_multi_material_scene(6100), 6100, true);
    add("uv_indexed", uv_layer_scene("ByPolygonVertex", "IndexToDirect", true), 7400, false);
    add("axes", axes_scene(2, 1, 1, -1, 0, 1, 2.54), 7700, true);
    for (std::uint32_t version : {3000u, 5000u, 5800u})
        for (bool ascii : {false, true})
            if (!(ascii && version == 3000))
                out.emplace_back("legacy_" + std::to_string(version) + (ascii ? "_ascii.fbx" : "_binary.fbx"),
                                 legacy_file(version, ascii));
    return out;
}

}  // namespace lodsdk::fbx::test
