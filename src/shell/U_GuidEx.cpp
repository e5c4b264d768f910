/*
 * Creates, compares, validates and formats GUIDs as thin calls on QUuid, where only FromString can
 * refuse its input.
 */
#include "U_GuidEx.h"

#include <QRegularExpression>

#include "U_VorstalException.h"

TGUID TGuidEx::NewGuid() {
    return QUuid::createUuid();
}

TGUID TGuidEx::EmptyGuid() {
    return QUuid();
}

bool TGuidEx::IsEmptyGuid(const TGUID& Guid) {
    return Guid.isNull();
}

bool TGuidEx::EqualGuids(const TGUID& Guid1, const TGUID& Guid2) {
    return Guid1 == Guid2;
}

TGUID TGuidEx::FromString(const QString& Value) {
    // QUuid reads a malformed text as the null GUID, which would pass for a valid empty one.
    static const QRegularExpression forma(QStringLiteral(
        "\\A\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}\\z"));
    // The \A and \z anchors make the whole text count, so spaces or a line break around the GUID
    // are refused; the all-zero GUID in braces still passes.
    if (!forma.match(Value).hasMatch())
        throw EVorstalError(QStringLiteral("'%1' não é um GUID válido.").arg(Value));
    return QUuid::fromString(Value);
}

QString TGuidEx::ToStrings(const TGUID& Guid) {
    return Guid.toString(QUuid::WithBraces).toUpper();
}

QString TGuidEx::ToQuotedString(const TGUID& Guid) {
    return QLatin1Char('\'') + ToStrings(Guid) + QLatin1Char('\'');
}
