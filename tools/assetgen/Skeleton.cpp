/*
 * Collects a 2D skeleton in memory and turns it into three pack entries with one base name: a page
 * picture, an atlas JSON and a skeleton JSON. Callers add regions first, then bones and the slots
 * that show the regions, and fill an animation's bone and slot timelines through the motion
 * helpers. addSkeleton comes last: it packs the regions onto one page, and that single layout
 * serves both the picture and the atlas, so the two agree. It works from copies and finished
 * strings, so later changes to the skeleton do not reach the pack.
 */
#include "tools/assetgen/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <nlohmann/json.hpp>

namespace assetgen {

using nlohmann::ordered_json;

namespace {
constexpr double kPi = 3.14159265358979323846;
// Rounds to three decimals, 0.33333 to 0.333, which keeps the numbers in the JSON short.
double tidy(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

Skeleton::Bone& Skeleton::bone(const std::string& name, const std::string& parent, double x, double y) {
    Bone b;
    b.name = name;
    b.parent = parent;
    b.x = x;
    b.y = y;
    bones_.push_back(b);
    // Set rotation or scale through this reference before the next bone() call, since adding to a
    // container can move its elements.
    return bones_.back();
}

void Skeleton::region(const std::string& name, int w, int h, AssetPack::DrawFn fn) {
    regions_.push_back({name, w, h, std::move(fn)});
}

const Skeleton::Region* Skeleton::findRegion(const std::string& name) const {
    for (const auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

Skeleton::Slot& Skeleton::slot(const std::string& name, const std::string& bone, const std::string& region, double x,
                               double y, double rotation) {
    Slot s;
    s.name = name;
    s.bone = bone;
    s.attachment = region;
    Attachment a;
    a.name = region;
    a.region = region;
    a.x = x;
    a.y = y;
    a.rotation = rotation;
    // The region's size is copied now, so call region() first. For a name not yet known, width and
    // height keep their defaults, and adding the region later does not update them.
    if (const Region* r = findRegion(region)) {
        a.width = r->w;
        a.height = r->h;
    }
    s.attachments.push_back(a);
    slots_.push_back(s);
    return slots_.back();
}

Skeleton::Slot* Skeleton::findSlot(const std::string& name) {
    for (auto& s : slots_)
        if (s.name == name) return &s;
    return nullptr;
}

Skeleton::Animation& Skeleton::animation(const std::string& name, double duration) {
    // Asking again for a name keeps the keys it has and replaces only the duration.
    Animation& a = animations_[name];
    a.duration = duration;
    return a;
}

void Skeleton::wobble(BoneTimelines& t, double duration, double angle, int cycles, double phase) {
    // Eight steps per cycle: one cycle of 10 degrees over a duration of 2 gives 0, 7.071, 10,
    // 7.071, 0 and so on, 0.25 apart. Whole cycles bring the last key back to the first value, so
    // a loop joins. Both cycles and duration must be above 0, as the times and angles divide by
    // them.
    const int steps = 8 * cycles;
    for (int i = 0; i <= steps; ++i) {
        const double tt = duration * i / steps;
        t.rotate.push_back({tidy(tt), tidy(angle * std::sin(2 * kPi * (cycles * tt / duration + phase))), 0});
    }
}

void Skeleton::bob(BoneTimelines& t, double duration, double dx, double dy, int cycles, double phase) {
    const int steps = 8 * cycles;
    for (int i = 0; i <= steps; ++i) {
        const double tt = duration * i / steps;
        const double s = std::sin(2 * kPi * (cycles * tt / duration + phase));
        t.translate.push_back({tidy(tt), tidy(dx * s), tidy(dy * s)});
    }
}

void Skeleton::pulse(BoneTimelines& t, double duration, double sx, double sy, int cycles, double phase) {
    const int steps = 8 * cycles;
    for (int i = 0; i <= steps; ++i) {
        const double tt = duration * i / steps;
        // s runs from 0 to 1 and back, so the scale moves between 1 and the target: with phase 0,
        // sx = 1.2 gives 1.1 after a quarter cycle and 1.2 after half.
        const double s = 0.5 - 0.5 * std::cos(2 * kPi * (cycles * tt / duration + phase));
        t.scale.push_back({tidy(tt), tidy(1 + (sx - 1) * s), tidy(1 + (sy - 1) * s)});
    }
}

void Skeleton::twinkle(BoneTimelines& t, SlotTimelines& s, double duration, int cycles, double phase) {
    const double period = duration / cycles;
    const double start = std::fmod(phase, 1.0) * period;
    // Starting at -1 catches a flash that is already under way at time 0. With duration 4, 2
    // cycles and phase 0.9, the period is 2 and start is 1.8, so k = -1 gives times -0.2, 0.2 and
    // 0.6; the first is skipped, the other two are kept.
    for (int k = -1; k <= cycles; ++k) {
        // Lit for 40 % of the period: up, swell, down.
        const double t0 = start + k * period, t1 = t0 + period * 0.2, t2 = t0 + period * 0.4;
        for (auto [tt, a, sc] : {std::tuple{t0, 0, 0.3}, std::tuple{t1, 255, 1.15}, std::tuple{t2, 0, 0.3}}) {
            if (tt < 0 || tt > duration) continue;
            s.color.push_back({tidy(tt), {255, 255, 255, a}});
            t.scale.push_back({tidy(tt), sc, sc});
            // The turn goes 0, 18, 36 degrees through one flash; the way back to 0 falls in the
            // dark gap before the next.
            t.rotate.push_back({tidy(tt), tidy(90.0 * (tt - t0) / period), 0});
        }
    }
    auto byTime = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(s.color.begin(), s.color.end(), byTime);
    auto keyTime = [](const Key& a, const Key& b) { return a.time < b.time; };
    std::sort(t.scale.begin(), t.scale.end(), keyTime);
    std::sort(t.rotate.begin(), t.rotate.end(), keyTime);
    // Dark at both ends of the run, so the loop joins.
    if (s.color.empty() || s.color.front().first > 0) s.color.insert(s.color.begin(), {0, {255, 255, 255, 0}});
    if (s.color.back().first < duration) s.color.push_back({tidy(duration), {255, 255, 255, 0}});
}

namespace {

// Keys over [from, from + length] of a motion that eases in and out (`value` of the phase
// 0..1 times the envelope), still at `rest` before and after.
template <class Value>
void eased(std::vector<Skeleton::Key>& keys, double duration, double from, double length, int cycles,
           Skeleton::Key rest, Value value) {
    // `value` has to return `rest` at u = 0 and u = 1; otherwise the part gets moving before
    // `from`, because the key at time 0 is the only one ahead of the window.
    const int steps = 12 * cycles;
    keys.push_back({0, rest.x, rest.y});
    for (int i = 0; i <= steps; ++i) {
        const double u = static_cast<double>(i) / steps, tt = from + length * u;
        // The rest keys hold times 0 and duration, so samples that touch or pass the ends of the
        // run are left out.
        if (tt <= 0 || tt >= duration) continue;
        const Skeleton::Key k = value(u, std::sin(kPi * u));
        keys.push_back({tidy(tt), tidy(k.x), tidy(k.y)});
    }
    keys.push_back({tidy(duration), rest.x, rest.y});
}

// The path sampled finely, each coordinate rounded to whole steps; where a rounded value
// changes, a key pair at one time jumps from the old value to the new.
template <class Path>
void stepped(std::vector<Skeleton::Key>& keys, double duration, double step, Path path) {
    // Rounds to the nearest multiple of `step`, which must not be 0. A path that peaks at 2 with
    // step 1 shows 1 once it reaches 0.5, and 2 from 1.5.
    auto held = [step](double v) { return std::round(v / step) * step; };
    const Skeleton::Key first = path(0.0);
    double x = held(first.x), y = held(first.y);
    keys.push_back({0, tidy(x), tidy(y)});
    const int samples = static_cast<int>(std::ceil(duration * 600));
    for (int i = 1; i <= samples; ++i) {
        const double tt = tidy(duration * i / samples);
        const Skeleton::Key k = path(duration * i / samples);
        const double nx = held(k.x), ny = held(k.y);
        if (nx == x && ny == y) continue;
        // A change that falls on the end of the run is dropped, and the closing key keeps the
        // value held until then.
        if (tt >= duration) break;
        keys.push_back({tt, tidy(x), tidy(y)});
        keys.push_back({tt, tidy(nx), tidy(ny)});
        x = nx, y = ny;
    }
    keys.push_back({tidy(duration), tidy(x), tidy(y)});
}

}  // namespace

void Skeleton::swing(BoneTimelines& t, double duration, double from, double length, double angle, int cycles) {
    // The envelope is at its full 1 only in mid-window, where the sine is 0 for whole cycles, so
    // the turn stays under `angle`; a single cycle peaks at about 0.77 of it.
    eased(t.rotate, duration, from, length, cycles, {0, 0, 0},
          [&](double u, double env) { return Key{0, angle * env * std::sin(2 * kPi * cycles * u), 0}; });
}

void Skeleton::hop(BoneTimelines& t, double duration, double from, double length, double dy, int cycles) {
    // The absolute value gives one hop per cycle, back at 0 between hops. With twelve steps a
    // cycle, keys fall exactly on the landings and the peaks.
    eased(t.translate, duration, from, length, cycles, {0, 0, 0},
          [&](double u, double) { return Key{0, 0, dy * std::abs(std::sin(kPi * cycles * u))}; });
}

void Skeleton::swell(BoneTimelines& t, double duration, double from, double length, double sx, double sy,
                     int cycles) {
    eased(t.scale, duration, from, length, cycles, {0, 1, 1}, [&](double u, double) {
        const double s = 0.5 - 0.5 * std::cos(2 * kPi * cycles * u);
        return Key{0, 1 + (sx - 1) * s, 1 + (sy - 1) * s};
    });
}

void Skeleton::glint(BoneTimelines& t, SlotTimelines& s, double duration, double from, double length) {
    const double mid = from + length / 2, to = from + length;
    // Assigns the lists where the helpers above append, so keys already there are lost. Nothing
    // checks the window: from >= 0 and from + length <= duration must hold to keep the times in
    // order.
    s.color = {{0, {255, 255, 255, 0}}, {tidy(from), {255, 255, 255, 0}}, {tidy(mid), {255, 255, 255, 255}},
               {tidy(to), {255, 255, 255, 0}}, {tidy(duration), {255, 255, 255, 0}}};
    t.scale = {{0, 0.3, 0.3}, {tidy(from), 0.3, 0.3}, {tidy(mid), 1.15, 1.15}, {tidy(to), 0.3, 0.3}, {tidy(duration), 0.3, 0.3}};
    t.rotate = {{0, 0, 0}, {tidy(from), 0, 0}, {tidy(to), 45, 0}, {tidy(duration), 45, 0}};
}

void Skeleton::glide(BoneTimelines& t, double duration, double dx, double dy, double step, int cycles, double phase) {
    stepped(t.translate, duration, step, [&](double tt) {
        const double s = std::sin(2 * kPi * (cycles * tt / duration + phase));
        return Key{0, dx * s, dy * s};
    });
}

void Skeleton::sway(BoneTimelines& t, double duration, double angle, double step) {
    stepped(t.rotate, duration, step, [&](double tt) { return Key{0, angle * std::sin(2 * kPi * tt / duration), 0}; });
}

void Skeleton::flash(SlotTimelines& s, const std::string& attachment, double from, double length) {
    // Replaces any earlier list. The empty name means nothing is shown, and skeletonJson writes it
    // as null.
    s.attachment = {{0, ""}, {tidy(from), attachment}, {tidy(from + length), ""}};
}

PackedPage packRegions(const std::vector<Skeleton::Region>& regions, int maxWidth) {
    std::vector<const Skeleton::Region*> order;
    for (const auto& r : regions) order.push_back(&r);
    // Tallest first, so the first region on a shelf sets its height. The stable sort keeps equal
    // heights in the caller's order, which makes the page repeatable.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->h > b->h; });
    int widest = 0;
    for (auto* r : order) widest = std::max(widest, r->w + 2);
    // Aim for a roughly square page.
    long area = 0;
    for (auto* r : order) area += static_cast<long>(r->w + 2) * (r->h + 2);
    // Four regions of 100 x 100 have a padded area of 41616, root 204, so the width is 244 + 2 =
    // 246 if maxWidth allows. Two fit on a shelf, the third starts at y = 103, and the page is 204
    // high. `widest` wins over maxWidth, so a very wide region still fits. With no regions the
    // page is 2 x 2.
    int pageW = std::max(widest, std::min(maxWidth, static_cast<int>(std::sqrt(static_cast<double>(area)) * 1.2) + 2));
    PackedPage page;
    int x = 1, y = 1, shelf = 0;
    for (auto* r : order) {
        // Since pageW is at least the widest region plus 2, this is false at x = 1, so a shelf is
        // never left empty. The 2 pixels between regions keep filtered edges from picking up a
        // neighbour.
        if (x + r->w + 1 > pageW) {
            x = 1;
            y += shelf + 2;
            shelf = 0;
        }
        page.regions.push_back({r->name, x, y, r->w, r->h, r->draw});
        x += r->w + 2;
        shelf = std::max(shelf, r->h);
    }
    page.w = pageW;
    page.h = y + shelf + 1;
    return page;
}

std::string atlasJson(const std::string& pageImage, const PackedPage& page) {
    ordered_json regions = ordered_json::object();
    for (const auto& r : page.regions) regions[r.name] = {{"xy", {r.x, r.y}}, {"size", {r.w, r.h}}};
    ordered_json j;
    j["pages"] = ordered_json::array({{{"image", pageImage}, {"size", {page.w, page.h}}, {"regions", regions}}});
    return j.dump(1) + "\n";
}

namespace {

std::string skeletonJson(const Skeleton& s) {
    ordered_json j;
    ordered_json bones = ordered_json::array();
    for (const auto& b : s.bones()) {
        ordered_json o;
        o["name"] = b.name;
        if (!b.parent.empty()) o["parent"] = b.parent;
        if (b.x != 0) o["x"] = tidy(b.x);
        if (b.y != 0) o["y"] = tidy(b.y);
        if (b.rotation != 0) o["rotation"] = tidy(b.rotation);
        if (b.scaleX != 1) o["scaleX"] = tidy(b.scaleX);
        if (b.scaleY != 1) o["scaleY"] = tidy(b.scaleY);
        bones.push_back(o);
    }
    j["bones"] = bones;
    ordered_json slots = ordered_json::array();
    for (const auto& sl : s.slots()) {
        ordered_json o;
        o["name"] = sl.name;
        o["bone"] = sl.bone;
        if (sl.attachment.empty()) o["attachment"] = nullptr;
        else o["attachment"] = sl.attachment;
        if (sl.color != std::array<int, 4>{255, 255, 255, 255}) o["color"] = sl.color;
        ordered_json atts = ordered_json::array();
        for (const auto& a : sl.attachments) {
            ordered_json ao;
            ao["name"] = a.name;
            if (a.region != a.name) ao["region"] = a.region;
            ao["x"] = tidy(a.x);
            ao["y"] = tidy(a.y);
            if (a.rotation != 0) ao["rotation"] = tidy(a.rotation);
            ao["width"] = tidy(a.width);
            ao["height"] = tidy(a.height);
            atts.push_back(ao);
        }
        o["attachments"] = atts;
        slots.push_back(o);
    }
    j["slots"] = slots;
    ordered_json anims = ordered_json::object();
    for (const auto& [name, a] : s.animations()) {
        ordered_json ao;
        ao["duration"] = tidy(a.duration);
        ordered_json bones2 = ordered_json::object();
        for (const auto& [bn, t] : a.bones) {
            ordered_json to;
            if (!t.translate.empty()) {
                ordered_json l = ordered_json::array();
                for (const auto& k : t.translate) l.push_back({{"time", tidy(k.time)}, {"x", tidy(k.x)}, {"y", tidy(k.y)}});
                to["translate"] = l;
            }
            if (!t.rotate.empty()) {
                ordered_json l = ordered_json::array();
                // A rotation key carries its angle in x; its y is not written.
                for (const auto& k : t.rotate) l.push_back({{"time", tidy(k.time)}, {"angle", tidy(k.x)}});
                to["rotate"] = l;
            }
            if (!t.scale.empty()) {
                ordered_json l = ordered_json::array();
                for (const auto& k : t.scale) l.push_back({{"time", tidy(k.time)}, {"x", tidy(k.x)}, {"y", tidy(k.y)}});
                to["scale"] = l;
            }
            bones2[bn] = to;
        }
        if (!bones2.empty()) ao["bones"] = bones2;
        ordered_json slots2 = ordered_json::object();
        for (const auto& [sn, t] : a.slots) {
            ordered_json to;
            if (!t.attachment.empty()) {
                ordered_json l = ordered_json::array();
                for (const auto& [time, att] : t.attachment) {
                    ordered_json k = {{"time", tidy(time)}};
                    if (att.empty()) k["name"] = nullptr;
                    else k["name"] = att;
                    l.push_back(k);
                }
                to["attachment"] = l;
            }
            if (!t.color.empty()) {
                ordered_json l = ordered_json::array();
                for (const auto& [time, c] : t.color) l.push_back({{"time", tidy(time)}, {"color", c}});
                to["color"] = l;
            }
            slots2[sn] = to;
        }
        if (!slots2.empty()) ao["slots"] = slots2;
        anims[name] = ao;
    }
    j["animations"] = anims;
    return j.dump(1) + "\n";
}

}  // namespace

void addSkeleton(AssetPack& pack, const Skeleton& skeleton) {
    const PackedPage page = packRegions(skeleton.regions());
    const std::string pageName = skeleton.name() + ".png";
    // The page is captured by value, drawing functions included, so the lambda can still run after
    // addSkeleton has returned.
    pack.picture(pageName, page.w, page.h, [page](Canvas& c) {
        for (const auto& r : page.regions) {
            // The clip is set in page coordinates, then the origin moves to the region's corner so
            // its art draws from 0, 0. Without the restore, the next clip would be cut by this one
            // and the moves would add up.
            c.save();
            c.rect(r.x, r.y, r.w, r.h);
            c.clip();
            c.translate(r.x, r.y);
            r.draw(c);
            c.restore();
        }
    });
    const std::string atlas = atlasJson(pageName, page);
    pack.file(skeleton.name() + ".atlas", [atlas] { return atlas; });
    // Every attachment must name a region of the page.
    for (const auto& sl : skeleton.slots())
        for (const auto& a : sl.attachments)
            if (!skeleton.findRegion(a.region)) pack.error(skeleton.name() + ": attachment without region " + a.region);
    // A missing region is only reported through pack.error; the skeleton JSON is still built and
    // added.
    const std::string json = skeletonJson(skeleton);
    pack.file(skeleton.name() + ".json", [json] { return json; });
}

}  // namespace assetgen
