#pragma once
// What a drawing window holds, layer by layer.

#include <string>
#include <vector>

#include "platform/cad/CadImage.h"

namespace drawn {

using platform::cad::TEntityKind;
using platform::cad::TsgDXFEntity;
using platform::cad::TsgDXFLine;
using platform::cad::TsgDXFPolyline;
using platform::cad::TsgDXFText;

// The entities of one kind on a layer, in drawing order.
inline std::vector<const TsgDXFEntity*> OnLayer(const platform::cad::TsgCADImage& image, const char* layer,
                                                TEntityKind kind) {
    std::vector<const TsgDXFEntity*> out;
    for (int i = 0; i < image.Count(); ++i) {
        const TsgDXFEntity* e = image.Entity(i);
        if (e->LayerName() == layer && e->Kind() == kind) out.push_back(e);
    }
    return out;
}

// How many entities of any kind a layer holds.
inline int Count(const platform::cad::TsgCADImage& image, const char* layer) {
    int n = 0;
    for (int i = 0; i < image.Count(); ++i)
        n += image.Entity(i)->LayerName() == layer;
    return n;
}

// The texts on a layer, in drawing order.
inline std::vector<std::string> Labels(const platform::cad::TsgCADImage& image, const char* layer) {
    std::vector<std::string> out;
    for (const TsgDXFEntity* e : OnLayer(image, layer, TEntityKind::Text))
        out.push_back(static_cast<const TsgDXFText*>(e)->Text);
    return out;
}

} // namespace drawn
