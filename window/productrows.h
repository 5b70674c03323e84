#pragma once

#include "launcher/launcher.h"
#include "window/keyedrows.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The rows of the Products page: one per plug-in of the catalog, in catalog order, each known
// by its product id ("appId"). A refresh that brings the same catalog changes nothing; a
// product added or dropped adds or drops its row only. What a row shows follows the launcher
// through the row's own presenter.
class ProductRows : public KeyedRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Launcher *launcher READ launcher WRITE setLauncher NOTIFY launcherChanged)
    // The list as a screen reader announces it: "5 products".
    Q_PROPERTY(QString description READ description NOTIFY countChanged)

public:
    explicit ProductRows(QObject *parent = nullptr);

    [[nodiscard]] Launcher *launcher() const { return m_launcher; }
    void setLauncher(Launcher *launcher);

    [[nodiscard]] QString description() const { return describe(count()); }
    // "No products", "1 product", "12 products".
    [[nodiscard]] static QString describe(int count);

Q_SIGNALS:
    void launcherChanged();

private:
    void follow();

    QPointer<Launcher> m_launcher;
};
