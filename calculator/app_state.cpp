/*
 * Holds the single AppState behind App(); ResetAppState replaces it whole, and ScopedAppDatabase
 * swaps AppDatabase in, restoring the previous one when it ends.
 */
#include "calculator/app_state.h"

#include <utility>

namespace {
AppState gState;
}

AppState& App() { return gState; }

void ResetAppState() { gState = AppState{}; }

ScopedAppDatabase::ScopedAppDatabase(std::unique_ptr<Database> db)
    : previous_(std::exchange(gState.AppDatabase, std::move(db))) {}

ScopedAppDatabase::~ScopedAppDatabase() { gState.AppDatabase = std::move(previous_); }
