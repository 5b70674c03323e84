// The sentences that name the system's places: a Mac's words in a macOS build, exactly as the
// portal has always said them there, and a Linux desktop's words here.
#include "platform/languages.h"
#include "platform/placewords.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Sentence = QString (*)();

QString installStoppedAfterAMinute()
{
    return PlaceWords::installStopped(u"1 minute"_s);
}

QString removalStoppedAfterAMinute()
{
    return PlaceWords::removalStopped(u"1 minute"_s);
}

QString installerFlooded()
{
    return PlaceWords::installerFlooded(false);
}

QString listStoppedAfterAMinute()
{
    return PlaceWords::listStopped(u"1 minute"_s);
}

QString downloadOpened()
{
    return PlaceWords::portalDownloadHint(true);
}

QString downloadKept()
{
    return PlaceWords::portalDownloadHint(false);
}

QString oneOldDownload()
{
    return PlaceWords::moveOldDownloadsQuestion(1);
}

QString twoOldDownloads()
{
    return PlaceWords::moveOldDownloadsQuestion(2);
}

} // namespace

Q_DECLARE_METATYPE(Sentence)

class TestPlaceWords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { PlaceWords::useMacWords(false); }

    void wordsOfEachSystem_data()
    {
        QTest::addColumn<Sentence>("sentence");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("desktop");
        QTest::addRow("unnamed") << Sentence(&PlaceWords::unnamedComputer) << u"Mac"_s << u"Linux computer"_s;
        QTest::addRow("this") << Sentence(&PlaceWords::thisComputer) << u"This Mac"_s << u"This computer"_s;
        QTest::addRow("list") << Sentence(&PlaceWords::yourComputers) << u"Your Macs"_s << u"Your computers"_s;
        QTest::addRow("code") << Sentence(&PlaceWords::confirmCodeHint)
                              << u"Sign in on {site} and check this code matches, to connect this Mac."_s
                              << u"Sign in on {site} and check this code matches, to connect this computer."_s;
        QTest::addRow("keychain blocked")
            << Sentence(&PlaceWords::keychainBlocked)
            << u"macOS didn't allow access to the Keychain. If it asks, choose Always Allow. Free products are not "
               u"affected."_s
            << u"The keyring didn't allow access to your saved sign-in. If it asks, unlock it. Free products are not "
               u"affected."_s;
        QTest::addRow("sign-out failed")
            << Sentence(&PlaceWords::signOutNeedsNetwork)
            << u"Signing out gives this Mac's place back to your account, which needs a connection. Connect and try "
               u"again, or sign out here and remove this Mac on your account page later."_s
            << u"Signing out gives this computer's place back to your account, which needs a connection. Connect and "
               u"try again, or sign out here and remove this computer on your account page later."_s;
        QTest::addRow("keychain blocked, command line")
            << Sentence(&PlaceWords::keychainBlockedCommandLine)
            << u"Portal can't open your saved sign-in: the Keychain didn't allow access. If macOS asks, choose Always "
               u"Allow, then try again."_s
            << u"Portal can't open your saved sign-in: the keyring didn't allow access. Unlock it and try again."_s;
        QTest::addRow("account command") << Sentence(&PlaceWords::accountCommandSummary)
                                         << u"this Mac's sign-in to the account"_s
                                         << u"this computer's sign-in to the account"_s;
        QTest::addRow("not signed in") << Sentence(&PlaceWords::notSignedInHere) << u"This Mac is not signed in."_s
                                       << u"This computer is not signed in."_s;
        QTest::addRow("item gone")
            << Sentence(&PlaceWords::removedFromKeychain)
            << u"Portal signed you out because its saved sign-in was removed from the Keychain."_s
            << u"Portal signed you out because its saved sign-in was removed from the keyring."_s;
        QTest::addRow("removed from the account")
            << Sentence(&PlaceWords::removedFromAccount)
            << u"This Mac was removed from your account, so Portal signed out. Free products aren't affected."_s
            << u"This computer was removed from your account, so Portal signed out. Free products aren't affected."_s;
        QTest::addRow("signed out here")
            << Sentence(&PlaceWords::signedOutHere)
            << u"Signed out. This Mac still holds a place on your account until you remove it on {site}."_s
            << u"Signed out. This computer still holds a place on your account until you remove it on {site}."_s;
        QTest::addRow("keychain write")
            << Sentence(&PlaceWords::keychainWriteRefused)
            << u"Portal couldn't save your sign-in in the Keychain. If macOS asked for permission, choose Always "
               u"Allow and try again."_s
            << u"Portal couldn't save your sign-in in the keyring. If the keyring asked to be unlocked, unlock it "
               u"and try again."_s;
        QTest::addRow("state write")
            << Sentence(&PlaceWords::stateWriteFailed)
            << u"Portal couldn't save your sign-in on this Mac (%1). Free some disk space, then try again."_s
            << u"Portal couldn't save your sign-in on this computer (%1). Free some disk space, then try again."_s;
        QTest::addRow("install stopped")
            << Sentence(&installStoppedAfterAMinute)
            << u"Adobe's installer did not finish within 1 minute, so Portal stopped it. Try again, or restart your "
               u"Mac if it keeps happening."_s
            << u"Adobe's installer did not finish within 1 minute, so Portal stopped it. Try again, or restart your "
               u"computer if it keeps happening."_s;
        QTest::addRow("removal stopped")
            << Sentence(&removalStoppedAfterAMinute)
            << u"Adobe's installer did not finish removing it within 1 minute, so Portal stopped it. Try again, or "
               u"restart your Mac if it keeps happening."_s
            << u"Adobe's installer did not finish removing it within 1 minute, so Portal stopped it. Try again, or "
               u"restart your computer if it keeps happening."_s;
        QTest::addRow("installer flooded") << Sentence(&installerFlooded)
                                           << u"Adobe's installer printed far more than it should, so Portal stopped "
                                              u"it. Try again, or restart your Mac if it keeps happening."_s
                                           << u"Adobe's installer printed far more than it should, so Portal stopped "
                                              u"it. Try again, or restart your computer if it keeps happening."_s;
        QTest::addRow("list stopped") << Sentence(&listStoppedAfterAMinute)
                                      << u"Adobe's installer did not list the installed plugins within 1 minute, so "
                                         u"Portal stopped it. Try again, or restart your Mac if it keeps happening."_s
                                      << u"Adobe's installer did not list the installed plugins within 1 minute, so "
                                         u"Portal stopped it. Try again, or restart your computer if it keeps "
                                         u"happening."_s;
        QTest::addRow("approval") << Sentence(&PlaceWords::loginApprovalNote)
                                  << u"Allow it in System Settings > General > Login Items."_s
                                  << u"Allow it in your desktop's settings for programs that start at login."_s;
        QTest::addRow("login failure")
            << Sentence(&PlaceWords::loginFailureNote)
            << u"Could not change this. Try again, or use System Settings > General > Login Items."_s
            << u"Could not change this. Try again, or look at Portal's entry in /nowhere/config/autostart."_s;
        QTest::addRow("on a disk image") << Sentence(&PlaceWords::loginNeedsInstall)
                                         << u"Move Portal to Applications first."_s
                                         << u"Install Portal on this computer first."_s;
        QTest::addRow("portal download, opened")
            << Sentence(&downloadOpened) << u"Opens from Downloads. Drag it into Applications."_s
            << u"Opens from Downloads. Drag it into Applications."_s;
        QTest::addRow("portal download, kept") << Sentence(&downloadKept) << u"Saves the new version in Downloads."_s
                                               << u"Saves the new version in Downloads."_s;
        QTest::addRow("old copy") << Sentence(&PlaceWords::moveOldCopyQuestion)
                                  << u"Move the old Tavuri Launcher to the Trash?"_s
                                  << u"Move the old Tavuri Launcher to the Trash?"_s;
        QTest::addRow("old copy button") << Sentence(&PlaceWords::moveOldCopyButton) << u"Move to Trash"_s
                                         << u"Move to Trash"_s;
        QTest::addRow("one old download")
            << Sentence(&oneOldDownload) << u"Move the old Tavuri Portal download to the Bin?"_s
            << u"Move the old Tavuri Portal download to the Trash?"_s;
        QTest::addRow("old downloads") << Sentence(&twoOldDownloads)
                                       << u"Move the old Tavuri Portal downloads to the Bin?"_s
                                       << u"Move the old Tavuri Portal downloads to the Trash?"_s;
        QTest::addRow("old downloads button")
            << Sentence(&PlaceWords::moveOldDownloadsButton) << u"Move to Bin"_s << u"Move to Trash"_s;
    }

    void wordsOfEachSystem()
    {
        QFETCH(Sentence, sentence);
        QFETCH(QString, mac);
        QFETCH(QString, desktop);
        // The autostart folder outside the home folder is named in full.
        qputenv("HOME", "/nowhere/home");
        qputenv("XDG_CONFIG_HOME", "/nowhere/config");
        Languages::install(u"en"_s);
        QCOMPARE(sentence(), desktop);
        PlaceWords::useMacWords(true);
        QCOMPARE(sentence(), mac);
    }
};

QTEST_GUILESS_MAIN(TestPlaceWords)
#include "test_placewords.moc"
