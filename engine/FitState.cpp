// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FitState.h"

namespace viscofit::engine {

using namespace viscofit::base;

FitStateRecord FitState;

} // namespace viscofit::engine
