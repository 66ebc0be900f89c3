#include "engine/FitState.h"

FitStateRecord FitState;
