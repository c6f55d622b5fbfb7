// Small functions every scene uses: pictures, tap feedback, sounds and celebration bursts.
#pragma once
#include <string>
#include "engine/math.h"
#include "engine/node.h"
#include "engine/sprite.h"

// Makes a picture from `file`, adds it to `parent` at `z`, places and scales it. A picture that
// cannot be loaded (the texture cache names it, once) becomes an empty picture: a node like any
// other that draws nothing and is never hit, so no caller has a null to guard against.
eng::Sprite* createSprite(eng::Node* parent, const std::string& file, eng::Vec2 position, int z,
                          float scaleX, float scaleY);
// The picture was loaded: false for an empty picture.
bool hasPicture(const eng::Sprite* sprite);
// A quick grow-and-back from the node's current scale.
void TapEffect(eng::Node* node);
void TapItem();
void TapButton();
void playSound(const std::string& file);
// Cuts off the effect started last by playSFX, then starts this one.
void playSFX(const std::string& file);
void StopSFX();
// A sparkle sound and a particle burst: at `position` for one item, from above the top for a room.
void setParticle(eng::Node* parent, eng::Vec2 position, bool phaseComplete);

// The picture's box (in its parent's space) contains the point; an empty picture contains nothing.
bool hits(const eng::Sprite* sprite, eng::Vec2 point);
// Half the node's content size: where a child stands to sit at its centre.
eng::Vec2 centreOf(const eng::Node* node);

// The design area as the launch set it: 1024 x 768 when the window was wider than tall, else
// 768 x 1024. A later resize changes neither.
bool isLandscape();
eng::Size designSize();
// The design area of a landscape (1024 x 768) or a portrait (768 x 1024) layout.
eng::Size designSizeFor(bool landscape);
eng::Vec2 designCentre();
// Squeezes a scene layer to 0.8 along the design area's longer axis.
void squeezeLayer(eng::Node* layer);
// One uniform random value in [0, 1]: r made a float, then / 4294967295 in double, then float
// (durations).
float randomSpan();
// One uniform random value in [0, 1]: r / 4294967296 in single precision (angles); the float
// rounding of r makes the largest 128 draws exactly 1.
float randomAngleSpan();
