#include "sdk/fbx/export/media_records.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

#include "sdk/fbx/export/property_records.h"
#include "sdk/fbx/export/record_building.h"
#include "sdk/scene/fbxtexture.h"
#include "sdk/scene/fbxvideo.h"

namespace lodsdk::fbx {

namespace {

constexpr std::streamsize kMaxEmbeddedFile = std::streamsize{1} << 30;

// The bytes of a referenced media file, or nothing when it cannot be read.
std::optional<std::string> ReadMediaFile(const char* path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!path[0] || !in) return std::nullopt;
    const std::streamsize size = in.tellg();
    if (size < 0 || size > kMaxEmbeddedFile) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

void Texture(Record& out, const FbxTexture& t, Record properties, const ExportObjects& objects, bool ascii) {
    const auto* file = FbxCast<FbxFileTexture>(&t);
    const ExportObject* self = objects.Find(&t);
    AddValue(out, "Type", Value::String(t.GetTextureType().Str()));
    AddValue(out, "Version", Value::Int32(202));
    AddValue(out, "TextureName", Value::String(JoinObjectName(self ? self->name : t.GetName(), "Texture", ascii)));
    out.children.push_back(std::move(properties));
    if (file) {
        const ExportObject* video = objects.Find(file->GetVideo());
        const std::string media = video ? video->name : file->GetMediaName().Str();
        AddValue(out, "Media", Value::String(JoinObjectName(media, "Video", ascii)));
        AddValue(out, "FileName", Value::String(file->GetFileName()));
        AddValue(out, "RelativeFilename", Value::String(file->GetRelativeFileName()));
    }
    AddValues(out, "ModelUVTranslation", {Value::Float64(0), Value::Float64(0)});
    AddValues(out, "ModelUVScaling", {Value::Float64(1), Value::Float64(1)});
    AddValue(out, "Texture_Alpha_Source", Value::String(t.GetAlphaSourceName().Str()));
    AddValues(out, "Cropping", {Value::Int32(0), Value::Int32(0), Value::Int32(0), Value::Int32(0)});
}

bool HasProperty(const Record& properties, std::string_view name) {
    for (const Record& p : properties.children)
        if (!p.values.empty() && p.values[0].IsString() && p.values[0].ToString() == name) return true;
    return false;
}

// Importers that unpack embedded media name the file after the Path property; a video
// read from a file without it gets Path and RelPath from its file names.
void AddPathProperties(Record& properties, const FbxVideo& v) {
    const bool properties70 = properties.name == "Properties70";
    const std::pair<const char*, FbxString> paths[] = {{"Path", v.GetFileName()}, {"RelPath", v.GetRelativeFileName()}};
    for (const auto& [name, file] : paths) {
        if (file.IsEmpty() || HasProperty(properties, name)) continue;
        properties.children.push_back(
            PropertyRecord({name, "KString", "XRefUrl", "", {FbxPropertyValue::Text(file.Buffer())}}, properties70));
    }
}

void Video(Record& out, const FbxVideo& v, Record properties, bool embed) {
    AddValue(out, "Type", Value::String(v.GetVideoType().Str()));
    AddPathProperties(properties, v);
    out.children.push_back(std::move(properties));
    AddValue(out, "UseMipMap", Value::Int32(v.ImageTextureGetMipMap() ? 1 : 0));
    AddValue(out, "Filename", Value::String(v.GetFileName()));
    AddValue(out, "RelativeFilename", Value::String(v.GetRelativeFileName()));
    if (v.HasContent()) {
        const auto& bytes = v.GetContent();
        AddValue(out, "Content", Value::Raw(std::string(bytes.begin(), bytes.end())));
    } else if (embed) {
        if (auto bytes = ReadMediaFile(v.GetFileName())) AddValue(out, "Content", Value::Raw(std::move(*bytes)));
    }
}

}  // namespace

bool AppendMediaObject(Record& out, const FbxObject& object, Record properties,
                         const ExportObjects& objects, const WriteRequest& request) {
    if (const auto* t = FbxCast<FbxTexture>(&object)) {
        Texture(out, *t, std::move(properties), objects, request.ascii);
        return true;
    }
    if (const auto* v = FbxCast<FbxVideo>(&object)) {
        Video(out, *v, std::move(properties), request.settings.embedMedia);
        return true;
    }
    return false;
}

}  // namespace lodsdk::fbx
