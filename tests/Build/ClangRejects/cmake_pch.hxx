// What the build would precompile for the unit beside it.
#include <utility>
