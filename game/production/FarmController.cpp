#include "game/production/FarmController.h"
