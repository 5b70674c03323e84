#pragma once

#include "catalog/catalogapp.h"

#include <QJsonObject>

// Reports of a record for scripts and views; the catalog itself is never re-encoded.

// The fields present on the record, under their catalog keys, with their decoded values.
[[nodiscard]] QJsonObject presentFields(const CatalogApp &app);
// The seven derived values under their own names.
[[nodiscard]] QJsonObject derivedValues(const CatalogApp &app);
