// Real pictures for the texture cache: decodes files with SDL_image into in-memory RGBA pixels.
// No renderer is needed to load (headless runs learn sizes without drawing); each renderer that
// draws a picture makes its own GPU/software copy on first use.
#pragma once
#include <string>

#include <memory>

#include "engine/image.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"

namespace eng {

// Makes the texture cache load pictures through SDL_image and search the asset folders.
void installSdlTextureLoader();
// A decoder of twins on a thread of its own, for TextureCache::setSharpenLater: the frame only
// wraps the finished pixels. Destroying it waits for the picture being decoded.
std::unique_ptr<TwinDecoder> makeBackgroundTwinDecoder();
// Decodes a picture file drawn at density pixels per design unit; null, silently, when it is
// missing or not a picture (the cache warns).
TexturePtr loadTextureFile(const std::string& path, const std::string& name, int density = 1);
// Decodes picture bytes (e.g. a particle file's embedded image); null when they are not a picture.
TexturePtr textureFromBytes(const std::string& bytes, const std::string& name);
TexturePtr textureFromImage(const Image& image, const std::string& name);
// The pixels of a texture made by this loader, rows top first (its pixel size, not its content
// size); empty for any other texture.
Image textureImage(const Texture& texture);

}  // namespace eng
