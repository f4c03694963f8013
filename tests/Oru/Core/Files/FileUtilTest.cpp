/*
 * Runs the file writers, text or bytes, with or without MD5, sync or async, through the same
 * cases. AllForms wraps the eight calls behind one signature, and the fixture's Await turns a task
 * into a plain bool by stepping the engine until it ends. The tests hold them to one contract:
 * content is replaced as a whole, and a failed write returns false and leaves the previous file as
 * it was. They also rely on the temporary name being the target's name plus ".part".
 */
#include "Oru/Core/Utils/FileUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Core::Utils {
namespace {

namespace fs = std::filesystem;
using Vell::LogLevel;

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Binary mode returns the bytes as stored, so line-end translation cannot hide a difference.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int ExceptionEntries() {
    int n = 0;
    for (const auto& e : Vell::Log::Entries()) n += e.level == LogLevel::Exception;
    return n;
}

class FileUtilTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = Vell::Files::persistentDataPath() / "fileutil";
        fs::create_directories(dir);
    }

    template <class T>
    static T Await(Vell::Task<T> t) {
        // The limit turns a hanging task into a failed check after 30 seconds instead of an
        // endless loop.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!t.IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
            Vell::Engine::Step(0.0f);
            std::this_thread::yield();
        }
        EXPECT_TRUE(t.IsSucceeded());
        return t.Result();
    }

    fs::path dir;
};

// Every form, sync and async, by one name, so each case runs through all eight.
struct Form {
    const char* name;
    std::function<bool(const fs::path&, std::string_view)> write;
};

// The waiting function is passed in because Await is a protected member of the fixture, which this
// free function cannot reach. The async entries each keep a copy of it.
std::vector<Form> AllForms(std::function<bool(Vell::Task<bool>)> await) {
    return {
        {"WriteFile text", [](const fs::path& p, std::string_view c) { return FileUtil::WriteFile(p, c); }},
        {"WriteFile bytes",
         [](const fs::path& p, std::string_view c) {
             // The span only points into this vector, which therefore has to outlive the call.
             const auto b = Bytes(c);
             return FileUtil::WriteFile(p, std::span<const std::uint8_t>(b));
         }},
        {"WriteFileWithMD5 text",
         [](const fs::path& p, std::string_view c) { return FileUtil::WriteFileWithMD5(p, c); }},
        {"WriteFileWithMD5 bytes",
         [](const fs::path& p, std::string_view c) {
             const auto b = Bytes(c);
             return FileUtil::WriteFileWithMD5(p, std::span<const std::uint8_t>(b));
         }},
        {"WriteFileAsync text",
         [await](const fs::path& p, std::string_view c) {
             return await(FileUtil::WriteFileAsync(p, std::string(c)));
         }},
        {"WriteFileAsync bytes",
         [await](const fs::path& p, std::string_view c) {
             return await(FileUtil::WriteFileAsync(p, Bytes(c)));
         }},
        {"WriteFileWithMD5Async text",
         [await](const fs::path& p, std::string_view c) {
             return await(FileUtil::WriteFileWithMD5Async(p, std::string(c)));
         }},
        {"WriteFileWithMD5Async bytes",
         [await](const fs::path& p, std::string_view c) {
             return await(FileUtil::WriteFileWithMD5Async(p, Bytes(c)));
         }},
    };
}

TEST_F(FileUtilTest, EveryFormStoresExactlyTheContent) {
    const std::string utf8 = "存档 ✓ save";
    for (const Form& form : AllForms([](Vell::Task<bool> t) { return Await(std::move(t)); })) {
        SCOPED_TRACE(form.name);
        const fs::path file = dir / "save.dat";
        // The unnamed stream closes at the end of the statement, so the old content is written out
        // before the new write starts.
        std::ofstream(file) << "a much longer previous content than the new one";

        EXPECT_TRUE(form.write(file, "short"));
        EXPECT_EQ(ReadFile(file), "short");  // truncated, not overlaid
        EXPECT_TRUE(form.write(file, ""));
        EXPECT_TRUE(fs::exists(file));
        EXPECT_EQ(fs::file_size(file), 0u);
        EXPECT_TRUE(form.write(file, utf8));
        EXPECT_EQ(ReadFile(file), utf8);

        // A successful write must not leave its temporary file behind.
        EXPECT_FALSE(fs::exists(dir / "save.dat.part"));
        EXPECT_EQ(ExceptionEntries(), 0);
        fs::remove(file);
    }
}

TEST_F(FileUtilTest, MissingFolderIsFalseWithOneExceptionEntryAndNoFolderMade) {
    for (const Form& form : AllForms([](Vell::Task<bool> t) { return Await(std::move(t)); })) {
        SCOPED_TRACE(form.name);
        // Emptied for each form, because the count below expects exactly one entry per write.
        Vell::Log::ClearEntries();
        const fs::path file = dir / "missing" / "save.dat";
        EXPECT_FALSE(form.write(file, "data"));
        EXPECT_EQ(ExceptionEntries(), 1);
        EXPECT_TRUE(Vell::Log::Contains(LogLevel::Exception, "missing"));
        EXPECT_FALSE(fs::exists(dir / "missing"));
    }
}

TEST_F(FileUtilTest, FailedReplaceKeepsThePreviousFile) {
    // A folder squatting on the temporary name makes the write fail before
    // anything touches the real file.
    const fs::path file = dir / "save.dat";
    std::ofstream(file) << "previous";
    fs::create_directory(dir / "save.dat.part");
    // The blocking folder stays in place for all eight forms, and since none may touch the target,
    // "previous" must still be there after the last one.
    for (const Form& form : AllForms([](Vell::Task<bool> t) { return Await(std::move(t)); })) {
        SCOPED_TRACE(form.name);
        EXPECT_FALSE(form.write(file, "new"));
        EXPECT_EQ(ReadFile(file), "previous");
    }
}

TEST_F(FileUtilTest, AsyncFormsDoNotFinishInsideTheCall) {
    // No frame has been stepped yet, so even this four-byte write has to come back unfinished;
    // Await then brings it to its end.
    Vell::Task<bool> t = FileUtil::WriteFileWithMD5Async(dir / "save.dat", std::string("data"));
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_TRUE(Await(std::move(t)));
}

}  // namespace
}  // namespace Oru::Core::Utils
