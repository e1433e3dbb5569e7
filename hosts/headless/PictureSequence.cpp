/*
 * Hands out numbered picture paths and notes what stood at each one beforehand, so that written()
 * can tell new pictures from leftovers by their modification time. A mutex guards the shared list.
 */
#include "hosts/headless/PictureSequence.h"

#include <cstdio>
#include <utility>

PictureSequence::PictureSequence(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string PictureSequence::next() {
    std::lock_guard lock(mutex_);
    char name[32];
    // The list's size is the counter, so entries must stay in it even when their file is never
    // written.
    std::snprintf(name, sizeof name, "vexorine-%04zu.png", handed_.size() + 1);
    Handed h;
    h.name = name;
    std::error_code ec;
    const auto path = folder_ / name;
    h.existed = std::filesystem::is_regular_file(path, ec);
    if (h.existed) h.before = std::filesystem::last_write_time(path, ec);
    handed_.push_back(h);
    return path.string();
}

std::vector<std::string> PictureSequence::written() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    std::error_code ec;
    for (const Handed& h : handed_) {
        const auto path = folder_ / h.name;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (h.existed && std::filesystem::last_write_time(path, ec) == h.before) continue;
        out.push_back(h.name);
    }
    return out;
}
