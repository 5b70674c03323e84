#include "launcher/logging.h"

Q_LOGGING_CATEGORY(lcLauncher, "tavuri.launcher", QtInfoMsg)
