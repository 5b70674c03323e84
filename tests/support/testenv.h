#pragma once

#include "platform/settings.h"

#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A private home for one test: HOME, the XDG folders and TMPDIR point into a fresh temporary
// folder for the object's life, so that caches, settings and downloads never touch the user's
// own files. Settings::current() is reset to the given base URL and system root.
class TestEnv
{
public:
    explicit TestEnv(const QUrl &siteBase = QUrl(QStringLiteral("http://127.0.0.1:9")), const QString &systemRoot = {});
    ~TestEnv();

    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    [[nodiscard]] QString root() const { return m_dir.path(); }
    [[nodiscard]] QString home() const;

    // Points the settings at another service or system root.
    void setSiteBase(const QUrl &base);
    void setSystemRoot(const QString &root);

private:
    QTemporaryDir m_dir;
    QByteArrayList m_savedNames;
    QList<QByteArray> m_savedValues;
    Settings m_savedSettings;
};

namespace TestPaths {
// The project's source folder, its build folder, and the folder of built tools.
[[nodiscard]] QString source();
[[nodiscard]] QString build();
[[nodiscard]] QString bin();
[[nodiscard]] QString bundle();
// "../shared/fixtures" beside the source folder; empty when it is absent (tests then skip).
[[nodiscard]] QString fixtures();
} // namespace TestPaths
