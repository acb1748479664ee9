#include "game/production/GeneratorController.h"
