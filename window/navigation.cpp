/*
 * Keeps the shown tab and the open product, storing each new value before its signal so that
 * handlers read the new state.
 */
#include "window/navigation.h"

#include "launcher/qmlvalues.h"

QVariant Navigation::qmlSelected() const
{
    return m_selected ? QVariant(QmlValues::app(*m_selected)) : QVariant();
}

void Navigation::setTab(Tab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

void Navigation::setSelected(std::optional<CatalogApp> app)
{
    if (m_selected == app)
        return;
    m_selected = std::move(app);
    Q_EMIT selectedChanged();
}
