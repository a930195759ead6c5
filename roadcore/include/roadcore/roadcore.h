#pragma once
// Everything the road library exports: include this one header.

#include "roadcore/Constants.h"
#include "roadcore/Export.h"
#include "roadcore/THSegment.h"
#include "roadcore/THLine.h"
#include "roadcore/THCircle.h"
#include "roadcore/THClothoid.h"
#include "roadcore/THCubic.h"
#include "roadcore/THSine.h"
#include "roadcore/THClothoidPart.h"
#include "roadcore/THSubwayClothoid.h"
#include "roadcore/TVSegment.h"
#include "roadcore/CXSlopeSeg.h"
#include "roadcore/TRoad.h"
