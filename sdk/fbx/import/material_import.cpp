#include "sdk/fbx/import/material_import.h"

#include "sdk/fbx/import/object_import.h"

namespace lodsdk::fbx {

namespace {

// The first string value of a child record, when there is one.
bool ChildText(const Record& parent, std::string_view child, std::string& out) {
    const Record* r = parent.Find(child);
    if (!r || r->values.empty() || !r->values[0].IsString()) return false;
    out = r->values[0].ToString();
    return true;
}

}  // namespace

void ImportMaterial(const Object& object, FbxSurfaceMaterial& material) {
    const Record& r = *object.record;
    std::string text;
    if (ChildText(r, "ShadingModel", text)) material.SetShadingModel(FbxString(text));
    if (const Record* m = r.Find("MultiLayer"); m && !m->values.empty()) material.SetMultiLayer(m->values[0].ToInt() != 0);
    KeepChildren(r, {"ShadingModel", "MultiLayer"}, material.GetKeptRecords());
}

void ImportTexture(const Object& object, FbxFileTexture& texture) {
    const Record& r = *object.record;
    std::string text;
    if (ChildText(r, "Type", text)) texture.SetTextureType(FbxString(text));
    if (ChildText(r, "FileName", text)) texture.SetFileName(text.c_str());
    if (ChildText(r, "RelativeFilename", text)) texture.SetRelativeFileName(text.c_str());
    if (ChildText(r, "Media", text)) texture.SetMediaName(FbxString(text));
    if (ChildText(r, "Texture_Alpha_Source", text)) texture.SetAlphaSourceName(FbxString(text));
    KeepChildren(r, {"Type", "FileName", "RelativeFilename", "Media", "Texture_Alpha_Source"}, texture.GetKeptRecords());
}

void ImportVideo(const Object& object, FbxVideo& video) {
    const Record& r = *object.record;
    std::string text;
    if (ChildText(r, "Type", text)) video.SetVideoType(FbxString(text));
    if (ChildText(r, "FileName", text) || ChildText(r, "Filename", text)) video.SetFileName(text.c_str());
    if (ChildText(r, "RelativeFilename", text)) video.SetRelativeFileName(text.c_str());
    if (const Record* m = r.Find("UseMipMap"); m && !m->values.empty()) video.ImageTextureSetMipMap(m->values[0].ToInt() != 0);
    const Record* content = r.Find("Content");
    if (content && !content->values.empty()) {
        std::vector<std::uint8_t> bytes;
        for (const Value& v : content->values)
            if (v.IsString()) bytes.insert(bytes.end(), v.ToString().begin(), v.ToString().end());
        video.SetContent(std::move(bytes));
        KeepChildren(r, {"Type", "FileName", "Filename", "RelativeFilename", "UseMipMap", "Content"},
                      video.GetKeptRecords());
    } else {
        KeepChildren(r, {"Type", "FileName", "Filename", "RelativeFilename", "UseMipMap"}, video.GetKeptRecords());
    }
}

}  // namespace lodsdk::fbx
