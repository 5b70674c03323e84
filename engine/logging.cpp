#include "engine/logging.h"

Q_LOGGING_CATEGORY(lcEngine, "tavuri.engine", QtInfoMsg)
