#include "game/combat/AttackableStation.h"
