#include "App/Config/Tables.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

#include "App/Config/Gen/TableClasses.h"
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
    std::uint32_t lane = 0;
};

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
    Vell::ParallelFor(lanes, [&](std::size_t lane) {
        for (std::size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < asked;) {
            const std::size_t i = order[k];
            if (i > firstFailed.load(std::memory_order_relaxed)) continue;
            Job& job = jobs[i];
            const TableInfo& info = infos[i];
            job.lane = static_cast<std::uint32_t>(lane);
            job.buffer.SetArena(&lanes_[lane]);
            try {
                info.build(*this, job.buffer);
            } catch (const TableFormatError& e) {
                job.error = std::make_exception_ptr(TableFormatError(
                    info.registryName, e.Detail().empty() ? "read past the end of the block at byte " +
                                                                std::to_string(job.buffer.Position())
                                                          : e.Detail()));
                LowerTo(firstFailed, i);
            } catch (...) {
                job.error = std::current_exception();
                LowerTo(firstFailed, i);
            }
        }
    });
    for (const Job& job : jobs)
        if (job.error) std::rethrow_exception(job.error);

    // Every table was read: `order` now holds each one's lane, and the jobs
    // are freed before resolving adds to the peak.
    for (std::size_t i = 0; i < count; ++i) order[i] = jobs[i].lane;
    std::vector<Job>().swap(jobs);
    // A table's references are resolved by the lane that read it: what
    // resolving builds goes to the table's arena, which only that lane fills.
    std::size_t resolveFailed = count;
    std::exception_ptr resolveError;
    std::mutex errorLock;
    Vell::ParallelFor(lanes, [&](std::size_t lane) {
        for (std::size_t i = 0; i < count; ++i) {
            if (order[i] != lane) continue;
            try {
                infos[i].resolve(*this);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(errorLock);
                if (i < resolveFailed) {
                    resolveFailed = i;
                    resolveError = std::current_exception();
                }
                return;
            }
        }
    });
    if (resolveError) std::rethrow_exception(resolveError);
    for (std::size_t lane = 0; lane < lanes; ++lane) source_.GiveBack(lanes_[lane]);
}

void Tables::TranslateText(const Translator& translator) {
    for (const TableInfo& info : Infos()) info.translate(*this, translator);
}

}  // namespace cfg
