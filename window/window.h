#pragma once

class QQmlEngine;

namespace Ui {

// Makes the modules Tavuri.Components and Tavuri.Window (the window content and its pages)
// importable in the engine.
void prepareWindowEngine(QQmlEngine &engine);

} // namespace Ui
