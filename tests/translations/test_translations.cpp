// The translation files against the sources, as lupdate reads them: a sentence of the sources
// that a .ts file lacks, one the sources no longer have, and a translation that is unfinished or
// drops a placeholder each fail, named.
#include "support/testenv.h"
#include "tsfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kUpdate = u"cmake --build build --target update_translations"_s;

QString translationsDir()
{
    return TestPaths::source() + u"/translations"_s;
}

// Every translation file but English, whose file holds only the plural forms.
QStringList languageFiles()
{
    QStringList files = QDir(translationsDir()).entryList({ u"tavuri_*.ts"_s }, QDir::Files, QDir::Name);
    files.removeAll(u"tavuri_en.ts"_s);
    return files;
}

QSet<QString> keys(const TsFile &ts)
{
    QSet<QString> result;
    for (const TsMessage &message : ts.messages) {
        if (message.type != u"vanished" && message.type != u"obsolete")
            result.insert(message.label());
    }
    return result;
}

TsFile readOrFail(const QString &path)
{
    QString error;
    std::optional<TsFile> ts = readTs(path, &error);
    if (!ts)
        qFatal("%s: %s", qPrintable(path), qPrintable(error));
    return *ts;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "%1", "%L2" and "{site}", sorted: what a translation must carry over from its source.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression pattern(u"%L?[1-9][0-9]?|\\{site\\}"_s);
    QStringList found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        found.append(QString(match.captured()).remove(u'L'));
    found.sort();
    return found;
}

// What is wrong with one message's translation, or nothing.
// lupdate writes as many plural forms as the file's language has, so a form left out is an
// empty one.
QString problem(const TsMessage &message)
{
    if (!message.type.isEmpty())
        return message.type;
    if (message.numerus) {
        if (message.forms.isEmpty())
            return u"no plural forms"_s;
        for (const QString &form : message.forms) {
            if (form.isEmpty())
                return u"an empty plural form"_s;
            if (placeholders(form) != placeholders(message.source))
                return u"placeholders %1 in \"%2\""_s.arg(placeholders(form).join(u' '), form);
        }
        return {};
    }
    if (message.translation.isEmpty())
        return u"empty"_s;
    if (placeholders(message.translation) != placeholders(message.source))
        return u"placeholders %1 in \"%2\""_s.arg(placeholders(message.translation).join(u' '), message.translation);
    return {};
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // lupdate over the sources, run on copies of the .ts files, changes nothing: every sentence
    // of the sources is in every file, no file keeps one the sources dropped, and each file is
    // exactly as lupdate writes it (order, translator comments).
    void filesFollowTheSources()
    {
        const QString list = TestPaths::build() + u"/translations/sources.lst"_s;
        QVERIFY2(QFile::exists(list), qPrintable(list + u" is missing: configure the build"_s));
        QTemporaryDir copies;
        QVERIFY(copies.isValid());
        QStringList files = languageFiles();
        QVERIFY2(!files.isEmpty(), "no translation files in translations/");
        files.append(u"tavuri_en.ts"_s);
        for (const QString &file : std::as_const(files))
            QVERIFY(QFile::copy(translationsDir() + u'/' + file, copies.filePath(file)));

        // The same runs as the update_translations target: English for its plural forms only.
        const QStringList options { u"-no-obsolete"_s, u"-locations"_s, u"none"_s, u"-silent"_s };
        for (const bool english : { false, true }) {
            QStringList arguments { u'@' + list };
            arguments += options;
            if (english)
                arguments += u"-pluralonly"_s;
            arguments += u"-ts"_s;
            for (const QString &file : std::as_const(files)) {
                if ((file == u"tavuri_en.ts") == english)
                    arguments += copies.filePath(file);
            }
            QProcess lupdate;
            lupdate.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            lupdate.start(QStringLiteral(TAVURI_LUPDATE), arguments);
            QVERIFY2(lupdate.waitForFinished(120'000), "lupdate did not finish");
            QCOMPARE(lupdate.exitStatus(), QProcess::NormalExit);
            QCOMPARE(lupdate.exitCode(), 0);
        }

        QStringList failures;
        for (const QString &file : std::as_const(files)) {
            const QString committed = translationsDir() + u'/' + file;
            const QSet<QString> before = keys(readOrFail(committed));
            const QSet<QString> after = keys(readOrFail(copies.filePath(file)));
            QStringList missing = QStringList((after - before).values());
            QStringList stale = QStringList((before - after).values());
            missing.sort();
            stale.sort();
            for (const QString &label : std::as_const(missing))
                failures.append(u"translations/%1 lacks %2"_s.arg(file, label));
            for (const QString &label : std::as_const(stale))
                failures.append(u"translations/%1 holds %2, which the sources no longer have"_s.arg(file, label));
            if (missing.isEmpty() && stale.isEmpty() && contents(committed) != contents(copies.filePath(file)))
                failures.append(u"translations/%1 is not as lupdate writes it (a translator comment or the order "
                                "changed)"_s.arg(file));
        }
        if (!failures.isEmpty())
            QFAIL(qPrintable(failures.join(u'\n') + u"\nRun " + kUpdate + u", then translate what it added."_s));
    }

    void translationsAreFinished_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addRow("tavuri_en.ts (plural forms)") << u"tavuri_en.ts"_s;
        for (const QString &file : languageFiles())
            QTest::addRow("%s", qPrintable(file)) << file;
    }

    // Every message of a language's file has its translation, marked finished, with the
    // source's placeholders; the English file's plural forms likewise.
    void translationsAreFinished()
    {
        QFETCH(QString, file);
        const TsFile ts = readOrFail(translationsDir() + u'/' + file);
        QStringList failures;
        for (const TsMessage &message : ts.messages) {
            if (file == u"tavuri_en.ts" && !message.numerus)
                continue;
            const QString wrong = problem(message);
            if (!wrong.isEmpty())
                failures.append(u"%1: %2"_s.arg(message.label(), wrong));
        }
        if (!failures.isEmpty())
            QFAIL(qPrintable(
                u"translations/%1 has %2 unfinished:\n"_s.arg(file).arg(failures.size()) + failures.join(u'\n')));
        QVERIFY2(!ts.messages.isEmpty(), "the file holds no message");
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
