#pragma once

#include <QString>

#include "U_ConexaoServidor.h"
#include "U_InstrucaoMontada.h"

// The tenant condition of a list or lookup: " and <alias.>cnpj_licenca = '<tenant>'", empty
// when no tenant is known (a connection without login, as the job runner's).
inline QString FiltroLicenca(const QString& Licenca, const QString& Alias = QString()) {
    if (Licenca.trimmed().isEmpty())
        return QString();
    const QString coluna =
        Alias.isEmpty() ? QStringLiteral("cnpj_licenca") : Alias + QStringLiteral(".cnpj_licenca");
    return QStringLiteral(" and ") + coluna + QStringLiteral(" = ") +
           TConexaoServidor::Texto(Licenca);
}

// The same condition appended to a statement being built, its value apart.
inline void FiltroLicenca(TInstrucaoMontada& Instrucao, const QString& Licenca,
                          const QString& Alias = QString()) {
    if (Licenca.trimmed().isEmpty())
        return;
    Instrucao
        .Sql(QStringLiteral(" and ") +
             (Alias.isEmpty() ? QStringLiteral("cnpj_licenca")
                              : Alias + QStringLiteral(".cnpj_licenca")) +
             QStringLiteral(" = "))
        .Texto(Licenca);
}
