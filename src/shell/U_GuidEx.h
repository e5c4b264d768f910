#pragma once

#include <QString>
#include <QUuid>

using TGUID = QUuid;

// The system's operations on GUIDs (128-bit globally unique identifiers). No instances.
class TGuidEx {
  public:
    TGuidEx() = delete;

    // A new random GUID.
    static TGUID NewGuid();
    // The all-zero GUID.
    static TGUID EmptyGuid();
    static bool IsEmptyGuid(const TGUID& Guid);
    static bool EqualGuids(const TGUID& Guid1, const TGUID& Guid2);
    // Reads the standard form with braces ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", either case);
    // any other text raises EVorstalError.
    static TGUID FromString(const QString& Value);
    // The standard form: 32 upper-case hexadecimal digits grouped 8-4-4-4-12, in braces.
    static QString ToStrings(const TGUID& Guid);
    // ToStrings in single quotes, for an SQL text.
    static QString ToQuotedString(const TGUID& Guid);
};
