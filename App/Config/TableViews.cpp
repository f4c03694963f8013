#include "App/Config/TableViews.h"

#include <ostream>

namespace cfg {

std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << t.view();
}

}  // namespace cfg
