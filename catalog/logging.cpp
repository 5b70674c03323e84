#include "catalog/logging.h"

Q_LOGGING_CATEGORY(lcCatalog, "tavuri.catalog", QtInfoMsg)
