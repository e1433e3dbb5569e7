/*
 * Finds pictures and atlas regions whose outermost pixels are at least half opaque, apart from
 * those on an exemption list. cutOff first builds a complete list of boxes from the atlas JSON and
 * the pack's names, then worker threads draw boxes from it through a shared counter. Each box's
 * name goes through the wildcard matcher before its PNG is opened, so an exempt box costs no
 * decoding. The box list must not change once the threads run; they write only to the counter,
 * which is atomic, and to the results, which a mutex guards.
 */
#include "tools/assetgen/BorderCheck.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <cctype>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

namespace assetgen {

namespace {

// "%d" matches one or more digits; everything else matches itself.
bool matches(const char* pattern, const char* name) {
    // The whole name has to match: a pattern that ends before the name does is a mismatch.
    if (*pattern == 0) return *name == 0;
    if (pattern[0] == '%' && pattern[1] == 'd') {
        if (!std::isdigit(static_cast<unsigned char>(*name))) return false;
        // Tries the rest of the pattern after each digit instead of taking the whole run at once.
        // With "a%d1" and "a121", stopping after the first digit leaves "21" and fails; stopping
        // after the second leaves "1" and matches.
        while (std::isdigit(static_cast<unsigned char>(*name))) {
            ++name;
            if (matches(pattern + 2, name)) return true;
        }
        return false;
    }
    // If the name ends first, its terminating zero differs from the pattern's character, so the
    // recursion never steps past the end.
    return *pattern == *name && matches(pattern + 1, name + 1);
}

// The name is what the exemption list is matched against and what a report shows; for a region it
// differs from the file that gets opened.
struct Box {
    std::string name;  // as the list names it
    std::string file;  // the PNG it lies on
    int x = 0, y = 0, w = 0, h = 0;  // w == 0: the whole picture
};

}  // namespace

const std::vector<BorderCheck::Allowance>& BorderCheck::meantToMeetTheirEdge() {
    // Built on the first call; C++ makes that initialisation thread-safe, which matters because
    // the workers call this concurrently.
    static const std::vector<Allowance> list = {
        // Whole-window pictures: backgrounds, the launch picture, dimmers, the loading picture.
        {"bg%d_caidan.png", "egg room background layers, window-sized"},
        {"bg_card.png", "background"},
        {"bg_dressup.png", "background"},
        {"bg_makeup.png", "background"},
        {"bg_mask.png", "background"},
        {"bg_meijia.png", "background"},
        {"bg_xuanze.png", "the street's background, taller than the window"},
        {"Default.png", "the launch picture fills the screen"},
        {"loading.png", "fills the window while a room loads"},
        {"heidi_lxy.png", "the nail room's dimmer over the whole window"},
        {"print_bg.png", "the screenshot overlay's backing, stretched over the window"},
        {"black.png", "a plain colour stretched to a size"},
        {"print_white.png", "a plain colour stretched to a size"},
        {"qianming_bg_card.png", "a plain colour stretched to a size"},
        {"kaichang.atlas:bg", "the start scene's background"},
        {"zhanshichangjing.atlas:stage", "the show room's window-sized stage"},
        // Paint that a surface's range clips: only the part on the nail ever shows.
        {"cunailpolishoil%d_lxy.png", "polish covering the whole nail surface; the nail shape clips it"},
        {"liangpiannailpolishoil%d_lxy.png", "glitter covering the whole nail surface; the nail shape clips it"},
        {"huawenjubu%d_lxy.png", "an all-over nail pattern; the nail shape clips it"},
        // Pieces that go on in another picture, under the tray or off the window.
        {"face_kongbai_dressup.png", "the neck leaves the face at its bottom edge and goes on in the body"},
        {"face_kongbai_makeup.png", "the neck leaves the face at its bottom edge and goes on in the shoulders"},
        {"girl_kongbai_dressup.png", "the neck leaves the body at its top edge, under the face's"},
        {"shenti_makeup.png", "the neck goes on from the face; the cape runs on under the tray"},
        {"tray_makeup.png", "the tray runs off the window's sides and bottom"},
        {"tray_mask.png", "the tray runs off the window's sides and bottom"},
        {"_muzhi_lxy.png", "the close-up thumb widens past its picture's sides where it fades out under the tray"},
        {"quanshou_lxy.png", "the hand's wrist runs off the bottom of the window"},
        {"xuanzeyemian_qianjing.atlas:bushL", "the street's front bushes run off the window's left and right edges"},
        {"fuhuojiexuanzeyemian.atlas:bunting", "the street's bunting is strung from one side of the window to the other"},
        {"zhanshichangjingqianjing.atlas:footlights", "the footlight board and the audience in front of it run off both sides and the bottom of the window"},
        {"zhanshichangjingqianjing.atlas:flowers", "the tulips' stems stand on the footlight board, which they overlap"},
    };
    return list;
}

bool BorderCheck::meantToMeetItsEdge(const std::string& name) {
    for (const Allowance& a : meantToMeetTheirEdge())
        if (matches(a.pattern, name.c_str())) return true;
    return false;
}

int BorderCheck::opaqueBorderPixels(const unsigned char* argb32, int stride, int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    // Cairo keeps alpha in the top byte of the native word, so the shift works on either byte
    // order. The memcpy avoids an unaligned or aliasing read. Alpha 128 counts, 127 doesn't.
    auto opaque = [&](int x, int y) {
        uint32_t px;
        std::memcpy(&px, argb32 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
        return (px >> 24) >= 128;
    };
    int n = 0;
    // The rows take the corners and the columns below skip them, so no pixel counts twice. A fully
    // opaque 4 x 3 box gives 4 + 4 + 2 = 10; a 5 x 1 box gives 5.
    for (int x = 0; x < w; ++x) n += opaque(x, 0) + (h > 1 ? opaque(x, h - 1) : 0);
    for (int y = 1; y + 1 < h; ++y) n += opaque(0, y) + (w > 1 ? opaque(w - 1, y) : 0);
    return n;
}

std::vector<std::string> BorderCheck::cutOff(const AssetPack& pack, const std::string& dir, int threads) {
    // Atlas pages are checked region by region; every other picture as a whole.
    std::vector<Box> boxes;
    std::vector<std::string> pages;
    for (const auto& name : pack.names()) {
        // The length test comes first because size() - 6 would wrap around on a shorter name.
        if (name.size() < 6 || name.compare(name.size() - 6, 6, ".atlas") != 0) continue;
        std::ifstream in(dir + "/" + name);
        // With exceptions turned off, a missing or malformed atlas yields a discarded value, and
        // the next line skips it.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("pages")) continue;
        for (const auto& page : j["pages"]) {
            const std::string image = page.value("image", "");
            // Noted before the regions are looked at, so a page without regions is still kept out
            // of the whole-picture pass.
            pages.push_back(image);
            if (!page.contains("regions")) continue;
            for (const auto& [region, r] : page["regions"].items())
                boxes.push_back({name + ":" + region, image, r["xy"][0].get<int>(), r["xy"][1].get<int>(),
                                 r["size"][0].get<int>(), r["size"][1].get<int>()});
        }
    }
    // Needs the finished page list, hence a second pass over the names.
    for (const auto& name : pack.names()) {
        if (!pack.isPicture(name)) continue;
        bool page = false;
        for (const auto& p : pages) page = page || p == name;
        // The box stays at zero size, which the worker reads as the whole picture.
        if (!page) boxes.push_back({name, name});
    }
    std::vector<std::string> found;
    std::mutex foundMutex;
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one thread; a thread stops when its
        // index is past the end.
        for (size_t i = next++; i < boxes.size(); i = next++) {
            const Box& b = boxes[i];
            if (meantToMeetItsEdge(b.name)) continue;
            // Cairo returns an error surface rather than null on failure, so the status query and
            // the destroy below are valid either way.
            cairo_surface_t* s = cairo_image_surface_create_from_png((dir + "/" + b.file).c_str());
            std::string problem;
            if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
                problem = b.name + ": cannot read " + b.file;
            } else {
                cairo_surface_flush(s);
                const int stride = cairo_image_surface_get_stride(s);
                const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
                const int x = b.w ? b.x : 0, y = b.w ? b.y : 0, w = b.w ? b.w : sw, h = b.w ? b.h : sh;
                const unsigned char* data = cairo_image_surface_get_data(s);
                int n = 0;
                if (x >= 0 && y >= 0 && x + w <= sw && y + h <= sh) {
                    // Moves the pointer to the box's top left corner but keeps the full picture's
                    // stride, so each step down lands in the same column.
                    n = opaqueBorderPixels(data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, stride, w, h);
                }
                if (n > 0) problem = b.name + ": " + std::to_string(n) + " border pixels at least half opaque";
            }
            cairo_surface_destroy(s);
            if (!problem.empty()) {
                std::lock_guard<std::mutex> lock(foundMutex);
                found.push_back(problem);
            }
        }
    };
    if (threads < 1) threads = 1;
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 threads means 3 started here.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The workers hold references to this function's locals, so all must end before the results
    // are read or the function returns.
    for (auto& t : pool) t.join();
    // Threads finish in varying order; sorting keeps the report's order stable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace assetgen
