#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/image/Texture.h"

namespace engine {

class Image;

// Textures by file name: each picture file is decoded once and shared by every sprite showing it.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of a picture file (asset name or absolute path), decoding it on first use.
    // A missing or undecodable file gives null and one "missing asset:" warning (each call).
    // A picture of one colour keeps no CPU copy (Texture::setReloadsFromFile).
    Texture* addImage(const std::string& fileName);
    // Keeps a texture made from an image under `key` (replacing what was there).
    Texture* addImage(const Image* image, const std::string& key);
    // The cached texture, or null; never decodes and never warns.
    Texture* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    // Drops textures nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;
    static std::string keyFor(const std::string& fileName);
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
