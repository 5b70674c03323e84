#include "accounttest.h"

#include "account/plusapi.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QThreadPool>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

Loaded GateStore::load()
{
    ++loads;
    return refuseLoad ? Loaded::denied(-25293) : Keychain::load();
}

bool GateStore::save(const QByteArray &data)
{
    ++saves;
    return refuseSave ? false : Keychain::save(data);
}

void GateStore::remove()
{
    ++removes;
    Keychain::remove();
}

namespace {

DevServer::Options serverOptions(AccountService::Options account, Clock *clock)
{
    DevServer::Options options;
    options.account = std::move(account);
    options.clock = clock;
    return options;
}

} // namespace

AccountWorld::AccountWorld(AccountService::Options options) : server(serverOptions(std::move(options), &clock))
{
    clock.setIdleCheck(
        [] { return PlusAPI::inFlight() == 0 && QThreadPool::globalInstance()->activeThreadCount() == 0; });
    Keychain::remove();
    if (server.listen())
        env.setSiteBase(server.baseUrl());
    relaunch();
}

AccountWorld::~AccountWorld()
{
    m_model.reset();
    Keychain::remove();
}

AccountModel &AccountWorld::relaunch()
{
    m_model.reset();
    m_model = std::make_unique<AccountModel>(keychain, clock);
    m_model->setOpener([this](const QUrl &url) { opened.append(url); });
    return *m_model;
}

bool AccountWorld::confirm(const QString &userCode, const QString &email)
{
    QNetworkAccessManager browser;
    QNetworkRequest request(QUrl(server.baseUrl().toString() + u"/device"_s));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    const QByteArray form = "code=" + QUrl::toPercentEncoding(userCode) + "&email=" + QUrl::toPercentEncoding(email);
    std::unique_ptr<QNetworkReply> reply(browser.post(request, form));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
        return false;
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200
        && reply->readAll().contains("tavuri-portal://refresh");
}

bool AccountWorld::signIn()
{
    m_model->startSignIn();
    if (!QTest::qWaitFor([this] { return m_model->flow().kind() == AccountFlow::SigningIn; }, 5000))
        return false;
    if (!confirm(m_model->flow().code()))
        return false;
    const bool done = runUntil([this] { return m_model->signedIn() && m_model->hasInfo() && !m_model->checking(); });
    if (!done)
        qWarning() << "sign-in stopped at" << m_model->flow().name() << m_model->flow().message() << "signed in"
                   << m_model->signedIn() << "details" << m_model->hasInfo() << "saves" << keychain.saves.load();
    return done;
}

bool AccountWorld::runUntil(const std::function<bool()> &done, std::chrono::milliseconds span, int asleep)
{
    return clock.run(span, asleep, done);
}

bool AccountWorld::stateFileExists()
{
    return QFile::exists(PlusStore::filePath());
}
