/*
 * Builds one keyed row per plug-in from the launcher's catalog; a new launcher or its appsChanged
 * signal makes follow() rebuild the whole list and pass it to setRows().
 */
#include "window/productrows.h"

using namespace Qt::Literals::StringLiterals;

ProductRows::ProductRows(QObject *parent) : KeyedRows({ QByteArrayLiteral("productId") }, parent) { }

void ProductRows::setLauncher(Launcher *launcher)
{
    if (m_launcher == launcher)
        return;
    // Otherwise a replaced launcher that is still alive would keep triggering rebuilds.
    if (m_launcher)
        disconnect(m_launcher, nullptr, this, nullptr);
    m_launcher = launcher;
    if (launcher)
        connect(launcher, &Launcher::appsChanged, this, &ProductRows::follow);
    Q_EMIT launcherChanged();
    follow();
}

void ProductRows::follow()
{
    QList<Row> rows;
    if (m_launcher) {
        // The plug-ins of the catalog, read in place.
        rows.reserve(m_launcher->apps().size());
        for (const CatalogApp &app : m_launcher->apps()) {
            if (app.isPlugin())
                rows.append(Row { app.id });
        }
    }
    // With no launcher the list is still empty here, so the old rows go.
    setRows(rows);
}

QString ProductRows::describe(int count)
{
    //: The list of products as a screen reader announces it.
    return count == 0 ? tr("No products") : tr("%n product(s)", nullptr, count);
}
