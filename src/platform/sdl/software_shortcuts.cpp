#include "platform/sdl/software_shortcuts.h"

#include <algorithm>
#include <cmath>

#include "platform/saturate.h"

namespace vk::sdl {

SoftwareShortcuts::SoftwareShortcuts(SDL_Renderer* renderer, DrawCalls& calls, int width, int height)
    : calls_(calls), w_(width), h_(height), reshaped_(renderer), pieces_(renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SoftwareShortcuts::clear() {
  reshaped_.clear();
  pieces_.clear();
}

// The background is filled in only where no sprite will copy opaque pixels
// over it: on a software renderer, where the road covers the screen, that
// spares a pass over every pixel.
void SoftwareShortcuts::clearBehind(const std::vector<PlannedSprite>& planned, SDL_Color background) {
  constexpr long kLeastCover = 64 * 64;
  covers_.clear();
  const SDL_Rect screen{0, 0, w_, h_};
  auto cover = [&](const SDL_Rect& r) {
    SDL_Rect on;
    if (static_cast<long>(r.w) * r.h >= kLeastCover && SDL_IntersectRect(&r, &screen, &on)) covers_.push_back(on);
  };
  for (const PlannedSprite& p : planned) {
    if (!software_) break;
    const Art& art = *p.art;
    const int x = saturatingCast(p.dst.x), y = saturatingCast(p.dst.y);
    if (p.alpha != 255 || std::fmod(p.clockwise, 360.0) != 0.0 || p.flip != 0 || p.dst.w != art.w ||
        p.dst.h != art.h || p.dst.x != x || p.dst.y != y)
      continue;
    if (art.opaque) {
      cover({x, y, art.w, art.h});
      continue;
    }
    if (const std::vector<ArtPiece>* pieces = pieces_.pieces(art.texture.get(), art.w, art.h))
      for (const ArtPiece& piece : *pieces)
        if (piece.opaque) cover({x + piece.src.x, y + piece.src.y, piece.src.w, piece.src.h});
  }
  if (covers_.empty()) {
    calls_.clear(background);
    return;
  }
  // Bands between the covers' upper and lower edges; in each, the gaps
  // between the covers spanning it, a gap lengthened while the next band's
  // gaps are the same.
  edges_.assign({0, h_});
  for (const SDL_Rect& r : covers_) {
    edges_.push_back(r.y);
    edges_.push_back(r.y + r.h);
  }
  std::sort(edges_.begin(), edges_.end());
  edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
  std::vector<SDL_Rect>& open = gaps_;
  open.clear();
  std::vector<std::pair<int, int>>& spans = spans_;
  auto flush = [&] {
    for (const SDL_Rect& g : open)
      calls_.fill({static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.w), static_cast<float>(g.h)},
                  background);
    open.clear();
  };
  for (size_t i = 0; i + 1 < edges_.size(); ++i) {
    const int y0 = edges_[i], y1 = edges_[i + 1];
    spans.clear();
    for (const SDL_Rect& r : covers_)
      if (r.y <= y0 && r.y + r.h >= y1) spans.emplace_back(r.x, r.x + r.w);
    std::sort(spans.begin(), spans.end());
    bandGaps_.clear();
    int x = 0;
    for (const auto& [from, to] : spans) {
      if (from > x) bandGaps_.push_back({x, y0, from - x, y1 - y0});
      x = std::max(x, to);
    }
    if (x < w_) bandGaps_.push_back({x, y0, w_ - x, y1 - y0});
    bool same = bandGaps_.size() == open.size();
    for (size_t k = 0; same && k < open.size(); ++k)
      same = open[k].x == bandGaps_[k].x && open[k].w == bandGaps_[k].w && open[k].y + open[k].h == y0;
    if (same) {
      for (SDL_Rect& g : open) g.h += y1 - y0;
    } else {
      flush();
      open = bandGaps_;
    }
  }
  flush();
}

bool SoftwareShortcuts::drawTurned(const Art& art, const SDL_FRect& d, int x, int y, Uint8 alpha, double clockwise,
                                   SDL_RendererFlip flip) {
  const ReshapedArt::Turn* t = software_ ? reshaped_.turn(art.texture.get(), d.w, d.h, clockwise, flip) : nullptr;
  if (!t) return false;
  drawKept(*t, x, y, alpha, false);
  return true;
}

bool SoftwareShortcuts::drawResized(const Art& art, const SDL_FRect& d, int x, int y, Uint8 alpha) {
  if (!software_ || (d.w == art.w && d.h == art.h)) return false;
  const ReshapedArt::Turn* t = reshaped_.resized(art.texture.get(), d.w, d.h);
  if (!t) return false;
  drawKept(*t, x, y, alpha, art.opaque);
  return true;
}

bool SoftwareShortcuts::drawInPieces(SDL_Texture* texture, int w, int h, int x, int y) {
  const std::vector<ArtPiece>* pieces = software_ ? pieces_.pieces(texture, w, h) : nullptr;
  if (!pieces) return false;
  copyPieces(texture, *pieces, x, y);
  return true;
}

// A kept copy at its place from the corner, blended (plain where its art is
// opaque), piece by piece where it has pieces and is drawn at full opacity.
void SoftwareShortcuts::drawKept(const ReshapedArt::Turn& t, int x, int y, Uint8 alpha, bool opaque) {
  if (!t.texture) return;
  SDL_SetTextureAlphaMod(t.texture, alpha);
  if (alpha == 255 && !opaque && !t.pieces.empty()) {
    copyPieces(t.texture, t.pieces, x + t.dx, y + t.dy);
    return;
  }
  SDL_SetTextureBlendMode(t.texture, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  calls_.copy(t.texture, nullptr, SDL_Rect{x + t.dx, y + t.dy, t.w, t.h});
}

// Unblended where opaque, blended elsewhere; the pieces off the screen are
// left out, as the renderer would clip them away.
void SoftwareShortcuts::copyPieces(SDL_Texture* texture, const std::vector<ArtPiece>& pieces, int x, int y) {
  for (const ArtPiece& p : pieces) {
    const SDL_Rect to{x + p.src.x, y + p.src.y, p.src.w, p.src.h};
    if (to.x >= w_ || to.y >= h_ || to.x + to.w <= 0 || to.y + to.h <= 0) continue;
    SDL_SetTextureBlendMode(texture, p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    calls_.copy(texture, &p.src, to);
  }
}

}  // namespace vk::sdl
