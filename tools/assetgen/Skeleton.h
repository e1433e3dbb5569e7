#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/AssetPack.h"

namespace assetgen {

// A skeleton animation being authored (docs/assets.md, section 3): bones, slots with region
// attachments, animations, and the pictures of its regions, which `addSkeleton` packs into one
// atlas page "NAME.png" beside "NAME.json" and "NAME.atlas".
class Skeleton {
public:
    struct Bone {
        std::string name, parent;
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };
    struct Attachment {
        std::string name, region;
        double x = 0, y = 0, rotation = 0, width = 0, height = 0;
    };
    struct Slot {
        std::string name, bone, attachment;
        std::array<int, 4> color{255, 255, 255, 255};
        std::vector<Attachment> attachments;
    };
    struct Key {
        double time = 0, x = 0, y = 0;
    };
    struct BoneTimelines {
        std::vector<Key> translate, scale;
        std::vector<Key> rotate;  // angle in x
    };
    struct SlotTimelines {
        std::vector<std::pair<double, std::string>> attachment;  // "" hides the slot
        std::vector<std::pair<double, std::array<int, 4>>> color;
    };
    struct Animation {
        double duration = 0;
        std::map<std::string, BoneTimelines> bones;
        std::map<std::string, SlotTimelines> slots;
    };
    struct Region {
        std::string name;
        int w = 0, h = 0;
        AssetPack::DrawFn draw;
    };

    explicit Skeleton(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    Bone& bone(const std::string& name, const std::string& parent = "", double x = 0, double y = 0);
    // A region picture (w x h pixels) drawn by fn.
    void region(const std::string& name, int w, int h, AssetPack::DrawFn fn);
    // A slot on a bone showing one region attachment of the region's own size, centred at (x, y).
    Slot& slot(const std::string& name, const std::string& bone, const std::string& region, double x, double y,
               double rotation = 0);
    Slot* findSlot(const std::string& name);
    Animation& animation(const std::string& name, double duration);

    // Timeline helpers (keys in order of time).
    static void wobble(BoneTimelines& t, double duration, double angle, int cycles = 1, double phase = 0);
    static void bob(BoneTimelines& t, double duration, double dx, double dy, int cycles = 1, double phase = 0);
    static void pulse(BoneTimelines& t, double duration, double sx, double sy, int cycles = 1, double phase = 0);
    // A star that lights up, swells and fades once a cycle, dark in between (phase 0..1).
    static void twinkle(BoneTimelines& t, SlotTimelines& s, double duration, int cycles = 1, double phase = 0);
    // Motion now and then: still until `from`, `cycles` swings of `angle` (or hops of `dy`, or
    // swells to `sx` x `sy`) eased in and out over `length` seconds, then still to the end. A
    // bone at rest costs the frame nothing to draw again.
    static void swing(BoneTimelines& t, double duration, double from, double length, double angle, int cycles = 1);
    static void hop(BoneTimelines& t, double duration, double from, double length, double dy, int cycles = 1);
    static void swell(BoneTimelines& t, double duration, double from, double length, double sx, double sy,
                      int cycles = 1);
    // A star as `twinkle`, lit once from `from` for `length` seconds, dark the rest of the run.
    static void glint(BoneTimelines& t, SlotTimelines& s, double duration, double from, double length);
    // `bob`'s path (or, for `sway`, a turn to +`angle` and -`angle` once a run) held still between
    // steps of `step` points (degrees): two keys at one time make the jump, so a slow drift
    // changes the frame only a few times a second instead of every frame.
    static void glide(BoneTimelines& t, double duration, double dx, double dy, double step, int cycles = 1,
                      double phase = 0);
    static void sway(BoneTimelines& t, double duration, double angle, double step);
    // The slot shows only from `from` for `length` seconds of each animation run (a blink).
    static void flash(SlotTimelines& s, const std::string& attachment, double from, double length);

    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const std::map<std::string, Animation>& animations() const { return animations_; }
    const std::vector<Region>& regions() const { return regions_; }
    const Region* findRegion(const std::string& name) const;

private:
    std::string name_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::map<std::string, Animation> animations_;
    std::vector<Region> regions_;
};

// Registers NAME.json, NAME.atlas and the atlas page NAME.png.
void addSkeleton(AssetPack& pack, const Skeleton& skeleton);

// Atlas page packing shared with sprite sheets: places regions on a page (shelves, 2 px apart).
struct PackedRegion {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    AssetPack::DrawFn draw;
};
struct PackedPage {
    int w = 0, h = 0;
    std::vector<PackedRegion> regions;
};
PackedPage packRegions(const std::vector<Skeleton::Region>& regions, int maxWidth = 2048);
std::string atlasJson(const std::string& pageImage, const PackedPage& page);

}  // namespace assetgen
