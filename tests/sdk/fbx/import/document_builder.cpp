#include "tests/sdk/fbx/import/document_builder.h"

namespace lodsdk::fbx::test {

Record make_record(const std::string& name, std::vector<Value> values, std::vector<Record> children) {
    Record r;
    r.name = name;
    r.values = std::move(values);
    r.block = !children.empty();
    r.children = std::move(children);
    return r;
}

Prop vector_prop(const std::string& name, double x, double y, double z, const std::string& type) {
    return {name, type, {Value::Float64(x), Value::Float64(y), Value::Float64(z)}, "A"};
}
Prop int_prop(const std::string& name, std::int32_t v, const std::string& type) {
    return {name, type, {Value::Int32(v)}};
}
Prop double_prop(const std::string& name, double v, const std::string& type) {
    return {name, type, {Value::Float64(v)}};
}
Prop time_prop(const std::string& name, std::int64_t ticks) { return {name, "KTime", {Value::Int64(ticks)}}; }
Prop string_prop(const std::string& name, const std::string& v) { return {name, "KString", {Value::String(v)}}; }

DocumentBuilder::DocumentBuilder(std::uint32_t version, bool ascii) {
    doc_.version = version;
    doc_.ascii = ascii;
    objects_ = make_record("Objects");
    objects_.block = true;
    connections_ = make_record("Connections");
    connections_.block = true;
}

std::string DocumentBuilder::object_name(const std::string& class_name, const std::string& name) const {
    return JoinObjectName(name, class_name, doc_.ascii);
}

Record DocumentBuilder::properties(const std::vector<Prop>& props) const {
    Record block = make_record(v7() ? "Properties70" : "Properties60");
    block.block = true;
    for (const Prop& p : props) {
        Record& r = block.Add(v7() ? "P" : "Property");
        r.values.push_back(Value::String(p.name));
        r.values.push_back(Value::String(p.type));
        if (v7()) r.values.push_back(Value::String(""));
        r.values.push_back(Value::String(p.flags));
        r.values.insert(r.values.end(), p.values.begin(), p.values.end());
    }
    return block;
}

std::int64_t DocumentBuilder::object(const std::string& kind, const std::string& class_name,
                                     const std::string& name, const std::string& subclass, std::vector<Prop> props) {
    const std::int64_t key = next_id_++;
    Record r = make_record(kind);
    if (v7()) r.values.push_back(Value::Int64(key));
    r.values.push_back(Value::String(object_name(class_name, name)));
    r.values.push_back(Value::String(subclass));
    r.block = true;
    if (!props.empty() || kind == "Model") r.children.push_back(properties(props));
    objects_.children.push_back(std::move(r));
    names_.emplace_back(key, object_name(class_name, name));
    return key;
}

Record& DocumentBuilder::record_of(std::int64_t key) {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i].first == key) return objects_.children[i];
    return objects_.children.back();
}

void DocumentBuilder::connect_property(std::int64_t child, std::int64_t parent, const std::string& property) {
    Record r = make_record(v7() ? "C" : "Connect");
    r.values.push_back(Value::String(property.empty() ? "OO" : "OP"));
    auto key_value = [&](std::int64_t key) {
        if (v7()) return Value::Int64(key);
        if (key == root) return Value::String(object_name("Model", "Scene"));
        for (const auto& [k, name] : names_)
            if (k == key) return Value::String(name);
        return Value::String("");
    };
    r.values.push_back(key_value(child));
    r.values.push_back(key_value(parent));
    if (!property.empty()) r.values.push_back(Value::String(property));
    connections_.children.push_back(std::move(r));
}

void DocumentBuilder::connect(std::int64_t child, std::int64_t parent) { connect_property(child, parent, ""); }

void DocumentBuilder::global_settings(std::vector<Prop> props) {
    global_settings_ = make_record("GlobalSettings", {}, {make_record("Version", {Value::Int32(1000)})});
    global_settings_.children.push_back(properties(props));
    has_global_settings_ = true;
}

Document DocumentBuilder::take() {
    Record header = make_record("FBXHeaderExtension", {},
                                {make_record("FBXHeaderVersion", {Value::Int32(1003)}),
                                 make_record("FBXVersion", {Value::Int32(static_cast<std::int32_t>(doc_.version))})});
    doc_.records.push_back(std::move(header));
    if (has_global_settings_ && v7()) doc_.records.push_back(global_settings_);
    if (has_global_settings_ && !v7()) objects_.children.push_back(global_settings_);
    doc_.records.push_back(std::move(objects_));
    doc_.records.push_back(std::move(connections_));
    for (Record& r : extra_sections_) doc_.records.push_back(std::move(r));
    return std::move(doc_);
}

Record DocumentBuilder::doubles(const std::string& name, const std::vector<double>& v) const {
    if (v7()) return make_record(name, {Value::Float64Array(v)});
    Record r = make_record(name);
    for (double d : v) r.values.push_back(Value::Float64(d));
    return r;
}

Record DocumentBuilder::ints(const std::string& name, const std::vector<std::int32_t>& v) const {
    if (v7()) return make_record(name, {Value::Int32Array(v)});
    Record r = make_record(name);
    for (std::int32_t i : v) r.values.push_back(Value::Int32(i));
    return r;
}

Record DocumentBuilder::longs(const std::string& name, const std::vector<std::int64_t>& v) const {
    if (v7()) return make_record(name, {Value::Int64Array(v)});
    Record r = make_record(name);
    for (std::int64_t i : v) r.values.push_back(Value::Int64(i));
    return r;
}

Record DocumentBuilder::floats(const std::string& name, const std::vector<float>& v) const {
    if (v7()) return make_record(name, {Value::Float32Array(v)});
    Record r = make_record(name);
    for (float f : v) r.values.push_back(Value::Float64(f));
    return r;
}

Record DocumentBuilder::layer_element(const std::string& element, int set, const std::string& name,
                                      const std::string& mapping, const std::string& reference, Record data,
                                      const Record* index) const {
    Record r = make_record(element, {Value::Int32(set)},
                           {make_record("Version", {Value::Int32(101)}), make_record("Name", {Value::String(name)}),
                            make_record("MappingInformationType", {Value::String(mapping)}),
                            make_record("ReferenceInformationType", {Value::String(reference)})});
    r.children.push_back(std::move(data));
    if (index) r.children.push_back(*index);
    return r;
}

Record DocumentBuilder::layer(int set, std::initializer_list<std::pair<std::string, int>> elements) {
    Record r = make_record("Layer", {Value::Int32(set)}, {make_record("Version", {Value::Int32(100)})});
    for (const auto& [type, typed_index] : elements) {
        Record e = make_record("LayerElement", {},
                               {make_record("Type", {Value::String(type)}),
                                make_record("TypedIndex", {Value::Int32(typed_index)})});
        r.children.push_back(std::move(e));
    }
    return r;
}

void DocumentBuilder::add_mesh_data(Record& target, const std::vector<double>& vertices,
                                    const std::vector<std::int32_t>& polygon_vertex_index) const {
    target.block = true;
    target.children.push_back(doubles("Vertices", vertices));
    target.children.push_back(ints("PolygonVertexIndex", polygon_vertex_index));
    target.children.push_back(make_record("GeometryVersion", {Value::Int32(124)}));
}

}  // namespace lodsdk::fbx::test
