#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Base of every failure the user may read: it carries one finished sentence, shown unchanged.
class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) { }

    [[nodiscard]] const QString &message() const noexcept { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A failure of the file system, carrying the platform's own description (QFile::errorString()).
class FileError : public Error
{
public:
    using Error::Error;
};
