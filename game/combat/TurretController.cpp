#include "game/combat/TurretController.h"
