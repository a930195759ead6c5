#pragma once
// What the road library exports; everything else in it stays inside the library.
#define ROADCORE_API __attribute__((visibility("default")))
