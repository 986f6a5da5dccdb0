#pragma once
// Drawing straight into the software renderer's surface, pixel for pixel as SDL draws the same
// thing, several times faster. Opaque triangles: SDL fills shaded ones with three 64-bit
// divisions per pixel and tests every pixel of a triangle's bounding box; this steps the same
// sums over each row's covered run (same corner rounding, sample points, edge rule and colour
// rounding). One-colour rectangles, opaque or blended, textured rectangles and textured
// triangles are drawn by the rules SDL follows for them, each described below.
#include <SDL2/SDL.h>

#include <optional>

namespace eng {

// True for SDL's software renderer, the one whose surface and textures are drawn here.
bool softwareRenderer(SDL_Renderer* renderer);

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

// True when the corners all lie a pixel or more past one side of the area: then, however SDL
// rounds them, the polygon covers no pixel centre inside it.
bool coversNoPixel(const SDL_Vertex* v, int count, const SDL_Rect& area);

// A texture's pixels as the software renderer holds them: RGBA8888, rows `pitch` bytes apart.
struct TexturePixels {
  const void* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

// Where SDL copies texels for an upright textured quad given top-left corner first and going
// clockwise, the texture the right way round: the truncated destination, and the texel rectangle
// from the truncated ends of the texture coordinates. Nothing for any other quad, or one SDL
// would not copy as a rectangle (under a texel or a pixel across, or reaching past the texture).
struct RectangleCopy {
  SDL_Rect source, destination;
};
std::optional<RectangleCopy> rectangleCopyOf(const SDL_Vertex* v, int count, int textureWidth, int textureHeight);

// The copy blended onto a surface without alpha, clipped only by the surface, as SDL draws it:
// nearest texels stepped in 16.16 from half a step in, over the whole destination even where
// the surface cuts it; colour and alpha modulated by `tint`. SDL blends in one of two ways
// (d + (s-d)*a/255 for an unmodulated copy that is unscaled or cut by the surface, else the
// premultiplied s*a/255 + d*(255-a)/255); both are followed. False, with nothing written, for a
// surface with alpha.
bool copyRectangle(SDL_Surface& surface, const TexturePixels& texture, const RectangleCopy& copy, SDL_Color tint);

// A textured polygon (a fan of up to 16 corners, one tint at every corner) blended onto a
// surface without alpha, clipped only by the surface, as SDL's software renderer draws its
// triangles: the fill's coverage; each corner's texel is its truncated texture coordinate times
// the texture size, less one for the corners holding a triangle's largest texel along an axis
// (when the corners differ along it); each pixel takes the texel at floor of those texels
// weighted at its centre; then modulate, premultiply and blend as s*a/255 + d*(255-a)/255.
// False, with nothing written, for a surface with alpha, a corner out of range, a texture
// coordinate outside 0..1, a corner texel outside the texture or a texture over 4096 texels
// across: those stay with SDL.
bool copyTriangles(SDL_Surface& surface, const TexturePixels& texture, const SDL_Vertex* v, int count, SDL_Color tint);

}  // namespace eng
