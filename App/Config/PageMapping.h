#pragma once

namespace cfg {

// While one lives, the large blocks its thread takes are not mapped ahead of
// use: for rows that other threads fill, each maps the pages it writes (or
// finds them mapped from the last load), off this thread's path.
class UnmappedBlocks {
public:
    UnmappedBlocks();
    ~UnmappedBlocks();
    UnmappedBlocks(const UnmappedBlocks&) = delete;
    UnmappedBlocks& operator=(const UnmappedBlocks&) = delete;

private:
    bool before_;
};

}  // namespace cfg
