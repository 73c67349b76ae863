#pragma once

#include "platform/asset_catalog.h"
#include "platform/sdl/pictures/label_text.h"

namespace vk::sdl {

// Draws the words of `spec` into its raster, a surface whose pixels are in
// the order `format` names (ARGB8888 or ABGR8888, whatever the surface says),
// made to be drawn as a boxW x boxH pixel rectangle (the picture's reference size on
// this screen; the raster keeps the SVG's aspect, so it may be stretched to
// that box). The words are sized for the box and squeezed in the raster so
// that the stretch gives them back their shape.
void drawPictureWords(SDL_Surface* raster, Uint32 format, const PictureSpec& spec, int boxW, int boxH,
                      LabelText& text);

}  // namespace vk::sdl
