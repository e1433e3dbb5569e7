/*
 * Keeps a name-keyed registry of files and the callbacks that make them, then writes them into a
 * folder. Registration has to be finished before generating, because the worker threads read the
 * entry map without a lock. Problems from registration, size lookups and writing collect in one
 * mutex-guarded list, and any entry in it makes generation report failure.
 */
#include "tools/assetgen/AssetPack.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace assetgen {

namespace fs = std::filesystem;

void AssetPack::picture(const std::string& name, int w, int h, DrawFn fn) {
    // A duplicate is noted but still replaces the earlier entry, so the last registration wins and
    // a later generate returns false.
    if (entries_.count(name)) error("registered twice: " + name);
    Entry e;
    e.name = name;
    e.isPicture = true;
    e.size = {w, h};
    e.draw = std::move(fn);
    entries_[name] = std::move(e);
}

void AssetPack::file(const std::string& name, BytesFn fn) {
    if (entries_.count(name)) error("registered twice: " + name);
    Entry e;
    e.name = name;
    e.bytes = std::move(fn);
    entries_[name] = std::move(e);
}

bool AssetPack::has(const std::string& name) const { return entries_.count(name) != 0; }

bool AssetPack::isPicture(const std::string& name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.isPicture;
}

PixelSize AssetPack::size(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end() || !it->second.isPicture) {
        error("no such picture: " + name);
        return {};
    }
    return it->second.size;
}

std::vector<std::string> AssetPack::names() const {
    std::vector<std::string> out;
    for (const auto& [n, e] : entries_) out.push_back(n);
    return out;
}

// Locked because workers can report at the same time; the list is mutable so that const methods
// can add to it.
void AssetPack::error(const std::string& message) const {
    std::lock_guard<std::mutex> lock(errorMutex_);
    errors_.push_back(message);
}

std::vector<std::string> AssetPack::errors() const {
    std::lock_guard<std::mutex> lock(errorMutex_);
    return errors_;
}

bool AssetPack::generate(const std::string& dir, int threads) const {
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::vector<const Entry*> jobs;
    // Large pictures first so the threads finish together.
    for (const auto& [n, e] : entries_) jobs.push_back(&e);
    // Cost is the pixel count, with a flat 200000 for other files: a 1024x512 picture (524288)
    // goes before a sound, a 256x256 one (65536) after it. Ties stay in name order.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Entry* a, const Entry* b) {
        auto cost = [](const Entry* e) { return e->isPicture ? static_cast<long>(e->size.w) * e->size.h : 200000L; };
        return cost(a) > cost(b);
    });
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        // The atomic counter hands each index to exactly one thread; a thread stops once its index
        // reaches the job count.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Entry& e = *jobs[i];
            std::string bytes;
            if (e.isPicture) {
                Canvas canvas(e.size.w, e.size.h);
                e.draw(canvas);
                bytes = canvas.png();
            } else {
                bytes = e.bytes();
            }
            const fs::path path = fs::path(dir) / e.name;
            fs::create_directories(path.parent_path(), ec);
            // Write to a temporary name first, so an interrupted run leaves no half file.
            const fs::path tmp = path.string() + ".tmp";
            {
                std::ofstream out(tmp, std::ios::binary);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                if (!out) {
                    error("cannot write " + path.string());
                    ok = false;
                    // Skips the rename, so a file already under the final name stays as it was.
                    continue;
                }
            }
            fs::rename(tmp, path, ec);
            if (ec) {
                error("cannot write " + path.string());
                ok = false;
            }
        }
    };
    if (threads < 1) threads = 1;
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: threads = 4 starts three more.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    // Read after the joins, so every worker's errors are in; those noted at registration count as
    // well.
    const auto errs = errors();
    for (const auto& m : errs) std::cerr << "vexorine-assets: " << m << "\n";
    return ok && errs.empty();
}

std::vector<std::string> AssetPack::missing(const std::string& dir) const {
    std::vector<std::string> out;
    for (const auto& [n, e] : entries_) {
        std::error_code ec;
        const auto p = fs::path(dir) / n;
        if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) == 0) out.push_back(n);
    }
    return out;
}

std::string format(const std::string& pattern, int n) {
    // Only the first "%d" is replaced, without padding: "a%d_%d" with 3 gives "a3_%d".
    const auto pos = pattern.find("%d");
    if (pos == std::string::npos) return pattern;
    return pattern.substr(0, pos) + std::to_string(n) + pattern.substr(pos + 2);
}

}  // namespace assetgen
