#include "ui/logging.h"

Q_LOGGING_CATEGORY(lcUi, "tavuri.ui", QtInfoMsg)
