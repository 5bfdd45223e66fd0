/*
 * Compares the file's present stamp with the last settled one, and reports a difference only after
 * later calls still find the same new stamp once the settle time has passed.
 */
#include "engine/content/FileWatch.h"

namespace engine {

FileWatch::FileWatch(std::filesystem::path file, Clock::duration settle)
    : file_(std::move(file)), settle_(settle), seen_(look()) {}

FileWatch::Stamp FileWatch::look() const {
    std::error_code ec;
    Stamp stamp;
    stamp.written = std::filesystem::last_write_time(file_, ec);
    if (ec) return {};
    stamp.size = std::filesystem::file_size(file_, ec);
    if (ec) return {};
    stamp.exists = true;
    return stamp;
}

bool FileWatch::changed(Clock::time_point now) {
    const Stamp stamp = look();
    if (stamp == seen_) {
        pending_.reset();
        return false;
    }
    // Each further difference restarts the wait, so a file still being written keeps postponing
    // the report.
    if (!pending_ || !(*pending_ == stamp)) {
        pending_ = stamp;
        pendingSince_ = now;
        return false;
    }
    if (now - pendingSince_ < settle_) return false;
    seen_ = stamp;
    pending_.reset();
    // A file being replaced is missing for a moment: wait for it to come back.
    return stamp.exists;
}

} // namespace engine
