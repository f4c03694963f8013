#pragma once
#include "App/Runtime/Common/Own.h"
#include "App/Runtime/Group/Wings/Model.h"
