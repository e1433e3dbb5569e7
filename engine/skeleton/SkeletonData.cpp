/*
 * Reads a JSON skeleton file into setup-pose bones, slots and animations, all or nothing. The
 * small readers at the top give a default for an absent or null member and throw Bad for one of
 * the wrong kind; parse catches that, logs one warning and returns null, so half-read data never
 * gets out. Bones are read before slots and slots before animations, because each stage turns
 * names into indices of the stages before it.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// A file fault, carried to parse() which turns it into the one warning.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Beyond this a number is damage, not art: a thousand screens away, a millionfold scale, an
// animation of eleven days. Posed, such numbers only run into infinities, and an intro of 1e38 s
// would never end.
constexpr double kFarthest = 1e6;

float num(const json& o, const char* key, float def) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return def;
    if (!it->is_number()) throw Bad(std::string("\"") + key + "\" is not a number");
    const double v = it->get<double>();
    // The limit applies to the number as written, before any scale: 1000000 passes and 1000001
    // throws. The negated comparison also refuses NaN, for which every ordering test is false.
    if (!(std::fabs(v) <= kFarthest)) throw Bad(std::string("\"") + key + "\" is out of range");
    return static_cast<float>(v);
}

std::string str(const json& o, const char* key, const std::string& def = {}) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return def;
    if (!it->is_string()) throw Bad(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

const json& list(const json& o, const char* key) {
    // Static because a reference is returned: callers loop over the result after this call has
    // ended.
    static const json empty = json::array();
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return empty;
    if (!it->is_array()) throw Bad(std::string("\"") + key + "\" is not a list");
    return *it;
}

// Returns a reference for the same reason as list: callers iterate items() of the result, which
// must outlive the call.
const json& object(const json& o, const char* key) {
    static const json empty = json::object();
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return empty;
    if (!it->is_object()) throw Bad(std::string("\"") + key + "\" is not an object");
    return *it;
}

Color4B color(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return Color4B();
    if (!it->is_array() || it->size() != 4) throw Bad(std::string("\"") + key + "\" is not [r, g, b, a]");
    uint8_t c[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) throw Bad(std::string("\"") + key + "\" is not [r, g, b, a]");
        // Clamped before the cast, since a float outside the range of uint8_t has no defined
        // conversion. 300 becomes 255, -5 becomes 0, and fractions are cut off, so 127.9 becomes
        // 127.
        c[i] = static_cast<uint8_t>(std::clamp((*it)[i].get<float>(), 0.0f, 255.0f));
    }
    return Color4B(c[0], c[1], c[2], c[3]);
}

// The JSON library's find reports nothing found on a value that is not an object. Without this
// check a stray number in a list would read as an entry made of defaults.
const json& entry(const json& k) {
    if (!k.is_object()) throw Bad("a key is not an object");
    return k;
}

template <class Key>
void sortKeys(std::vector<Key>& keys, float& duration) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    for (const Key& k : keys) {
        if (k.time < 0) throw Bad("a key has a negative time");
        duration = std::max(duration, k.time);
    }
}

}  // namespace

// The first match wins; parse does not refuse two attachments of one slot with the same name. The
// pointer leads into this slot's list and holds while that list is unchanged.
const RegionAttachment* SkeletonData::SlotData::findAttachment(const std::string& name) const {
    for (const auto& a : attachments)
        if (a.name == name) return &a;
    return nullptr;
}

// Returns -1 for an unknown name. parse also calls it while bones_ is still growing, and then it
// sees only the bones read so far.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

RefPtr<SkeletonData> SkeletonData::load(const std::string& fileName, float scale) {
    std::optional<std::string> text = FileSystem::readText(fileName);
    if (!text) {
        Log::missingAsset(fileName, "skeleton");
        return nullptr;
    }
    return parse(*text, fileName, scale);
}

RefPtr<SkeletonData> SkeletonData::parse(const std::string& text, const std::string& fileName, float scale) {
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw, which
    // matters because this line stands outside the try block.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::missingAsset(fileName, doc.is_discarded() ? "skeleton is not valid JSON" : "skeleton is not an object");
        return nullptr;
    }
    RefPtr<SkeletonData> data = makeRef<SkeletonData>();
    data->fileName_ = fileName;
    try {
        for (const json& b : list(doc, "bones")) {
            const json& o = entry(b);
            BoneData bone;
            bone.name = str(o, "name");
            if (bone.name.empty()) throw Bad("a bone has no name");
            if (data->findBone(bone.name) >= 0) throw Bad("bone \"" + bone.name + "\" is named twice");
            const std::string parent = str(o, "parent");
            if (!parent.empty()) {
                // Only earlier bones can be found here, so a parent's index is always below its
                // child's. That rules out loops and a bone that names itself, and
                // SkeletonAnimation relies on it to build and refresh bones in a single pass.
                bone.parent = data->findBone(parent);
                if (bone.parent < 0) throw Bad("bone \"" + bone.name + "\" comes before its parent \"" + parent + "\"");
            }
            // `scale` touches lengths only: at 0.5 an x of 120 becomes 60, while the rotation and
            // the scale factors stay as written.
            bone.x = num(o, "x", 0) * scale;
            bone.y = num(o, "y", 0) * scale;
            bone.rotation = num(o, "rotation", 0);
            bone.scaleX = num(o, "scaleX", 1);
            bone.scaleY = num(o, "scaleY", 1);
            data->bones_.push_back(bone);
        }
        for (const json& s : list(doc, "slots")) {
            const json& o = entry(s);
            SlotData slot;
            slot.name = str(o, "name");
            if (slot.name.empty()) throw Bad("a slot has no name");
            if (data->findSlot(slot.name) >= 0) throw Bad("slot \"" + slot.name + "\" is named twice");
            // A slot without "bone" looks up the empty name, which no bone can have, so it is
            // refused like an unknown one.
            slot.bone = data->findBone(str(o, "bone"));
            if (slot.bone < 0) throw Bad("slot \"" + slot.name + "\" names no known bone");
            // Not checked against the slot's attachments: SkeletonSlot::setAttachment shows
            // nothing for a name it cannot find.
            slot.attachment = str(o, "attachment");
            slot.color = color(o, "color");
            for (const json& a : list(o, "attachments")) {
                const json& ao = entry(a);
                RegionAttachment att;
                att.name = str(ao, "name");
                if (att.name.empty()) throw Bad("an attachment of slot \"" + slot.name + "\" has no name");
                // An attachment that names no region uses the region with its own name.
                att.region = str(ao, "region", att.name);
                att.x = num(ao, "x", 0) * scale;
                att.y = num(ao, "y", 0) * scale;
                att.rotation = num(ao, "rotation", 0);
                att.width = num(ao, "width", 0) * scale;   // 0: the region's size, filled in with the atlas
                att.height = num(ao, "height", 0) * scale;
                slot.attachments.push_back(att);
            }
            data->slots_.push_back(std::move(slot));
        }
        for (const auto& [name, a] : object(doc, "animations").items()) {
            if (!a.is_object()) throw Bad("animation \"" + name + "\" is not an object");
            Animation anim;
            anim.name = name;
            // Gathers the latest key time over all bone and slot timelines of this animation.
            float longest = 0;
            for (const auto& [boneName, t] : object(a, "bones").items()) {
                if (!t.is_object()) throw Bad("a bone timeline is not an object");
                BoneTimeline tl;
                tl.bone = data->findBone(boneName);
                if (tl.bone < 0) throw Bad("animation \"" + name + "\" keys unknown bone \"" + boneName + "\"");
                // Braced values are evaluated left to right, so entry(k) turns away a non-object
                // before x and y are read. Omitted members default to no change: 0 for offsets and
                // angles, 1 for scale.
                for (const json& k : list(t, "translate"))
                    tl.translate.push_back({num(entry(k), "time", 0), num(k, "x", 0) * scale, num(k, "y", 0) * scale});
                for (const json& k : list(t, "scale"))
                    tl.scale.push_back({num(entry(k), "time", 0), num(k, "x", 1), num(k, "y", 1)});
                for (const json& k : list(t, "rotate")) tl.rotate.push_back({num(entry(k), "time", 0), num(k, "angle", 0)});
                sortKeys(tl.translate, longest);
                sortKeys(tl.scale, longest);
                sortKeys(tl.rotate, longest);
                anim.bones.push_back(std::move(tl));
            }
            for (const auto& [slotName, t] : object(a, "slots").items()) {
                if (!t.is_object()) throw Bad("a slot timeline is not an object");
                SlotTimeline tl;
                tl.slot = data->findSlot(slotName);
                if (tl.slot < 0) throw Bad("animation \"" + name + "\" keys unknown slot \"" + slotName + "\"");
                // A key without a name stores an empty one, which hides the slot from that time
                // on.
                for (const json& k : list(t, "attachment")) tl.attachment.push_back({num(entry(k), "time", 0), str(k, "name")});
                for (const json& k : list(t, "color")) tl.color.push_back({num(entry(k), "time", 0), color(k, "color")});
                sortKeys(tl.attachment, longest);
                sortKeys(tl.color, longest);
                anim.slots.push_back(std::move(tl));
            }
            // A duration in the file wins over the last key, whether longer or shorter; a negative
            // one becomes 0. With the last key at 1.2, a duration of 2 gives 2 and a missing one
            // gives 1.2.
            anim.duration = std::max(0.0f, num(a, "duration", longest));
            data->animations_[name] = std::move(anim);
        }
    } catch (const std::exception& e) {
        // Catching std::exception covers Bad as well as the JSON library's own errors. The partly
        // filled data is released when its RefPtr goes out of scope.
        Log::missingAsset(fileName, std::string("skeleton: ") + e.what());
        return nullptr;
    }
    return data;
}

}  // namespace engine
