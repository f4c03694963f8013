#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "App/Config/Arena.h"
#include "App/Config/PageMapping.h"
#include "App/Config/RowSkip.h"
#include "App/Config/RowStorage.h"
#include "App/Config/TableBuffer.h"

namespace cfg {

class Tables;

// The rows of one big table read over several threads. Its block holds no
// row offsets, so the thread reading the table walks the rows ahead of the
// reads (RowSkip), handing out runs of rows as it finds where they start;
// threads with nothing else to do build the runs, each in its own arena.
// A run is kept only if its read ends exactly where the next run starts, so
// every start is one the plain read would reach; anything else (a walk or a
// run that fails) has the rows read again in order, which then fails or
// succeeds as the plain read does.
class RowShare {
public:
    using RunReader = void (*)(TableBuffer& b, void* rows, std::size_t from, std::size_t to);
    using SkipRow = void (*)(RowSkip& s);
    // Fetches the rows' keys into this thread's cache, for the map built
    // over them next.
    using KeyWarmer = void (*)(const void* rows, std::size_t from, std::size_t to);
    using RunResolver = void (*)(void* rows, std::size_t from, std::size_t to, const Tables& tables,
                                 Arena& arena);
    static constexpr std::size_t kRun = 64;
    // Fewer rows, or a smaller block, are not worth handing out.
    static constexpr std::size_t kFrom = 4 * kRun;
    static constexpr std::int32_t kFromBytes = std::int32_t{64} << 10;

    RowShare() = default;
    RowShare(const RowShare&) = delete;
    RowShare& operator=(const RowShare&) = delete;

    // Reads `count` rows from b's position into `rows` over the helping
    // threads, and moves b past them. False when they must be read in order:
    // b and the rows are then as they were.
    bool Read(TableBuffer& b, void* rows, std::size_t count, RunReader read, SkipRow skip,
              RunResolver resolve, KeyWarmer warm);
    // Set before the read: runs are also resolved, once `ready(context)`
    // holds (every table the rows refer to is read).
    void ResolveWhen(const Tables& tables, bool (*ready)(const void* context), const void* context);
    // Resolves one run that is read but not resolved, if its rows'
    // references can be resolved now.
    bool ResolveRun(Arena& arena);
    // After the read, the runs and whether each was resolved; none was when
    // the rows were read in order.
    std::size_t Runs() const { return read_in_runs_ ? runs_ : 0; }
    bool Resolved(std::size_t run) const {
        return runState_[run].load(std::memory_order_acquire) == kRunResolved;
    }
    // Builds one run in `arena` if one can be taken now.
    bool ReadRun(Arena& arena);
    // Whether runs are still to be handed out (or the read has not begun).
    bool Handing() const;
    // No runs are handed out after this.
    void Close();

    // Waiting for the walk to find more runs, or for the last runs to be
    // built: both take microseconds, so the thread spins, giving way now
    // and then.
    static void Pause(unsigned& spins);

private:
    void ReadOne(std::size_t run, Arena& arena);
    bool Ready();
    void ResolveOne(std::size_t run, Arena& arena);

    enum : std::uint8_t { kOffered, kOpen, kClosed };
    std::atomic<std::uint8_t> state_{kOffered};
    const TableBuffer* buffer_ = nullptr;
    void* rows_ = nullptr;
    RunReader read_ = nullptr;
    std::size_t count_ = 0;
    std::size_t runs_ = 0;
    // Where run k starts, the last one where the rows end.
    std::int32_t* starts_ = nullptr;
    std::atomic<std::size_t> found_{0};  // starts known
    std::atomic<std::size_t> taken_{0};
    std::atomic<std::size_t> done_{0};
    std::atomic<bool> failed_{false};
    bool read_in_runs_ = false;

    enum : std::uint8_t { kRunUnread, kRunRead, kRunResolving, kRunResolved };
    std::atomic<std::uint8_t>* runState_ = nullptr;
    RunResolver resolve_ = nullptr;
    const Tables* tables_ = nullptr;
    bool (*ready_)(const void*) = nullptr;
    const void* readyContext_ = nullptr;
    std::atomic<bool> isReady_{false};
    std::atomic<std::size_t> resolving_{0};
};

// The share the registry's load offers for the table this thread reads
// next; the table's first rows read take it.
RowShare*& OfferedShare();

// As ReadRows, over the threads when the load offers a share for this table.
// Key: the member the table's map is built on next, or null.
template <auto Key, class R>
std::size_t ReadRowsShared(TableBuffer& b, std::int32_t n, std::int32_t minBytes, Arena& arena, R*& rows,
                           RowShare::SkipRow skip) {
    RowShare* share = std::exchange(OfferedShare(), nullptr);
    if (share == nullptr || n < static_cast<std::int32_t>(RowShare::kFrom) || b.Remaining() / minBytes < n) {
        if (share != nullptr) share->Close();
        return ReadRows(b, n, minBytes, arena, rows);
    }
    const auto count = static_cast<std::size_t>(n);
    {
        // The runs' threads write the rows; this one walks.
        const UnmappedBlocks unmapped;
        rows = arena.Raw<R>(count);
    }
    const RowShare::RunReader read = [](TableBuffer& run, void* at, std::size_t from, std::size_t to) {
        R* r = static_cast<R*>(at);
        for (std::size_t i = from; i < to; ++i) ::new (r + i) R(run);
    };
    const RowShare::RunResolver resolve = [](void* at, std::size_t from, std::size_t to, const Tables& tables,
                                             Arena& a) {
        R* r = static_cast<R*>(at);
        for (std::size_t i = from; i < to; ++i) r[i].Resolve(tables, &a);
    };
    RowShare::KeyWarmer warm = nullptr;
    if constexpr (Key != nullptr)
        warm = [](const void* at, std::size_t from, std::size_t to) {
            const R* r = static_cast<const R*>(at);
            for (std::size_t i = from; i < to; ++i) __builtin_prefetch(&(r[i].*Key), 0, 2);
        };
    if (!share->Read(b, rows, count, read, skip, resolve, warm))
        for (std::size_t i = 0; i < count; ++i) ::new (rows + i) R(b);
    return count;
}

}  // namespace cfg
