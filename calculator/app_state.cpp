#include "calculator/app_state.h"

namespace {
AppState gState;
}

AppState& App() { return gState; }

void ResetAppState() { gState = AppState{}; }
