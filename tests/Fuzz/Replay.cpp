// Runs a fuzz target over inputs without fuzzing: every file of each folder
// named (in name order), and with --seeds the seeds the target makes. With
// --seeds-to DIR it writes those seeds there instead, for a fuzz run to start
// from. A folder that does not exist yet (a corpus no run has filled) adds
// nothing, but a replay with no input at all fails. --repeat N runs the
// inputs N times and tells the resident memory after the first and the last
// pass: a decoder that keeps memory grows with N, a fuzz run's corpus does not
// come into it.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

// The death callback exists only where a sanitizer's runtime is linked: the dev build has none.
#if defined(__SANITIZE_ADDRESS__)
#define ORU_REPLAY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORU_REPLAY_SANITIZED 1
#endif
#endif
#ifdef ORU_REPLAY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

#include "tests/Fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

// The input being run, told when the process dies on it.
char g_current[4096] = "(set-up)";

void TellCurrent() {
    const char head[] = "\nfuzz replay: failed on ";
    (void)!::write(2, head, sizeof head - 1);
    (void)!::write(2, g_current, std::strlen(g_current));
    (void)!::write(2, "\n", 1);
}

void OnSignal(int signal) {
    TellCurrent();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Run(const std::string& name, std::string_view bytes) {
    std::snprintf(g_current, sizeof g_current, "%s", name.c_str());
    // A copy of exactly the input's size, so a read past its end is caught.
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(copy.data(), copy.size());
}

std::string ResidentMemory() {
    std::ifstream in("/proc/self/status");
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0 || line.rfind("VmHWM:", 0) == 0) out += " " + line;
    return out;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--seeds-to") {
        Oru::Fuzz::SetUp();
        fs::create_directories(args[1]);
        Oru::Fuzz::MakeSeeds([&](const std::string& name, std::string_view bytes) {
            std::ofstream(fs::path(args[1]) / name, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        });
        return 0;
    }
#ifdef ORU_REPLAY_SANITIZED
    __sanitizer_set_death_callback(TellCurrent);
#endif
    std::set_terminate([] {
        TellCurrent();
        std::abort();
    });
    for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(s, OnSignal);
    int repeat = 1;
    if (args.size() >= 2 && args[0] == "--repeat") {
        repeat = std::max(1, std::atoi(args[1].c_str()));
        args.erase(args.begin(), args.begin() + 2);
    }
    Oru::Fuzz::SetUp();
    std::vector<std::pair<std::string, std::string>> inputs;
    bool seeds = false;
    for (const std::string& arg : args) {
        if (arg == "--seeds") {
            seeds = true;
            continue;
        }
        std::vector<fs::path> files;
        if (fs::is_directory(arg)) {
            for (const auto& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                    files.push_back(entry.path());
        } else if (fs::is_regular_file(arg)) {
            files.push_back(arg);
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) inputs.emplace_back(file.string(), ReadFile(file));
    }
    if (seeds)
        Oru::Fuzz::MakeSeeds([&inputs](const std::string& name, std::string_view bytes) {
            inputs.emplace_back("seed " + name, bytes);
        });
    // A folder not kept yet (a corpus no run has filled) is fine; no input at all is not.
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz replay: no input in the folders given%s\n", seeds ? " nor seeds" : "");
        return 1;
    }
    for (int pass = 0; pass < repeat; ++pass) {
        for (const auto& [name, bytes] : inputs) Run(name, bytes);
        if (repeat > 1 && (pass == 0 || pass == repeat - 1))
            std::printf("pass %d:%s\n", pass + 1, ResidentMemory().c_str());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    std::snprintf(g_current, sizeof g_current, "(tear-down)");
    return 0;
}
