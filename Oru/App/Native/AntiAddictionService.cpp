/*
 * Holds the one process-wide limiter, built on the first call.
 */
#include "Oru/App/Native/AntiAddictionService.h"

namespace Oru::App {

AntiAddictionService& AntiAddictionService::Instance() {
    static AntiAddictionService instance;
    return instance;
}

}  // namespace Oru::App
