#include "sdk/fbx/export/global_settings_records.h"

#include "sdk/fbx/export/property_records.h"
#include "sdk/fbx/export/record_building.h"
#include "sdk/scene/fbxglobalsettings.h"

namespace lodsdk::fbx {

namespace {

// Adds the entry of a standard setting when the table has none (or, without scene
// values, always with the setting's default value).
template <class T>
void Ensure(FbxPropertyTable& table, const FbxPropertyT<T>& property, const char* type, const char* label,
            bool sceneValues) {
    if (sceneValues && table.Find(property.GetNameStr())) return;
    FbxPropertyEntry entry;
    entry.name = property.GetNameStr();
    entry.type = type;
    entry.label = label;
    const T value = sceneValues ? property.Get() : property.GetDefaultValue();
    if constexpr (std::is_same_v<T, double>) {
        entry.values = {FbxPropertyValue::Real(value)};
    } else if constexpr (std::is_same_v<T, FbxDouble3>) {
        entry.values = {FbxPropertyValue::Real(value[0]), FbxPropertyValue::Real(value[1]),
                        FbxPropertyValue::Real(value[2])};
    } else if constexpr (std::is_same_v<T, FbxString>) {
        entry.values = {FbxPropertyValue::Text(value.Str())};
    } else if constexpr (std::is_same_v<T, FbxTime>) {
        entry.values = {FbxPropertyValue::Integer(value.Get(), 'L')};
    } else {
        entry.values = {FbxPropertyValue::Integer(static_cast<std::int64_t>(value))};
    }
    table.Add(std::move(entry));
}

}  // namespace

Record GlobalSettingsRecord(const FbxGlobalSettings& settings, bool sceneValues, bool properties70) {
    FbxPropertyTable table = sceneValues ? settings.GetPropertyTable() : FbxPropertyTable();
    Ensure(table, settings.UpAxis, "int", "Integer", sceneValues);
    Ensure(table, settings.UpAxisSign, "int", "Integer", sceneValues);
    Ensure(table, settings.FrontAxis, "int", "Integer", sceneValues);
    Ensure(table, settings.FrontAxisSign, "int", "Integer", sceneValues);
    Ensure(table, settings.CoordAxis, "int", "Integer", sceneValues);
    Ensure(table, settings.CoordAxisSign, "int", "Integer", sceneValues);
    Ensure(table, settings.OriginalUpAxis, "int", "Integer", sceneValues);
    Ensure(table, settings.OriginalUpAxisSign, "int", "Integer", sceneValues);
    Ensure(table, settings.UnitScaleFactor, "double", "Number", sceneValues);
    Ensure(table, settings.OriginalUnitScaleFactor, "double", "Number", sceneValues);
    Ensure(table, settings.AmbientColor, "ColorRGB", "Color", sceneValues);
    Ensure(table, settings.DefaultCamera, "KString", "", sceneValues);
    Ensure(table, settings.TimeMode, "enum", "", sceneValues);
    Ensure(table, settings.TimeProtocol, "enum", "", sceneValues);
    Ensure(table, settings.SnapOnFrameMode, "enum", "", sceneValues);
    Ensure(table, settings.TimeSpanStart, "KTime", "Time", sceneValues);
    Ensure(table, settings.TimeSpanStop, "KTime", "Time", sceneValues);
    Ensure(table, settings.CustomFrameRate, "double", "Number", sceneValues);
    Record r;
    r.name = "GlobalSettings";
    r.block = true;
    AddValue(r, "Version", Value::Int32(1000));
    r.children.push_back(PropertiesBlock(table, properties70));
    return r;
}

double FrameRate(const FbxGlobalSettings& settings) {
    const FbxTime::EMode mode = settings.GetTimeMode();
    if (mode == FbxTime::eCustom && settings.GetCustomFrameRate() > 0) return settings.GetCustomFrameRate();
    if (mode == FbxTime::eDefaultMode || mode == FbxTime::eCustom) return 30.0;
    return FbxTime::GetFrameRate(mode);
}

}  // namespace lodsdk::fbx
