#include "game/production/MainHouseController.h"
