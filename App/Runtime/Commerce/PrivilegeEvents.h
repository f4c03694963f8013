#pragma once

namespace App::Runtime::Commerce {

// A gift purchase succeeded and its mask is stored.
struct PrivilegeBuyGiftEvent {};

}  // namespace App::Runtime::Commerce
