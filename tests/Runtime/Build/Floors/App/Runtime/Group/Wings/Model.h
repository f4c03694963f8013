#pragma once
#include "App/Runtime/Common/Own.h"
