/*
 * Records an element's dynamic class and bytes, and builds a precomputed part only for an exact
 * line or a computable circle or clothoid; otherwise Part stays empty and At defers to
 * CalcStaCoord.
 */
#include "ElementPoints.h"

#include <cstring>

#include "roadcore/THCircle.h"
#include "roadcore/THClothoid.h"
#include "roadcore/THLine.h"

namespace roadcore {

static_assert(sizeof(THLine) == sizeof(THSegment) && sizeof(THCircle) == sizeof(THSegment) &&
                  sizeof(THClothoid) == sizeof(THSegment),
              "the kinds with a part keep their members in THSegment's, which TElementPoints compares");

TElementPoints::TElementPoints(THSegment* seg) : Seg(seg), Type(&typeid(*seg)) {
    // The bytes as they are, the class's table pointer included (compared, never used).
    std::memcpy(From.data(), static_cast<const void*>(seg), sizeof(THSegment));
    const std::type_info& t = *Type;
    // The class must match exactly, so a class derived from any of these three gets no part and
    // answers by itself.
    if (t == typeid(THLine))
        Part.emplace<TLinePoints>(*seg);
    else if (t == typeid(THCircle) && TCirclePoints::Computable(*seg))
        Part.emplace<TCirclePoints>(*seg);
    else if (t == typeid(THClothoid) && TClothoidPoints::Computable(*seg))
        Part.emplace<TClothoidPoints>(*seg);
}

} // namespace roadcore
