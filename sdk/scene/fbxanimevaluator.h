#pragma once
// Animated property values through every layer of an animation stack, blended as the
// vendor's evaluator blends them. Layers count in stack order: the first sets the
// value; each later one that animates the property (and is neither muted nor left out
// because other layers are soloed) adds its value times its weight (additive), replaces
// the value by its own times its weight (override) or moves the value that far toward
// its own (passthrough). Additive scales multiply by the factor to the power of the
// weight unless the layer accumulates them additively; rotations of layers that
// accumulate by layer compose as quaternions. A layer's weight is a percentage and may
// itself be animated, by a curve node in that layer. A layer's value for a channel is
// its curve's, else the curve node's value (so a layer animating one channel of a
// vector blends the others with its node's values).

#include <vector>

#include "sdk/core/fbxproperty.h"
#include "sdk/core/fbxtime.h"

namespace lodsdk {

class FbxAnimCurve;
class FbxAnimCurveNode;
class FbxAnimLayer;
class FbxAnimStack;

class FbxAnimEvaluator {
public:
    explicit FbxAnimEvaluator(const FbxAnimStack& stack);

    // What evaluating one property needs (its static values, kind and rotation order, its
    // curve node in each counted layer), found once for evaluating it at many times.
    struct Binding {
        std::vector<double> values;                    // the property's own, when no layer animates it
        bool rotation = false;                         // a node's Lcl Rotation, in `order`
        bool scaling = false;                          // a node's Lcl Scaling
        int order = 0;
        std::vector<const FbxAnimCurveNode*> nodes;    // per counted layer, null where it has none
    };
    // False (and no binding) when the property has no value.
    bool Bind(const FbxProperty& property, Binding& out) const;

    // The curves the property's value depends on: its curves in every counted layer and
    // those of the weights of the later layers animating it.
    std::vector<const FbxAnimCurve*> GetInputCurves(const Binding& binding) const;
    // The first `count` channels at `time`; rotations blended by layer are given as the
    // Euler angles nearest to `near` (3 values) when it is not null.
    void GetPropertyValue(const Binding& binding, FbxTime time, double* out, int count,
                          const double* near = nullptr) const;
    // The same for a property bound on the spot; false when it has no value.
    bool GetPropertyValue(const FbxProperty& property, FbxTime time, double* out, int count,
                          const double* near = nullptr) const;

private:
    struct Layer {
        FbxAnimLayer* layer;
        const FbxAnimCurve* weightCurve;   // null when the weight is not animated
        double weight;                      // percent, when not animated
        int mode;                           // FbxAnimLayer::EBlendMode; passthrough for the first
        bool rotationByLayer;
        bool scaleMultiply;
    };
    double Weight(const Layer& layer, FbxTime time) const;

    std::vector<Layer> mLayers;   // the counted ones, in stack order
};

}  // namespace lodsdk
