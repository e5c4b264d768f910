#pragma once

#include <QString>

#include "U_ConexaoServidor.h"
#include "U_InstrucaoMontada.h"

// The tenant condition of a list or lookup, appended to a statement being built with its value
// apart: " and <alias.>cnpj_licenca = '<tenant>'", nothing when no tenant is known (a connection
// without login, as the job runner's).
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

// The same condition as literal text.
inline QString FiltroLicenca(const QString& Licenca, const QString& Alias = QString()) {
    TInstrucaoMontada instrucao;
    FiltroLicenca(instrucao, Licenca, Alias);
    return instrucao.Literal();
}
