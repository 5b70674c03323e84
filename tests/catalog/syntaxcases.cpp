#include "syntaxcases.h"

QList<SyntaxCase> syntaxCases()
{
    QList<SyntaxCase> cases;
    const auto wrap = [](const char *value) -> QByteArray {
        return QByteArray(R"({"apps":[{"id":"a","name":"A","version":"1","x":)") + value + "}]}";
    };
    cases.append({ "nested values", wrap(R"({"a":[1,-2.5e3,true,false,null,{"b":{}}],"c":[]})"), true });
    cases.append({ "escapes", wrap(R"("\" \\ \/ \b \f \n \r \t \u00e9 \ud83d\ude00")"), true });
    cases.append({ "raw UTF-8", wrap("\"caf\xc3\xa9 \xf0\x9f\x98\x80\""), true });
    cases.append({ "whitespace", QByteArray(" \t\r\n{ \"apps\" : [ ] } \n"), true });
    cases.append({ "trailing comma in array", wrap("[1,]"), false });
    cases.append({ "trailing comma in object", wrap(R"({"a":1,})"), false });
    cases.append({ "missing comma", wrap("[1 2]"), false });
    cases.append({ "comment", QByteArray(R"({"apps":[] /* no */})"), false });
    cases.append({ "single quotes", wrap("'x'"), false });
    cases.append({ "control character", wrap("\"a\tb\""), false });
    cases.append({ "invalid UTF-8", wrap("\"\xc3\x28\""), false });
    cases.append({ "overlong UTF-8", wrap("\"\xc0\xaf\""), false });
    cases.append({ "encoded surrogate", wrap("\"\xed\xa0\x80\""), false });
    cases.append({ "bad escape", wrap(R"("\q")"), false });
    cases.append({ "short unicode escape", wrap(R"("\u12")"), false });
    cases.append({ "leading zero", wrap("01"), false });
    cases.append({ "bare fraction", wrap(".5"), false });
    cases.append({ "dot without digits", wrap("1."), false });
    cases.append({ "exponent without digits", wrap("1e"), false });
    cases.append({ "plus sign", wrap("+1"), false });
    cases.append({ "minus alone", wrap("-"), false });
    cases.append({ "huge integer", wrap("123456789012345678901234567890"), true });
    cases.append({ "truncated", QByteArray(R"({"apps":[{"id":"a")"), false });
    cases.append({ "trailing garbage", QByteArray(R"({"apps":[]} x)"), false });
    cases.append({ "two documents", QByteArray(R"({"apps":[]}{})"), false });
    cases.append({ "misspelt literal", wrap("tru"), false });
    cases.append({ "unquoted key", QByteArray("{apps:[]}"), false });
    cases.append({ "nested too deep", wrap(QByteArray(600, '[').append(QByteArray(600, ']')).constData()), false });
    return cases;
}

QByteArray escapedStringsCase()
{
    return R"({"apps":[{"\u0069d":"a","name":"caf\u00e9 \ud83d\ude00 \"q\" \\","version":"1",)"
           "\"tagline\":\"\xe6\x97\xa5\xe6\x9c\xac\"}]}";
}
