#pragma once
// Opaque triangles written straight into the software renderer's surface. SDL fills shaded ones
// with three 64-bit divisions per pixel and tests every pixel of a triangle's bounding box; this
// steps the same sums over each row's covered run and writes the same pixels (same corner
// rounding, sample points, edge rule and colour rounding), several times faster.
#include <SDL2/SDL.h>

#include <optional>

namespace eng {

// True when the surface is one this fill writes: 32 bits a pixel, 8-bit colour channels.
bool surfaceFillable(const SDL_Surface& surface);

// The opaque triangles of an index list (their alpha is not read) into the surface, inside clip (itself within the
// surface). False, with nothing written, when a corner is out of range; SDL then draws them.
bool fillGradientTriangles(SDL_Surface& surface, const SDL_Rect& clip, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount);

// SDL fills an upright one-colour quad (a fan of four corners) as a rectangle when its first and
// third corners are the top-left and bottom-right ones, either way round: from the truncated
// corner, as wide and high as the truncated size but at least one pixel. Those pixels, or nothing
// when SDL would draw the quad's two triangles instead (or it has no area).
std::optional<SDL_Rect> rectangleOf(const SDL_Vertex* v, int count);

// One colour over a rectangle, inside clip: written as it is, or blended as SDL blends colour
// (each channel d*(255-a)/255 + c*a/255, truncated). Blending needs a surface without alpha;
// false, with nothing written, on one with alpha.
bool fillRectangle(SDL_Surface& surface, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color, bool blend);

}  // namespace eng
