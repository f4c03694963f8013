#pragma once
#include "tools/playserver/Services/ShopService.h"
#include "tools/playserver/Services/Service.h"
