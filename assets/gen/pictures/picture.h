// One picture of the game: its file name, its design box, the pixel size it is written at and
// the code that paints it. Every group of pictures adds its definitions to one list.
#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace gen {

struct PictureDef {
    std::string name;
    double w = 100, h = 100;  // design box, in design units
    double longPx = 0;        // pixels of the longer side once written; 0 keeps 1 px per unit
    bool opaque = false;      // backgrounds: the canvas is exactly the box, no transparent margin
    double outlinePx = 4.5;
    std::function<void(Cv&)> draw;
};

using Pictures = std::vector<PictureDef>;

// A room background: opaque, 1280 x 768, so it fills a landscape window after the 0.8 squeeze.
inline PictureDef roomBackground(std::string name, std::function<void(Cv&)> draw) {
    PictureDef d;
    d.name = std::move(name);
    d.w = 1280;
    d.h = 768;
    d.opaque = true;
    d.draw = std::move(draw);
    return d;
}

// Output pixels per design unit.
double unitPx(const PictureDef& def);
// Paints the picture at its own size into a new ARGB surface (caller destroys it). At density 2
// the surface is exactly twice as wide and twice as tall, the same drawing at twice the pixels.
cairo_surface_t* render(const PictureDef& def, int density = 1);
// Paints the picture into cr with its canvas's top-left corner at the origin.
void paintInto(cairo_t* cr, const PictureDef& def);
int canvasWidth(const PictureDef& def);
int canvasHeight(const PictureDef& def);

const PictureDef* find(const Pictures& all, const std::string& name);

// The groups, one per source file.
void addRubbish(Pictures& out);
void addDust(Pictures& out);
void addTools(Pictures& out);
void addHud(Pictures& out);
void addTitleScreen(Pictures& out);
void addLevelScreen(Pictures& out);
void addBedroomOrnaments(Pictures& out);
void addBathroomOrnaments(Pictures& out);
void addKitchenOrnaments(Pictures& out);
void addFoodTableOrnaments(Pictures& out);
void addHallOrnaments(Pictures& out);
void addBedroomBackground(Pictures& out);
void addBathroomBackground(Pictures& out);
void addKitchenBackground(Pictures& out);
void addFoodTableBackground(Pictures& out);
void addHallBackground(Pictures& out);
void addParticleTextures(Pictures& out);
// The level pictures are miniatures of the tidy rooms, so they need every other picture first.
void addLevelPictures(Pictures& out);

}  // namespace gen

namespace gen {

// Adds a picture whose longer side is written at longPx pixels.
inline void add(Pictures& out, std::string name, double w, double h, double longPx,
                std::function<void(Cv&)> draw, double outlinePx = 4.5) {
    PictureDef d;
    d.name = std::move(name);
    d.w = w;
    d.h = h;
    d.longPx = longPx;
    d.outlinePx = outlinePx;
    d.draw = std::move(draw);
    out.push_back(std::move(d));
}

}  // namespace gen
