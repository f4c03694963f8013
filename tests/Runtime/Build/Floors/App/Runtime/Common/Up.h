#pragma once
#include "App/Runtime/Common/Own.h"
#include "App/Runtime/Feature/Side.h"
