#include "ui/window/contentcontroller.h"

ContentController::ContentController(
    Launcher &launcher, AccountModel &account, Clock &clock, PortalLinks &links, QObject *parent)
    : QObject(parent), m_launcher(launcher), m_account(account), m_clock(clock), m_links(links)
{
}
