#pragma once

class QQmlEngine;

// Set-up every program that shows the interface does once.
namespace Ui {

// Makes the module Tavuri.Components (controls, drawings, product images) importable in the
// engine.
void prepareEngine(QQmlEngine &engine);

// Chooses the software scene-graph back-end when this machine has no GPU to speak of (no OpenGL
// context, or only a software rasteriser such as llvmpipe), unless QT_QUICK_BACKEND or
// QSG_RHI_BACKEND already chooses, and the basic render loop unless QSG_RENDER_LOOP chooses.
// Call after the QGuiApplication exists and before the first Qt Quick window. Returns true when
// it chose the software back-end.
bool chooseSceneGraphBackend();

} // namespace Ui
