#pragma once
#include "tools/playserver/Services/Service.h"
