#include "tests/support/quick/quicktestsetup.h"

#include <QtQuickTest>

// Loads the real module and the brand faces into the engine of every QML test file.
QUICK_TEST_MAIN_WITH_SETUP(controls, QuickTestSetup)
