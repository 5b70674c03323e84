#pragma once

#include <QString>

// `tavuri-tour OUT_DIR`: walks the real window content through every page and state against
// the local web service and a fresh demo system root, writing one PNG per step and index.html.
// Returns the process's exit code.
int runTour(const QString &outDir);
