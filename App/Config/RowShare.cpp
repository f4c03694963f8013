#include "App/Config/RowShare.h"

#include <algorithm>
#include <thread>

#include "App/Config/RowReader.h"

namespace cfg {

void RowShare::Pause(unsigned& spins) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
    if (++spins % 64 == 0) std::this_thread::yield();
}

RowShare*& OfferedShare() {
    thread_local RowShare* offered = nullptr;
    return offered;
}

void RowShare::ResolveWhen(const Tables& tables, bool (*ready)(const void* context), const void* context) {
    tables_ = &tables;
    ready_ = ready;
    readyContext_ = context;
}

bool RowShare::Read(TableBuffer& b, void* rows, std::size_t count, RunReader read, SkipRow skip,
                    RunResolver resolve, KeyWarmer warm) {
    Arena& arena = *b.GetArena();
    const std::uint8_t* base = RowReader::Bytes(b);
    buffer_ = &b;
    rows_ = rows;
    read_ = read;
    count_ = count;
    runs_ = (count + kRun - 1) / kRun;
    starts_ = arena.Raw<std::int32_t>(runs_ + 1);
    runState_ = arena.Raw<std::atomic<std::uint8_t>>(runs_);
    for (std::size_t k = 0; k < runs_; ++k) ::new (runState_ + k) std::atomic<std::uint8_t>(kRunUnread);
    if (ready_ != nullptr) resolve_ = resolve;
    state_.store(kOpen, std::memory_order_release);

    RowSkip s(base + b.Position(), base + b.Size());
    bool walked = true;
    try {
        std::size_t run = 0;
        for (std::size_t i = 0; i < count; i += kRun, ++run) {
            starts_[run] = static_cast<std::int32_t>(s.Where() - base);
            found_.store(run + 1, std::memory_order_release);
            for (std::size_t j = i, end = std::min(count, i + kRun); j < end; ++j) skip(s);
        }
        starts_[runs_] = static_cast<std::int32_t>(s.Where() - base);
        found_.store(runs_ + 1, std::memory_order_release);
    } catch (...) {
        walked = false;
        failed_.store(true, std::memory_order_relaxed);
    }
    while (walked && ReadRun(arena)) {
    }
    // While the last runs are built elsewhere, the keys of those built are
    // fetched: the map over them is this thread's next step.
    for (std::size_t k = 0; walked && warm != nullptr && k < runs_; ++k) {
        for (unsigned spins = 0; runState_[k].load(std::memory_order_acquire) == kRunUnread;) {
            if (failed_.load(std::memory_order_relaxed)) break;
            Pause(spins);
        }
        warm(rows_, k * kRun, std::min(count_, (k + 1) * kRun));
    }
    // None is handed out after this; the ones taken are waited for, as they
    // write into the rows.
    const std::size_t handed = std::min(taken_.exchange(SIZE_MAX / 2, std::memory_order_acq_rel), runs_);
    for (unsigned spins = 0; done_.load(std::memory_order_acquire) < handed;) Pause(spins);
    // Nor is any run resolved after this: the rows may be read again, or
    // their resolve left to the registry.
    state_.store(kClosed, std::memory_order_seq_cst);
    for (unsigned spins = 0; resolving_.load(std::memory_order_acquire) != 0;) Pause(spins);
    if (!walked || handed < runs_ || failed_.load(std::memory_order_relaxed)) return false;
    RowReader::MoveTo(b, starts_[runs_]);
    read_in_runs_ = true;
    return true;
}

bool RowShare::Ready() {
    if (isReady_.load(std::memory_order_acquire)) return true;
    if (resolve_ == nullptr || !ready_(readyContext_)) return false;
    isReady_.store(true, std::memory_order_release);
    return true;
}

bool RowShare::ResolveRun(Arena& arena) {
    // Counted before the state is looked at, so the read, once closed, can
    // wait for every resolve that saw it open.
    resolving_.fetch_add(1, std::memory_order_seq_cst);
    bool resolved = false;
    if (state_.load(std::memory_order_seq_cst) == kOpen && Ready()) {
        for (std::size_t k = 0; k < runs_ && !resolved; ++k) {
            std::uint8_t read = kRunRead;
            if (runState_[k].load(std::memory_order_relaxed) != kRunRead ||
                !runState_[k].compare_exchange_strong(read, kRunResolving, std::memory_order_acq_rel))
                continue;
            ResolveOne(k, arena);
            resolved = true;
        }
    }
    resolving_.fetch_sub(1, std::memory_order_release);
    return resolved;
}

// A run that fails to resolve is left to the resolve after the read, which
// reports the failure as it would have.
void RowShare::ResolveOne(std::size_t run, Arena& arena) {
    try {
        resolve_(rows_, run * kRun, std::min(count_, (run + 1) * kRun), *tables_, arena);
        runState_[run].store(kRunResolved, std::memory_order_release);
    } catch (...) {
        runState_[run].store(kRunRead, std::memory_order_release);
    }
}

bool RowShare::Handing() const {
    const std::uint8_t state = state_.load(std::memory_order_acquire);
    return state == kOffered || (state == kOpen && taken_.load(std::memory_order_relaxed) < runs_ &&
                                 !failed_.load(std::memory_order_relaxed));
}

void RowShare::Close() {
    state_.store(kClosed, std::memory_order_release);
}

bool RowShare::ReadRun(Arena& arena) {
    if (state_.load(std::memory_order_acquire) != kOpen) return false;
    std::size_t k = taken_.load(std::memory_order_relaxed);
    for (;;) {
        if (k >= runs_ || k + 1 >= found_.load(std::memory_order_acquire) ||
            failed_.load(std::memory_order_relaxed))
            return false;
        if (taken_.compare_exchange_weak(k, k + 1, std::memory_order_acq_rel, std::memory_order_relaxed))
            break;
    }
    ReadOne(k, arena);
    return true;
}

void RowShare::ReadOne(std::size_t run, Arena& arena) {
    TableBuffer b = *buffer_;
    RowReader::MoveTo(b, starts_[run]);
    b.SetArena(&arena);
    try {
        read_(b, rows_, run * kRun, std::min(count_, (run + 1) * kRun));
        if (b.Position() != starts_[run + 1]) failed_.store(true, std::memory_order_relaxed);
    } catch (...) {
        failed_.store(true, std::memory_order_relaxed);
    }
    // Rows resolved before the whole read is known sound are read again if
    // it is not, and their resolve with them.
    if (!failed_.load(std::memory_order_relaxed) && Ready()) {
        runState_[run].store(kRunResolving, std::memory_order_relaxed);
        ResolveOne(run, arena);
    } else {
        runState_[run].store(kRunRead, std::memory_order_release);
    }
    done_.fetch_add(1, std::memory_order_release);
}

}  // namespace cfg
