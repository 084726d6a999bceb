#pragma once
// Length unit: centimetres per unit (scale factor) times a multiplier.

namespace lodsdk {

class FbxScene;

class FbxSystemUnit {
public:
    struct ConversionOptions {
        bool mConvertRrsNodes = true;
        bool mConvertLimitComponents = true;
        bool mConvertClusters = true;
        bool mConvertLightIntensity = true;
        bool mConvertPhotometricLProperties = true;
        bool mConvertCameraClipPlanes = true;
    };
    static const ConversionOptions DefaultConversionOptions;

    constexpr explicit FbxSystemUnit(double scaleFactor = 1.0, double multiplier = 1.0)
        : mScaleFactor(scaleFactor), mMultiplier(multiplier) {}

    static const FbxSystemUnit mm, dm, cm, m, km, Inch, Foot, Mile, Yard;

    double GetScaleFactor() const { return mScaleFactor; }
    double GetMultiplier() const { return mMultiplier; }
    // Factor that converts lengths in this unit to lengths in `target`.
    double GetConversionFactorTo(const FbxSystemUnit& target) const;

    // Converts the scene to this unit and stores this unit in its global settings (the
    // scene looks the same in a viewer that honours the settings): the nodes under the
    // root take the ratio of the units as a scale, geometry and every value below them
    // keep their numbers.
    void ConvertScene(FbxScene* scene, const ConversionOptions& options = DefaultConversionOptions) const;

    bool operator==(const FbxSystemUnit& o) const;            // same centimetres per unit
    bool operator!=(const FbxSystemUnit& o) const { return !(*this == o); }

private:
    double mScaleFactor;
    double mMultiplier;
};

}  // namespace lodsdk
