// The headers nearly every file of the project includes, precompiled once for every target g++
// builds (TAVURI_PCH): parsing Qt's and QCoro's headers again in each file cost about a third of
// the build. Only Qt Core, QCoro's core and the standard library belong here: Qt Test reads
// per-target macros and a target without Qt Network or Qt GUI must still be able to use it.
// Each file still includes what it uses, so it builds the same without this.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <QCoroFuture>
#include <QCoroTask>
#include <QCoroTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
