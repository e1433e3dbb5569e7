#include "engine/image/TextureCache.h"

#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/image/Image.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

// Two names of one file ("a.png" and its full path) share a texture.
std::string TextureCache::keyFor(const std::string& fileName) {
    const std::string full = FileSystem::fullPath(fileName);
    return full.empty() ? fileName : full;
}

Texture* TextureCache::addImage(const std::string& fileName) {
    const std::string key = keyFor(fileName);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    RefPtr<Image> image = Image::createFromFile(fileName);  // warns when missing or undecodable
    if (image->empty()) return nullptr;
    // Decoded for the texture alone: its pixels move over rather than being held twice.
    RefPtr<Texture> texture = Texture::createTakingPixels(image.get());
    if (!texture) return nullptr;
    texture->setFileName(fileName);
    texture->setReloadsFromFile(true);
    // A picture that draws as a plain colour, or not at all, may never reach the GPU to let its
    // copy go there: it goes now, and the file gives it back if the picture is ever uploaded.
    if (texture->isUniform() || texture->getOpaqueBounds().isEmpty()) texture->releaseCpuPixels();
    textures_[key] = texture;
    return texture.get();
}

Texture* TextureCache::addImage(const Image* image, const std::string& key) {
    RefPtr<Texture> texture = Texture::create(image);
    if (!texture) return nullptr;
    if (texture->getFileName().empty()) texture->setFileName(key);
    textures_[key] = texture;
    return texture.get();
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    // The key is tried as given first, because textures made from images are stored that way;
    // files are found by full path.
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one is the map's own reference, so erasing the entry destroys the texture.
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
