#include "App/Config/Tables.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/RowShare.h"
#include "Vell/Async/Parallel.h"

namespace cfg {

Tables::Tables() {
    for (Arena& lane : lanes_) lane = Arena(source_);
}

Tables::~Tables() = default;

namespace {

struct Job {
    TableBuffer buffer;
    std::exception_ptr error;
};

enum : std::uint8_t { kUnread, kRead };
struct Progress {
    std::atomic<std::uint8_t> state{kUnread};
    // Rows taken to be resolved, from the first.
    std::atomic<std::uint32_t> claimed{0};
};

// Whether every table of these load indices is read (or given up).
bool AllRead(const std::vector<Progress>& progress, std::span<const std::uint16_t> tables) {
    return std::all_of(tables.begin(), tables.end(), [&](std::uint16_t d) {
        return progress[d].state.load(std::memory_order_acquire) != kUnread;
    });
}

void LowerTo(std::atomic<std::size_t>& first, std::size_t index) {
    std::size_t seen = first.load(std::memory_order_relaxed);
    while (index < seen && !first.compare_exchange_weak(seen, index, std::memory_order_relaxed)) {
    }
}

}  // namespace

void Tables::Load(const Loader& loader) {
    const std::vector<TableInfo>& infos = Infos();
    const std::size_t count = infos.size();
    std::vector<Job> jobs(count);

    // The loader is the caller's and need not be thread-safe, so it is asked
    // here, in load order; once it fails no later block is asked for.
    std::size_t asked = 0;
    {
        // One buffer for every name asked for: most are too long to fit inline.
        std::string name;
        for (; asked < count; ++asked) {
            name.assign(infos[asked].blockName);
            try {
                jobs[asked].buffer = loader(name);
            } catch (...) {
                jobs[asked].error = std::current_exception();
                break;
            }
        }
    }
    // Biggest first: the longest reads start at once, the short ones fill in.
    std::vector<std::uint32_t> order(asked);
    for (std::size_t k = 0; k < asked; ++k) order[k] = static_cast<std::uint32_t>(k);
    std::sort(order.begin(), order.end(), [&jobs](std::uint32_t a, std::uint32_t b) {
        const std::int32_t sa = jobs[a].buffer.Size(), sb = jobs[b].buffer.Size();
        return sa != sb ? sa > sb : a < b;
    });

    const std::size_t lanes = std::min({Vell::ParallelWidth(), kLanes, std::max<std::size_t>(asked, 1)});
    std::atomic<std::size_t> next{0};
    // The lowest load index that failed: a table after it need not be read,
    // its error could not be the one reported.
    std::atomic<std::size_t> firstFailed{asked};
    // Tables not yet read, or given up.
    std::atomic<std::size_t> reading{asked};
    std::vector<Progress> progress(count);
    // The first resolve that failed, by table and row.
    std::uint64_t resolveFailed = UINT64_MAX;
    std::exception_ptr resolveError;
    std::mutex errorLock;
    const auto failedResolving = [&](std::size_t table, std::size_t row) {
        const std::lock_guard<std::mutex> hold(errorLock);
        const std::uint64_t at = std::uint64_t{table} << 32 | row;
        if (at < resolveFailed) {
            resolveFailed = at;
            resolveError = std::current_exception();
        }
    };
    // The biggest table, when big, would be the last to finish: its rows are
    // read over the threads with nothing else to do.
    RowShare share;
    const std::size_t shared =
        lanes > 1 && asked > 0 && jobs[order[0]].buffer.Size() >= RowShare::kFromBytes ? order[0] : count;
    if (shared == count) share.Close();
    // The shared table's runs are resolved as they are read once the
    // tables its rows point to are.
    struct Ready {
        const std::vector<Progress>& progress;
        std::span<const std::uint16_t> refersTo;
    };
    const Ready sharedReady{progress,
                            shared < count ? infos[shared].refersTo : std::span<const std::uint16_t>()};
    if (shared < count && infos[shared].resolve && asked == count)
        share.ResolveWhen(
            *this,
            [](const void* context) {
                const Ready& r = *static_cast<const Ready*>(context);
                return AllRead(r.progress, r.refersTo);
            },
            &sharedReady);
    // Resolves a step of rows of a table that is read, whose references
    // point only to tables already read; false when no such row is left.
    constexpr std::uint32_t kStep = 256;
    const auto resolveStep = [&](Arena& arena) {
        if (asked != count || firstFailed.load(std::memory_order_relaxed) != asked) return false;
        for (std::size_t i = 0; i < count; ++i) {
            const TableInfo& info = infos[i];
            if (!info.resolve || progress[i].state.load(std::memory_order_acquire) != kRead) continue;
            // A table read in runs resolves them on its own.
            if (i == shared && share.Runs() > 0) continue;
            const std::size_t rows = info.rowCount(*this);
            if (progress[i].claimed.load(std::memory_order_relaxed) >= rows) continue;
            if (!AllRead(progress, info.refersTo)) continue;
            std::uint32_t from = progress[i].claimed.load(std::memory_order_relaxed);
            while (from < rows && !progress[i].claimed.compare_exchange_weak(from, from + kStep,
                                                                             std::memory_order_relaxed)) {
            }
            if (from >= rows) continue;
            try {
                info.resolve(*this, arena, from, std::min<std::size_t>(rows, from + kStep));
            } catch (...) {
                failedResolving(i, from);
            }
            return true;
        }
        return false;
    };
    // The runs of rows left to resolve once every table is read: one big
    // table holds most of the work. Listing them closes the claims of the
    // steps above.
    constexpr std::size_t kRun = 256;
    struct Run {
        std::uint32_t table, from, to;
    };
    std::vector<Run> runs;
    std::atomic<std::size_t> nextRun{0};
    enum : std::uint8_t { kUnlisted, kListing, kListed };
    std::atomic<std::uint8_t> listed{kUnlisted};
    // A closed claim keeps where the steps stopped below its top bit, and
    // is past any table's last row.
    constexpr std::uint32_t kClosed = std::uint32_t{1} << 31;
    const auto listRuns = [&] {
        const bool inRuns = shared < count && infos[shared].resolve && share.Runs() > 0;
        for (std::size_t i = 0; i < count; ++i)
            if (infos[i].resolve && !(i == shared && inRuns))
                progress[i].claimed.fetch_or(kClosed, std::memory_order_relaxed);
        // Each run left, counted first so that the list takes the heap once.
        const auto eachRun = [&](auto&& take) {
            const auto run = [&](std::size_t i, std::size_t from, std::size_t to) {
                take(Run{static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(from),
                         static_cast<std::uint32_t>(to)});
            };
            for (std::size_t i = 0; i < count; ++i) {
                if (!infos[i].resolve) continue;
                const std::size_t rows = infos[i].rowCount(*this);
                if (i == shared && inRuns) {
                    for (std::size_t k = 0; k < share.Runs(); ++k)
                        if (!share.Resolved(k))
                            run(i, k * RowShare::kRun, std::min(rows, (k + 1) * RowShare::kRun));
                    continue;
                }
                const std::size_t first = std::min<std::size_t>(
                    progress[i].claimed.load(std::memory_order_relaxed) & ~kClosed, rows);
                for (std::size_t from = first; from < rows; from += kRun)
                    run(i, from, std::min(rows, from + kRun));
            }
        };
        std::size_t runCount = 0;
        eachRun([&](const Run&) { ++runCount; });
        runs.reserve(runCount);
        eachRun([&](const Run& run) { runs.push_back(run); });
    };
    Vell::ParallelFor(lanes, [&](std::size_t lane) {
        for (;;) {
            // The shared table's runs first: its read is the longest.
            while (share.ReadRun(lanes_[lane])) {
            }
            const std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
            if (k >= asked) break;
            const std::size_t i = order[k];
            struct Done {
                std::atomic<std::size_t>& reading;
                ~Done() { reading.fetch_sub(1, std::memory_order_acq_rel); }
            } done{reading};
            // However the table's read ends, or if it is not read, the
            // threads waiting for its runs are let go.
            struct Offer {
                RowShare& share;
                bool made;
                ~Offer() {
                    if (!made) return;
                    OfferedShare() = nullptr;
                    share.Close();
                }
            } offer{share, i == shared};
            if (i > firstFailed.load(std::memory_order_relaxed)) continue;
            Job& job = jobs[i];
            const TableInfo& info = infos[i];
            job.buffer.SetArena(&lanes_[lane]);
            if (offer.made) OfferedShare() = &share;
            try {
                info.build(*this, job.buffer);
                progress[i].state.store(kRead, std::memory_order_release);
            } catch (...) {
                job.error = std::current_exception();
                LowerTo(firstFailed, i);
            }
        }
        // Every table is taken. While the shared table still hands out runs,
        // or others are still being read, a thread takes a run, or else
        // resolves a step of rows of a table whose rows point only to tables
        // already read.
        for (unsigned spins = 0;;) {
            if (share.ReadRun(lanes_[lane]) || share.ResolveRun(lanes_[lane])) continue;
            const bool handing = share.Handing();
            if (!handing && reading.load(std::memory_order_acquire) == 0) break;
            if (resolveStep(lanes_[lane])) continue;
            if (!handing) break;
            RowShare::Pause(spins);
        }
        // The references left once every table is read are resolved in runs
        // of rows over the same threads (a second call would wake them all
        // again), each run building what it needs in its thread's arena. The
        // tables being read are all on threads that run, so the wait ends.
        for (unsigned spins = 0; reading.load(std::memory_order_acquire) > 0;) RowShare::Pause(spins);
        std::uint8_t unlisted = kUnlisted;
        if (listed.compare_exchange_strong(unlisted, kListing, std::memory_order_acq_rel)) {
            try {
                // With no table failed, the jobs go before resolving adds to
                // the peak.
                if (asked == count && firstFailed.load(std::memory_order_relaxed) == asked) {
                    std::vector<Job>().swap(jobs);
                    listRuns();
                }
            } catch (...) {
                runs.clear();
                failedResolving(0, 0);
            }
            listed.store(kListed, std::memory_order_release);
        } else {
            for (unsigned spins = 0; listed.load(std::memory_order_acquire) != kListed;)
                RowShare::Pause(spins);
        }
        for (std::size_t k; (k = nextRun.fetch_add(1, std::memory_order_relaxed)) < runs.size();) {
            const Run& run = runs[k];
            try {
                infos[run.table].resolve(*this, lanes_[lane], run.from, run.to);
            } catch (...) {
                failedResolving(run.table, run.from);
            }
        }
    });
    for (const Job& job : jobs)
        if (job.error) std::rethrow_exception(job.error);
    if (resolveError) std::rethrow_exception(resolveError);
    for (std::size_t lane = 0; lane < lanes; ++lane) source_.GiveBack(lanes_[lane]);
}

void Tables::TranslateText(const Translator& translator) {
    for (const TableInfo& info : Infos()) info.translate(*this, translator);
}

}  // namespace cfg
