#pragma once

// A write past a file size limit (ulimit -f) raises SIGXFSZ, which kills the process and the whole
// session in memory with it. Ignored, the write fails with EFBIG instead, and the writers' own
// handling takes over: a warning, no partial file, the old file kept. Both hosts ignore it.
class FileSizeSignal {
public:
    static void ignore();
};
