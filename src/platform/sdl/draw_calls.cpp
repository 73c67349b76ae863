/*
 * Draws a frame through SDL at once and, while a list is set, appends a self-contained copy of
 * each call to it. `replay` walks such a list later and issues the same calls in the same order.
 * Colours, blend modes and texture modulation are lasting SDL state, so they are stored with each
 * call rather than assumed at replay.
 */
#include "platform/sdl/draw_calls.h"

#include <utility>

namespace vk::sdl {
namespace {

// Blend mode and draw colour stay on the renderer until changed, so both are set before each
// clear, fill and line; otherwise a leftover blend mode would affect the next one.
void setDrawColour(SDL_Renderer* r, SDL_BlendMode blend, SDL_Color c) {
  SDL_SetRenderDrawBlendMode(r, blend);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

// A texture's state as it stands, read only while recording.
DrawCall textureCall(DrawCall::Kind kind, SDL_Texture* texture) {
  DrawCall call;
  call.kind = kind;
  call.texture = texture;
  // One texture may be drawn several times in a frame with different modulation, so its modes are
  // read at each draw, not at replay.
  SDL_GetTextureColorMod(texture, &call.colour.r, &call.colour.g, &call.colour.b);
  SDL_GetTextureAlphaMod(texture, &call.colour.a);
  SDL_GetTextureBlendMode(texture, &call.blend);
  SDL_GetTextureScaleMode(texture, &call.scale);
  return call;
}

}  // namespace

void DrawCalls::keep(DrawCall call) { recorded_->push_back(std::move(call)); }

void DrawCalls::clear(SDL_Color colour) {
  setDrawColour(renderer_, SDL_BLENDMODE_NONE, colour);
  SDL_RenderClear(renderer_);
  if (!recorded_) return;
  DrawCall call;
  call.kind = DrawCall::Kind::Clear;
  call.colour = colour;
  keep(call);
}

void DrawCalls::fill(const SDL_FRect& rect, SDL_Color colour) {
  // Alpha 0xFF needs no blending and overwrites the target; alpha 0x80, for example, blends.
  const SDL_BlendMode blend = colour.a == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  setDrawColour(renderer_, blend, colour);
  SDL_RenderFillRectF(renderer_, &rect);
  if (!recorded_) return;
  DrawCall call;
  call.kind = DrawCall::Kind::Fill;
  call.dstF = rect;
  call.blend = blend;
  call.colour = colour;
  keep(call);
}

void DrawCalls::line(float x1, float y1, float x2, float y2, SDL_Color colour) {
  setDrawColour(renderer_, SDL_BLENDMODE_NONE, colour);
  SDL_RenderDrawLineF(renderer_, x1, y1, x2, y2);
  if (!recorded_) return;
  DrawCall call;
  call.kind = DrawCall::Kind::Line;
  // The rectangle holds two points here, not a size: a line from (10, 20) to (30, 40) stores w =
  // 30 and h = 40.
  call.dstF = {x1, y1, x2, y2};
  call.colour = colour;
  keep(call);
}

void DrawCalls::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst) {
  SDL_RenderCopy(renderer_, texture, src, &dst);
  if (!recorded_) return;
  DrawCall call = textureCall(DrawCall::Kind::Copy, texture);
  // The rectangle is copied because the caller's pointer may be gone by replay, and the flag keeps
  // "no source" apart from a stored rectangle.
  call.wholeTexture = src == nullptr;
  if (src) call.src = *src;
  call.dst = dst;
  keep(call);
}

void DrawCalls::copy(SDL_Texture* texture, const SDL_FRect& dst) {
  SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  if (!recorded_) return;
  DrawCall call = textureCall(DrawCall::Kind::CopyF, texture);
  call.dstF = dst;
  keep(call);
}

void DrawCalls::copyEx(SDL_Texture* texture, const SDL_FRect& dst, double clockwise, SDL_RendererFlip flip) {
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, clockwise, nullptr, flip);
  if (!recorded_) return;
  DrawCall call = textureCall(DrawCall::Kind::CopyExF, texture);
  call.dstF = dst;
  call.angle = clockwise;
  call.flip = flip;
  keep(call);
}

void replay(SDL_Renderer* r, const std::vector<DrawCall>& calls) {
  for (const DrawCall& c : calls) {
    switch (c.kind) {
      case DrawCall::Kind::Clear:
        setDrawColour(r, SDL_BLENDMODE_NONE, c.colour);
        SDL_RenderClear(r);
        // `continue` moves to the next call and skips the texture setup below, since clears, fills
        // and lines carry no texture.
        continue;
      case DrawCall::Kind::Fill:
        setDrawColour(r, c.blend, c.colour);
        SDL_RenderFillRectF(r, &c.dstF);
        continue;
      case DrawCall::Kind::Line:
        setDrawColour(r, SDL_BLENDMODE_NONE, c.colour);
        SDL_RenderDrawLineF(r, c.dstF.x, c.dstF.y, c.dstF.w, c.dstF.h);
        continue;
      default:
        break;
    }
    // The modes are not put back afterwards, so a texture keeps those of its last replayed call.
    SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
    SDL_SetTextureAlphaMod(c.texture, c.colour.a);
    SDL_SetTextureBlendMode(c.texture, c.blend);
    SDL_SetTextureScaleMode(c.texture, c.scale);
    // CopyF and CopyExF calls leave `wholeTexture` at its default of true, so they pass a null
    // source here.
    const SDL_Rect* src = c.wholeTexture ? nullptr : &c.src;
    if (c.kind == DrawCall::Kind::Copy)
      SDL_RenderCopy(r, c.texture, src, &c.dst);
    else if (c.kind == DrawCall::Kind::CopyF)
      SDL_RenderCopyF(r, c.texture, src, &c.dstF);
    else
      SDL_RenderCopyExF(r, c.texture, src, &c.dstF, c.angle, nullptr, c.flip);
  }
}

}  // namespace vk::sdl
