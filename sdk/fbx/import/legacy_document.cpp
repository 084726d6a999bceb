#include "sdk/fbx/import/legacy_document.h"

#include "sdk/fbx/document/takes.h"

#include <array>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lodsdk::fbx {

namespace {

constexpr std::uint32_t kFirstVersion6 = 6000;
constexpr std::uint32_t kUpgradedVersion = 6100;

Record& Add(Record& parent, std::string name, std::vector<Value> values = {}) {
    Record& r = parent.Add(std::move(name));
    r.values = std::move(values);
    return r;
}

Record& AddBlock(Record& parent, std::string name, std::vector<Value> values = {}) {
    Record& r = Add(parent, std::move(name), std::move(values));
    r.block = true;
    return r;
}

// The first child so named, to move its values into the upgraded document.
Record* Child(Record& parent, std::string_view name) {
    for (Record& c : parent.children)
        if (c.name == name) return &c;
    return nullptr;
}

std::string FirstText(const Record* r) {
    return r && !r->values.empty() && r->values[0].IsString() ? r->values[0].ToString() : std::string();
}

std::size_t ElementCount(const Record& r) {
    std::size_t n = 0;
    for (const Value& v : r.values) n += v.IsArray() ? v.ArraySize() : 1;
    return n;
}

// The defaults of a Transform channel group ("T", "R", "S") as three values.
bool GroupDefaults(const Record& transform, std::string_view group, std::array<double, 3>& out) {
    const Record* g = FindChannel(transform, group);
    if (!g) return false;
    static constexpr std::array<std::string_view, 3> kAxes = {"X", "Y", "Z"};
    bool any = false;
    for (std::size_t i = 0; i < kAxes.size(); ++i) {
        const Record* axis = FindChannel(*g, kAxes[i]);
        const Record* d = axis ? axis->Find("Default") : nullptr;
        if (d && !d->values.empty() && d->values[0].IsNumber()) {
            out[i] = d->values[0].ToDouble();
            any = true;
        }
    }
    return any;
}

Record Property(const std::string& name, const std::string& type, std::vector<Value> values,
                const std::string& flags = "A") {
    Record r;
    r.name = "Property";
    r.values = {Value::String(name), Value::String(type), Value::String(flags)};
    for (Value& v : values) r.values.push_back(std::move(v));
    return r;
}

// A 5.x attribute field copied into a 6.1 property: record name, value index, property.
struct FieldProperty {
    const char* field;
    std::size_t first;
    std::size_t count;
    const char* name;
    const char* type;
};

constexpr FieldProperty kLightFields[] = {
    {"LightType", 0, 1, "LightType", "enum"},   {"CastLight", 0, 1, "CastLight", "bool"},
    {"Color", 0, 3, "Color", "ColorRGB"},        {"Intensity", 0, 1, "Intensity", "Number"},
    {"ConeAngle", 0, 1, "Cone angle", "Number"}, {"Fog", 0, 1, "Fog", "Number"},
};

constexpr FieldProperty kCameraFields[] = {
    {"Position", 0, 3, "Position", "Vector"},
    {"Up", 0, 3, "UpVector", "Vector"},
    {"LookAt", 0, 3, "InterestPosition", "Vector"},
    {"Roll", 0, 1, "Roll", "Number"},
    {"Aperture", 0, 1, "FieldOfView", "FieldOfView"},
    {"FieldOfViewXProperty", 0, 1, "FieldOfViewX", "FieldOfView"},
    {"FieldOfViewYProperty", 0, 1, "FieldOfViewY", "FieldOfView"},
    {"FocalLength", 0, 1, "FocalLength", "Number"},
    {"NearPlane", 0, 1, "NearPlane", "double"},
    {"FarPlane", 0, 1, "FarPlane", "double"},
    {"AspectW", 0, 1, "AspectWidth", "double"},
    {"AspectH", 0, 1, "AspectHeight", "double"},
    {"PixelRatio", 0, 1, "PixelAspectRatio", "double"},
    {"CameraAperture", 0, 1, "FilmWidth", "double"},
    {"CameraAperture", 1, 1, "FilmHeight", "double"},
    {"SqueezeRatio", 0, 1, "FilmSqueezeRatio", "double"},
    {"BackGroundColor", 0, 3, "BackgroundColor", "Color"},
};

constexpr FieldProperty kBoneFields[] = {
    {"Size", 0, 1, "Size", "Number"},
    {"Color", 0, 3, "Color", "ColorRGB"},
};

// Material fields: 5.x name, 6.1 property and type.
constexpr FieldProperty kMaterialFields[] = {
    {"Ambient", 0, 3, "AmbientColor", "ColorRGB"},
    {"Diffuse", 0, 3, "DiffuseColor", "ColorRGB"},
    {"Specular", 0, 3, "SpecularColor", "ColorRGB"},
    {"Emissive", 0, 3, "EmissiveColor", "ColorRGB"},
    {"Shininess", 0, 1, "ShininessExponent", "double"},
    {"Alpha", 0, 1, "Opacity", "double"},
    {"Reflectivity", 0, 1, "ReflectionFactor", "double"},
};

template <std::size_t N>
void CopyFields(const Record& from, const FieldProperty (&fields)[N], Record& properties) {
    for (const FieldProperty& f : fields) {
        const Record* r = from.Find(f.field);
        if (!r || r->values.size() < f.first + f.count) continue;
        std::vector<Value> values;
        for (std::size_t i = f.first; i < f.first + f.count; ++i) {
            if (!r->values[i].IsNumber()) break;
            values.push_back(r->values[i]);
        }
        // Switches and choices are not animatable, as 6.1 writers flag them.
        const bool fixed = std::string_view(f.type) == "enum" || std::string_view(f.type) == "bool";
        if (values.size() == f.count)
            properties.children.push_back(Property(f.name, f.type, std::move(values), fixed ? "" : "A"));
    }
}

class LegacyUpgrade {
public:
    explicit LegacyUpgrade(Document& legacy) : mIn(legacy), mAscii(legacy.ascii) {
        mObjects.name = "Objects";
        mObjects.block = true;
        mConnections.name = "Connections";
        mConnections.block = true;
    }

    Document Run() {
        Document out;
        out.version = kUpgradedVersion;
        out.ascii = mAscii;
        Record* takes = nullptr;
        for (Record& r : mIn.records)
            if (r.name == "Takes") takes = &r;
        if (takes) IndexTakeEntries(*takes);
        for (Record& r : mIn.records) {
            if (r.name == "Model") AddModel(r);
            else if (r.name == "SceneGenericPersistence") mSceneData.push_back(&r);
            else if (r.name == "Pose") AddPose(r);
        }
        for (Record* r : mSceneData) AddSceneData(*r);
        for (const std::string& model : mModels)
            if (!mHasParent.count(model)) Connect(Ref(model, "Model"), Ref("Scene", "Model"));
        for (Record& r : mIn.records) {
            if (r.name == "FBXHeaderExtension") out.records.push_back(Header(std::move(r)));
            else if (r.name == "FileId" || r.name == "CreationTime" || r.name == "Creator")
                out.records.push_back(std::move(r));
        }
        out.records.push_back(std::move(mObjects));
        out.records.push_back(std::move(mConnections));
        if (takes) out.records.push_back(NormalisedTakes(std::move(*takes)));
        return out;
    }

private:
    // The bare name of a reference that may be "Class::Name", "Name\0\1Class" or "Name".
    std::string BareName(const Value& v) const {
        if (!v.IsString()) return {};
        return SplitObjectName(v.ToString(), mAscii).name;
    }
    Value Ref(const std::string& name, const char* className) const {
        return Value::String(JoinObjectName(name, className, mAscii));
    }
    void Connect(Value child, Value parent) {
        Add(mConnections, "Connect", {Value::String("OO"), std::move(child), std::move(parent)});
    }
    // The wanted name, else the first free "<wanted> <n>"; counting on from the last n
    // tried keeps many links to one bone linear.
    std::string UniqueDeformerName(const std::string& wanted) {
        std::string name = wanted;
        for (int& n = mNameSuffixes[wanted]; !mDeformerNames.insert(name).second;)
            name = wanted + " " + std::to_string(++n + 1);
        return name;
    }

    // Entries of the current take (else the first) by model name: their channel
    // defaults stand in for transforms a model does not give itself.
    void IndexTakeEntries(const Record& takes) {
        const std::string current = FirstText(takes.Find("Current"));
        const Record* chosen = nullptr;
        for (const Record& t : takes.children) {
            if (t.name != "Take") continue;
            if (!chosen || FirstText(&t) == current) chosen = &t;
            if (FirstText(&t) == current) break;
        }
        if (!chosen) return;
        for (const Record& entry : chosen->children)
            if (entry.name == "Model" && !entry.values.empty())
                mTakeEntries.emplace(BareName(entry.values[0]), &entry);
    }

    const Record* TransformChannel(const Record& model, const std::string& name) const {
        if (const Record* own = FindChannel(model, "Transform")) return own;
        auto it = mTakeEntries.find(name);
        return it == mTakeEntries.end() ? nullptr : FindChannel(*it->second, "Transform");
    }

    static std::string SubclassOf(const Record& model) {
        if (std::string type = FirstText(model.Find("Type")); !type.empty()) return type;
        return model.Find("Vertices") ? "Mesh" : "Null";
    }

    void AddModel(Record& model) {
        if (model.values.empty()) return;
        const std::string name = BareName(model.values[0]);
        if (name.empty()) return;
        const std::string subclass = SubclassOf(model);
        Record& out = AddBlock(mObjects, "Model", {Ref(name, "Model"), Value::String(subclass)});
        Add(out, "Version", {Value::Int32(232)});
        out.children.push_back(ModelProperties(model, name, subclass));
        for (const char* kept : {"MultiLayer", "MultiTake", "Shading", "Culling"})
            if (Record* r = Child(model, kept)) out.children.push_back(std::move(*r));
        if (subclass == "Mesh") AddMesh(model, name, out);
        if (Record* flags = Child(model, "TypeFlags")) out.children.push_back(std::move(*flags));
        for (const Record& list : model.children) {
            if (list.name != "Children") continue;
            for (const Value& v : list.values) {
                const std::string childName = BareName(v);
                if (childName.empty() || !mHasParent.insert(childName).second) continue;
                Connect(Ref(childName, "Model"), Ref(name, "Model"));
            }
        }
        mModels.push_back(name);
    }

    Record ModelProperties(const Record& model, const std::string& name, const std::string& subclass) const {
        Record p;
        p.name = "Properties60";
        p.block = true;
        std::array<double, 3> t{0, 0, 0}, r{0, 0, 0}, s{1, 1, 1};
        if (const Record* transform = TransformChannel(model, name)) {
            GroupDefaults(*transform, "T", t);
            GroupDefaults(*transform, "R", r);
            GroupDefaults(*transform, "S", s);
        }
        auto vector = [](const std::array<double, 3>& v) {
            return std::vector<Value>{Value::Float64(v[0]), Value::Float64(v[1]), Value::Float64(v[2])};
        };
        p.children.push_back(Property("Lcl Translation", "Lcl Translation", vector(t)));
        p.children.push_back(Property("Lcl Rotation", "Lcl Rotation", vector(r)));
        p.children.push_back(Property("Lcl Scaling", "Lcl Scaling", vector(s)));
        // 5.x nodes inherit as RSrs (1), the parent scale applied through its rotation,
        // which 6.1 writers state and the vendor reader assumes for 5.x files.
        p.children.push_back(Property("InheritType", "enum", {Value::Int32(1)}, ""));
        if (subclass == "Light") CopyFields(model, kLightFields, p);
        if (subclass == "Camera") CopyFields(model, kCameraFields, p);
        if (const Record* bone = model.Find("Properties")) CopyFields(*bone, kBoneFields, p);
        return p;
    }

    // Vertices, polygons and the single normal, UV and material layers of 5.x meshes;
    // materials and skin links become objects connected to the model.
    void AddMesh(Record& model, const std::string& name, Record& out) {
        Record* vertices = Child(model, "Vertices");
        Record* polygons = Child(model, "PolygonVertexIndex");
        const std::size_t points = vertices ? ElementCount(*vertices) / 3 : 0;
        const std::size_t corners = polygons ? ElementCount(*polygons) : 0;
        if (vertices) out.children.push_back(std::move(*vertices));
        if (polygons) out.children.push_back(std::move(*polygons));
        Add(out, "GeometryVersion", {Value::Int32(124)});
        std::vector<std::string> layer;
        if (AddNormals(model, points, corners, out)) layer.push_back("LayerElementNormal");
        if (AddUvs(model, out)) layer.push_back("LayerElementUV");
        if (AddMaterialLayer(model, out)) layer.push_back("LayerElementMaterial");
        if (!layer.empty()) {
            Record& l = AddBlock(out, "Layer", {Value::Int32(0)});
            Add(l, "Version", {Value::Int32(100)});
            for (const std::string& type : layer) {
                Record& e = AddBlock(l, "LayerElement");
                Add(e, "Type", {Value::String(type)});
                Add(e, "TypedIndex", {Value::Int32(0)});
            }
        }
        for (Record& inlineObject : model.children) {
            if (inlineObject.name == "Material") AddMaterial(inlineObject, name);
            else if (inlineObject.name == "Link") AddLink(inlineObject, name);
        }
    }

    static Record& LayerElement(Record& out, const char* element, const char* mapping, const char* reference) {
        Record& e = AddBlock(out, element, {Value::Int32(0)});
        Add(e, "Version", {Value::Int32(101)});
        Add(e, "Name", {Value::String("")});
        Add(e, "MappingInformationType", {Value::String(mapping)});
        Add(e, "ReferenceInformationType", {Value::String(reference)});
        return e;
    }

    // Normals are per control point when there is one per point (always in 5000
    // files), else per polygon corner.
    bool AddNormals(Record& model, std::size_t points, std::size_t corners, Record& out) const {
        Record* normals = Child(model, "Normals");
        if (!normals) return false;
        const std::size_t count = ElementCount(*normals) / 3;
        const bool perPoint = count == points && (count != corners || DocumentVersion(mIn) == 5000);
        Record& e = LayerElement(out, "LayerElementNormal", perPoint ? "ByVertice" : "ByPolygonVertex", "Direct");
        e.children.push_back(std::move(*normals));
        return true;
    }

    bool AddUvs(Record& model, Record& out) const {
        Record* info = Child(model, "GeometryUVInfo");
        Record* uv = info ? Child(*info, "TextureUV") : nullptr;
        if (!uv) return false;
        Record* index = Child(*info, "TextureUVVerticeIndex");
        Record& e = LayerElement(out, "LayerElementUV", index ? "ByPolygonVertex" : "ByVertice",
                                  index ? "IndexToDirect" : "Direct");
        uv->name = "UV";
        e.children.push_back(std::move(*uv));
        if (index) {
            index->name = "UVIndex";
            e.children.push_back(std::move(*index));
        }
        return true;
    }

    bool AddMaterialLayer(Record& model, Record& out) const {
        Record* slots = Child(model, "Materials");
        if (!slots) return false;
        const std::string mapping = FirstText(model.Find("MaterialAssignation"));
        Record& e = LayerElement(out, "LayerElementMaterial", mapping == "ByPolygon" ? "ByPolygon" : "AllSame",
                                  "IndexToDirect");
        e.children.push_back(std::move(*slots));
        return true;
    }

    // An inline material: the first one of a name becomes the object, every one is
    // connected to its model in order (its slot number).
    void AddMaterial(const Record& material, const std::string& model) {
        if (material.values.empty()) return;
        const std::string name = BareName(material.values[0]);
        if (mMaterials.insert(name).second) {
            Record& out = AddBlock(mObjects, "Material", {Ref(name, "Material"), Value::String("")});
            Add(out, "Version", {Value::Int32(102)});
            const std::string shading = FirstText(material.Find("ShadingModel"));
            Add(out, "ShadingModel", {Value::String(shading.empty() ? "phong" : shading)});
            Add(out, "MultiLayer", {Value::Int32(0)});
            Record& p = AddBlock(out, "Properties60");
            CopyFields(material, kMaterialFields, p);
        }
        Connect(Ref(name, "Material"), Ref(model, "Model"));
    }

    // A skin link: one cluster per linked bone under one skin per mesh.
    void AddLink(Record& link, const std::string& mesh) {
        if (link.values.empty()) return;
        const std::string bone = BareName(link.values[0]);
        if (bone.empty()) return;
        auto skin = mSkins.find(mesh);
        if (skin == mSkins.end()) {
            const std::string name = UniqueDeformerName("Skin " + mesh);
            Record& out = AddBlock(mObjects, "Deformer", {Ref(name, "Deformer"), Value::String("Skin")});
            Add(out, "Version", {Value::Int32(100)});
            AddBlock(out, "Properties60");
            Add(out, "Link_DeformAcuracy", {Value::Float64(50)});
            Connect(Ref(name, "Deformer"), Ref(mesh, "Model"));
            skin = mSkins.emplace(mesh, name).first;
        }
        const std::string cluster = UniqueDeformerName("Cluster " + bone);
        Record& out = AddBlock(mObjects, "Deformer", {Ref(cluster, "SubDeformer"), Value::String("Cluster")});
        Add(out, "Version", {Value::Int32(100)});
        AddBlock(out, "Properties60");
        for (const char* field : {"UserData", "Indexes", "Weights", "Transform", "TransformLink"})
            if (Record* r = Child(link, field)) out.children.push_back(std::move(*r));
        Connect(Ref(cluster, "SubDeformer"), Ref(skin->second, "Deformer"));
        Connect(Ref(bone, "Model"), Ref(cluster, "SubDeformer"));
    }

    // Bind poses and scene information kept under SceneGenericPersistence.
    void AddSceneData(Record& section) {
        for (Record& entry : section.children) {
            if (entry.name == "Pose") AddPose(entry);
            else if (entry.name == "SceneInfo") mSceneInfo = std::move(entry);
        }
    }

    void AddPose(Record& pose) {
        if (pose.values.empty()) return;
        const std::string name = BareName(pose.values[0]);
        const std::string type = FirstText(pose.Find("Type"));
        Record& out = AddBlock(mObjects, "Pose", {Ref(name, "Pose"), Value::String(type.empty() ? "BindPose" : type)});
        Add(out, "Type", {Value::String(type.empty() ? "BindPose" : type)});
        Add(out, "Version", {Value::Int32(100)});
        AddBlock(out, "Properties60");
        for (Record& entry : pose.children) {
            if (entry.name == "NbPoseNodes") {
                out.children.push_back(std::move(entry));
            } else if (entry.name == "PoseNode") {
                if (Record* node = Child(entry, "Node"); node && !node->values.empty())
                    node->values[0] = Ref(BareName(node->values[0]), "Model");
                out.children.push_back(std::move(entry));
            }
        }
    }

    Record Header(Record h) {
        if (!mSceneInfo.name.empty() && !h.Find("SceneInfo")) {
            if (!mSceneInfo.values.empty()) mSceneInfo.values[0] = Ref(BareName(mSceneInfo.values[0]), "SceneInfo");
            h.children.push_back(std::move(mSceneInfo));
        }
        return h;
    }

    // Take entries named as the objects of the upgraded document.
    Record NormalisedTakes(Record takes) const {
        for (Record& take : takes.children) {
            if (take.name != "Take") continue;
            for (Record& entry : take.children) {
                if (!entry.block || entry.values.empty() || !entry.values[0].IsString()) continue;
                entry.values[0] = Ref(BareName(entry.values[0]), entry.name == "Model" ? "Model" : entry.name.c_str());
            }
        }
        return takes;
    }

    Document& mIn;
    bool mAscii;
    Record mObjects;
    Record mConnections;
    Record mSceneInfo;
    std::vector<Record*> mSceneData;
    std::vector<std::string> mModels;
    std::set<std::string> mHasParent;
    std::set<std::string> mMaterials;
    std::set<std::string> mDeformerNames;
    std::unordered_map<std::string, int> mNameSuffixes;
    std::unordered_map<std::string, std::string> mSkins;
    std::unordered_map<std::string, const Record*> mTakeEntries;
};

}  // namespace

std::uint32_t DocumentVersion(const Document& document) {
    const Record* header = document.Find("FBXHeaderExtension");
    const Record* version = header ? header->Find("FBXVersion") : nullptr;
    if (version && !version->values.empty() && version->values[0].IsNumber()) {
        const std::int64_t v = version->values[0].ToInt();
        if (v > 0 && v <= std::numeric_limits<std::uint32_t>::max()) return static_cast<std::uint32_t>(v);
    }
    return document.version;
}

bool IsLegacyDocument(const Document& document) {
    return DocumentVersion(document) < kFirstVersion6 && !document.Find("Objects");
}

Document UpgradeLegacyDocument(Document legacy) {
    LegacyUpgrade upgrade(legacy);
    return upgrade.Run();
}

}  // namespace lodsdk::fbx
