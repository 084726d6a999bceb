#include "tests/sdk/fbx/import/quirk_scenes.h"

#include <stdexcept>

#include "sdk/records/record.h"

namespace lodsdk::fbx::test {

namespace {

// One channel of a take: `Channel: "name" { Default, KeyVer, KeyCount, Key }`.
std::string channel(const std::string& name, const std::string& keys, int count) {
    return "Channel: \"" + name + "\" {\nDefault: 1.0\nKeyVer: 4005\nKeyCount: " + std::to_string(count) +
           "\nKey: " + keys + "\n}\n";
}

std::string compound(const std::string& name, const std::string& x, const std::string& y, const std::string& z) {
    return "Channel: \"" + name + "\" {\n" + x + y + z + "}\n";
}

const std::string kLinear2 = "0,0.0,L,46186158000,5.0,L";

// The banner, header and definitions of a 6.1 file of `models` models and nothing else.
std::string header_61(int models) {
    return "; FBX 6.1.0 project file\nFBXHeaderExtension:  {\n\tFBXHeaderVersion: 1003\n\tFBXVersion: 6100\n}\n"
           "Definitions:  {\n\tVersion: 100\n\tCount: " + std::to_string(models) +
           "\n\tObjectType: \"Model\" {\n\t\tCount: " + std::to_string(models) + "\n\t}\n}\n";
}

}  // namespace

std::string animated_take_text(const std::string& extra_lamp_channels) {
    return header_61(3) + R"(Objects:  {
	Model: "Model::Box", "Mesh" {
		Properties60:  {
			Property: "Lcl Translation", "Lcl Translation", "A+",0.0,0.0,0.0
			Property: "Weight", "double", "A+U",0.5
			Property: "Offset", "Vector3D", "A+U",0.0,0.0,0.0
			Property: "Tint", "ColorRGB", "A+U",1.0,1.0,1.0
			Property: "Count", "int", "A+U",3
			Property: "Enabled", "bool", "A+U",1
		}
		Vertices: 0,0,0, 1,0,0, 1,1,0, 0,1,0
		PolygonVertexIndex: 0,1,2,-4
	}
	Model: "Model::Lamp", "Light" {
		Properties60:  {
			Property: "Color", "ColorRGB", "A+",1.0,1.0,1.0
			Property: "Intensity", "Number", "A+",100.0
		}
		TypeFlags: "Light"
	}
	Model: "Model::Cam", "Camera" {
		Properties60:  {
			Property: "FieldOfView", "FieldOfView", "A+",40.0
			Property: "Roll", "Roll", "A+",0.0
		}
		TypeFlags: "Camera"
	}
}
Connections:  {
	Connect: "OO", "Model::Box", "Model::Scene"
	Connect: "OO", "Model::Lamp", "Model::Scene"
	Connect: "OO", "Model::Cam", "Model::Scene"
}
Takes:  {
	Current: "Take 001"
	Take: "Take 001" {
		LocalTime: 0,46186158000
		Model: "Model::Box" {
			Channel: "Transform" {
)" + compound("T", channel("X", kLinear2, 2), channel("Y", "0,0.0,U,s,0.0,0.0,n,46186158000,5.0,U,s,0.0,0.0,n", 2),
                             channel("Z", "0,0.0,U,a,n,46186158000,5.0,U,b,1.0,2.0,a,0.25,0.75", 2)) +
           "}\n" + channel("Weight", "0,0.0,C,s,46186158000,1.0,C,n", 2) +
           compound("Offset", channel("X", kLinear2, 2), channel("Y", kLinear2, 2), channel("Z", kLinear2, 2)) +
           compound("Tint", channel("X", "0,1.0,U,s,0.0,0.0,r,0.5,46186158000,0.0,L", 2),
                    channel("Y", "0,1.0,U,s,0.0,0.0,l,0.5,46186158000,0.0,L", 2), channel("Z", kLinear2, 2)) +
           channel("Count", "0,3.0,C,s,46186158000,7.0,C,s", 2) + channel("Enabled", "0,1.0,C,46186158000,0.0,C", 2) +
           "}\nModel: \"Model::Lamp\" {\n" +
           compound("Color", channel("X", kLinear2, 2), channel("Y", kLinear2, 2),
                    channel("Z", "0,1.0,L,23093079000,0.7,L,46186158000,0.5,L", 3)) +
           channel("Intensity", "0,100.0,U,p,0.0,0.0,n,n,23093079000,50.0,U,t,0.5,0.0,0.0,46186158000,100.0,U,d,3.0,n", 3) +
           extra_lamp_channels + "}\nModel: \"Model::Cam\" {\n" + channel("FieldOfView", kLinear2, 2) +
           channel("Roll", "0,0.0,U,q,1.0,2.0,n,46186158000,45.0,L", 2) + channel("FocalLength", kLinear2, 2) +
           "}\n}\n}\n";
}

namespace {

// Object names as binary files spell them ("Model::Box" -> "Box\0\1Model"), and times
// as 64-bit values: the integers of key lists (the text writes every other number of
// a key with a point) and of time spans.
void binary_form(Record& r) {
    const bool times = r.name == "Key" || r.name == "LocalTime" || r.name == "ReferenceTime";
    for (Value& v : r.values) {
        if (v.GetType() == Value::Type::String && v.ToString().starts_with("Model::"))
            v = Value::String(JoinObjectName(v.ToString().substr(7), "Model", false));
        else if (times && (v.GetType() == Value::Type::Int32 || v.GetType() == Value::Type::Int64))
            v = Value::Int64(v.ToInt());
    }
    for (Record& child : r.children) binary_form(child);
}

std::string grid(const std::string& name, const std::vector<std::string>& replaced) {
    std::string points, polygons;
    constexpr int side = 5;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int i = y * side + x;
            const std::string z = i < static_cast<int>(replaced.size()) ? replaced[i] : std::to_string(0.1 * ((x + y) % 2));
            points += (points.empty() ? "" : ",") + std::to_string(x) + "," + std::to_string(y) + "," + z;
        }
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            const int a = y * side + x;
            polygons += (polygons.empty() ? "" : ",") + std::to_string(a) + "," + std::to_string(a + 1) + "," +
                        std::to_string(a + side + 1) + "," + std::to_string(~(a + side));
        }
    return "\tModel: \"Model::" + name + "\", \"Mesh\" {\n\t\tProperties60:  {\n\t\t\tProperty: \"Lcl Translation\", "
           "\"Lcl Translation\", \"A\",0.5,0.5,0.5\n\t\t}\n\t\tVertices: " + points + "\n\t\tPolygonVertexIndex: " +
           polygons + "\n\t}\n";
}

}  // namespace

std::string non_finite_text() {
    return header_61(2) + "Objects:  {\n" + grid("Good", {}) + grid("Bad", {"0", "inf", "-inf", "nan", "1.#INF", "-1.#IND", "1.#QNAN", "INF", "NaN"}) + R"(}
Connections:  {
	Connect: "OO", "Model::Good", "Model::Scene"
	Connect: "OO", "Model::Bad", "Model::Scene"
}
)";
}

std::vector<std::uint8_t> binary_61(const std::string& text) {
    Document doc;
    std::string error;
    if (!ParseDocument(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), doc, error))
        throw std::runtime_error(error);
    for (Record& r : doc.records) binary_form(r);
    return WriteBinary(doc, 6100);
}

}  // namespace lodsdk::fbx::test
