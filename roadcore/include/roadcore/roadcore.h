#pragma once
// Everything the road library exports: include this one header.

#include "roadcore/Constants.h"
#include "roadcore/Export.h"
