#pragma once

// The sRGB transfer curve (IEC 61966-2-1) between gamma-encoded and linear
// components, both in 0...1. The WCAG ratio keeps its own threshold (see
// contrast.cpp); for 8-bit colours the two agree.
double srgbToLinear(double encoded);
double linearToSrgb(double linear);
