#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace SourceCheck {

// GCC 12 destroys twice the members of a closure or a braced temporary made
// inside a co_await operand. The rule that keeps both out of the sources:
// - the operand runs from `co_await` to the end of its expression at its own
//   bracket depth (`;`, a `,` or an unmatched closing bracket); that can only
//   take in more than the operand, never less;
// - a `[` that opens an expression (not a subscript: nothing but an operator,
//   an opening bracket, a comma or `co_await`/`return` before it), followed by
//   a body, is a lambda; one whose capture is not empty is rejected, and its
//   body, whatever it holds, is not part of the operand;
// - any other `{` in the operand builds a temporary (`T{...}`, `{...}` as an
//   argument) and is rejected.
// Comments and string and character literals are blanked first.
struct CoAwaitFinding {
    int line = 0;
    std::string form;  // "capturing lambda" or "braced temporary"
};

std::vector<CoAwaitFinding> FindCoAwaitTemporaries(std::string_view source);

// The source with comments and literals replaced by spaces, lines kept.
std::string BlankCommentsAndLiterals(std::string_view source);

}  // namespace SourceCheck
