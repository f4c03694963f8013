/*
 * Tests the co_await source check on small snippets, then applies it to the repository's own code.
 * The snippets pin down which forms are reported and on which line; the last test walks the source
 * folders and fails if any file there holds such a form. A change to the rule should therefore
 * come with a snippet here, since the folder walk shows only what the present sources contain.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Runtime/Build/CoAwaitOperands.h"

namespace SourceCheck {
namespace {

// An empty list of forms means that the snippet must be accepted.
struct Case {
    const char* name;
    const char* source;
    std::vector<std::string> forms;  // what the rule finds, in order
};

// Drops the line numbers and keeps the order of the findings: by line, and within a line in the
// order they were found.
std::vector<std::string> Forms(const std::string& source) {
    std::vector<std::string> forms;
    for (const CoAwaitFinding& f : FindCoAwaitTemporaries(source)) forms.push_back(f.form);
    return forms;
}

// Compared as text with what the checker reports, so both must be changed together.
constexpr const char* kLambda = "capturing lambda";
constexpr const char* kBraced = "braced temporary";

TEST(CoAwaitOperands, RuleRejectsTemporariesOfTheOperandAndNothingElse) {
    // In "both in one operand" the scan reports the brace after Opts, jumps to its closer, then
    // meets a bracket after a comma, which opens a lambda with the capture x. In "inside a nested
    // await" both awaits reach the same brace, but a position is reported once, so one form is
    // expected. "argument after an awaited one" passes because the comma outside all brackets ends
    // the operand before Baz{1}.
    const std::vector<Case> cases = {
        // Rejected.
        {"capture by copy", "co_await WaitUntil([w] { return w.IsAlive(); });", {kLambda}},
        {"init capture, parameters, mutable",
         "co_await RunOnWorker([d = std::move(d)]() mutable { return d.size(); });",
         {kLambda}},
        {"default capture", "co_await WaitUntil([&] { return done; }, token);", {kLambda}},
        {"capture over lines",
         "co_await Vell::WaitUntil(\n    [owner,\n     view] {\n        return owner;\n    });",
         {kLambda}},
        {"lambda coroutine called at once",
         "co_await [p]() -> Task<> { co_await NextFrame(); }();",
         {kLambda}},
        {"named aggregate", "co_await Send(Request{id, name});", {kBraced}},
        {"template type", "co_await WhenAll(std::vector<Task<>>{A(), B()});", {kBraced}},
        {"bare list as an argument", "co_await Load({\"a\", \"b\"});", {kBraced}},
        {"empty list as an argument", "co_await Delay(1.0f, {});", {kBraced}},
        {"list over lines", "co_await Send(\n    Request{\n        1,\n    },\n    token);", {kBraced}},
        {"both in one operand", "co_await Run(Opts{1}, [x] { return x; });", {kBraced, kLambda}},
        {"inside a nested await", "co_await Outer(co_await Inner({}));", {kBraced}},
        // Accepted.
        {"named lambda", "auto ready = [w] { return w.IsAlive(); };\nco_await WaitUntil(ready);", {}},
        {"captureless lambda, braces in its body",
         "co_await WaitUntil([] {\n    Request r{1};\n    return r.ok;\n});",
         {}},
        {"subscript", "co_await tasks[i];", {}},
        {"subscript then call", "co_await handlers[i](x);", {}},
        {"subscript of a call", "co_await Pick()[0];", {}},
        {"brace after the operand's end", "co_await Delay(0.5f); Request r{1};", {}},
        {"block after a condition", "if (co_await Check(a)) { Run({}); }", {}},
        {"argument after an awaited one", "Use(co_await Bar(), Baz{1});", {}},
        {"structured binding before", "auto [a, b] = co_await Pair();", {}},
        {"comment", "// co_await WaitUntil([w] { return w; });\n/* co_await Send(R{1}); */", {}},
        {"string", "Log(\"co_await Send(R{1})\"); co_await Send(\"{[x]{}}\");", {}},
        {"raw string", "co_await Send(R\"json({\"a\": [1]})json\");", {}},
        {"character and digit separator", "co_await Delay(1'000); co_await Send('{');", {}},
        {"operator declaration", "auto operator co_await() const { return Awaiter{state}; }", {}},
        {"longer word", "my_co_await{1}; co_awaiting({});", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected(c.forms.begin(), c.forms.end());
        EXPECT_EQ(Forms(c.source), expected) << c.name << ":\n" << c.source;
    }
}

TEST(CoAwaitOperands, FindingsNameTheLineOfTheForm) {
    const auto found =
        FindCoAwaitTemporaries("Task<> Go() {\n    co_await Vell::WaitUntil(\n        [w] {\n");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
}

std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

TEST(CoAwaitOperands, NoSourceBuildsATemporaryInsideAnAwait) {
    namespace fs = std::filesystem;
    std::string failures;
    int files = 0;
    for (const char* top : {"App", "Oru", "Vell", "tools"}) {
        const fs::path dir = RepoRoot() / top;
        // Checked first because the iterator below throws on a folder that does not exist.
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
            const std::string ext = e.path().extension().string();
            // Only these two extensions are read; code in files with another ending is not
            // covered.
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ++files;
            // Each finding owns its text, so nothing refers to the temporary string from
            // text.str() once the call has returned.
            for (const CoAwaitFinding& f : FindCoAwaitTemporaries(text.str()))
                failures += fs::relative(e.path(), RepoRoot()).string() + ":" + std::to_string(f.line) +
                            ": " + f.form + " inside a co_await operand\n";
        }
    }
    // Without this count, a walk that matched no file would pass as if all sources were in order.
    EXPECT_GT(files, 0);
    // Failures are gathered over all folders and compared once, so a single run lists every place
    // as path, line and form.
    EXPECT_EQ(failures, "") << "name the lambda or the value first, then await";
}

}  // namespace
}  // namespace SourceCheck
