#pragma once
// What the road library exports; everything else in it stays inside the library.
#define ROADCORE_API __attribute__((visibility("default")))

// The angle helpers (AngleArc.h) are compiled into geocalc as well, which defines
// ROADCORE_EMBEDDED: there they stay hidden behind geocalc's own interface, so that only the road
// library exports them.
#ifdef ROADCORE_EMBEDDED
#define ROADCORE_ANGLE_API
#else
#define ROADCORE_ANGLE_API ROADCORE_API
#endif
