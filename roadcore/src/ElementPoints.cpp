#include "ElementPoints.h"

#include "roadcore/THCircle.h"
#include "roadcore/THClothoid.h"
#include "roadcore/THLine.h"

namespace roadcore {

TElementPoints::TElementPoints(THSegment* seg) : Seg(seg), Type(&typeid(*seg)), From(MadeFrom(*seg)) {
    const std::type_info& t = *Type;
    if (t == typeid(THLine))
        Part.emplace<TLinePoints>(*seg);
    else if (t == typeid(THCircle) && TCirclePoints::Computable(*seg))
        Part.emplace<TCirclePoints>(*seg);
    else if (t == typeid(THClothoid) && TClothoidPoints::Computable(*seg))
        Part.emplace<TClothoidPoints>(*seg);
}

} // namespace roadcore
