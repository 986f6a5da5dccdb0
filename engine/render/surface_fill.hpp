#pragma once
// Opaque triangles written straight into the software renderer's surface. SDL fills shaded ones
// with three 64-bit divisions per pixel and tests every pixel of a triangle's bounding box; this
// steps the same sums over each row's covered run and writes the same pixels (same corner
// rounding, sample points, edge rule and colour rounding), several times faster.
#include <SDL2/SDL.h>

namespace eng {

// True when the surface is one this fill writes: 32 bits a pixel, 8-bit colour channels.
bool surfaceFillable(const SDL_Surface& surface);

// The opaque triangles of an index list (their alpha is not read) into the surface, inside clip (itself within the
// surface). False, with nothing written, when a corner is out of range; SDL then draws them.
bool fillGradientTriangles(SDL_Surface& surface, const SDL_Rect& clip, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount);

}  // namespace eng
