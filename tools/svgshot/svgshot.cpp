// svgshot [--transparent] IN.svg OUT.png WIDTH HEIGHT [TOKEN=VALUE ...]
//
// Replaces each literal TOKEN by VALUE (the game does the same for car colours), rasterises the
// result with IMG_LoadSizedSVG_RW at WIDTH x HEIGHT and saves it composited over a mid-grey
// checker so transparent parts show. With --transparent the PNG keeps its alpha instead, for
// laying several pictures over each other in a mock-up.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool readFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

void replaceAll(std::string& text, const std::string& token, const std::string& value) {
    if (token.empty()) return;
    for (std::size_t pos = text.find(token); pos != std::string::npos;
         pos = text.find(token, pos + value.size())) {
        text.replace(pos, token.size(), value);
    }
}

SDL_Surface* checker(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const Uint32 light = SDL_MapRGBA(s->format, 150, 150, 150, 255);
    const Uint32 dark = SDL_MapRGBA(s->format, 118, 118, 118, 255);
    const int cell = 8;
    for (int y = 0; y < h; y += cell) {
        for (int x = 0; x < w; x += cell) {
            SDL_Rect r{x, y, cell, cell};
            SDL_FillRect(s, &r, ((x / cell + y / cell) % 2) ? dark : light);
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    bool transparent = false;
    if (argc > 1 && std::string(argv[1]) == "--transparent") {
        transparent = true;
        --argc;
        ++argv;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: svgshot [--transparent] IN.svg OUT.png WIDTH HEIGHT [TOKEN=VALUE ...]\n");
        return 2;
    }
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "svgshot: WIDTH and HEIGHT must be positive\n");
        return 2;
    }
    std::string svg;
    if (!readFile(argv[1], svg)) {
        std::fprintf(stderr, "svgshot: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 5; i < argc; ++i) {
        const std::string pair = argv[i];
        const std::size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "svgshot: expected TOKEN=VALUE, got %s\n", argv[i]);
            return 2;
        }
        replaceAll(svg, pair.substr(0, eq), pair.substr(eq + 1));
    }

    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* picture = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!picture) {
        std::fprintf(stderr, "svgshot: cannot rasterise %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    if (picture->w != width || picture->h != height) {
        // The rasteriser keeps the aspect ratio; say so instead of silently differing.
        std::fprintf(stderr, "svgshot: note: raster is %d x %d\n", picture->w, picture->h);
    }

    if (transparent) {
        const int rc = IMG_SavePNG(picture, argv[2]) == 0 ? 0 : 1;
        if (rc != 0) std::fprintf(stderr, "svgshot: cannot write %s: %s\n", argv[2], SDL_GetError());
        SDL_FreeSurface(picture);
        return rc;
    }

    SDL_Surface* out = checker(picture->w, picture->h);
    int rc = 0;
    if (!out) {
        std::fprintf(stderr, "svgshot: %s\n", SDL_GetError());
        rc = 1;
    } else {
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        if (SDL_BlitSurface(picture, nullptr, out, nullptr) != 0 || IMG_SavePNG(out, argv[2]) != 0) {
            std::fprintf(stderr, "svgshot: cannot write %s: %s\n", argv[2], SDL_GetError());
            rc = 1;
        }
        SDL_FreeSurface(out);
    }
    SDL_FreeSurface(picture);
    return rc;
}
