#pragma once

// The January 2024 movement of the accounting tests (tests/accounting/integracao): the
// registers' first taxpayer with its accounting year, chart, entry texts and parameters, and
// invoices, another document and ECF movement of the month.

#include <QFile>
#include <QString>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "TesteRegistros.h"

namespace TesteIntegracaoContabil {

inline QString LerArquivo(const QString& Nome) {
    QFile f(CaminhosTeste::PastaFonte() + QStringLiteral("/tests/accounting/integracao/") + Nome);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Removes every row the movement adds.
inline void Limpar(TConexaoServidor& c) {
    BancoEsquemaTeste::Executar(c, LerArquivo(QStringLiteral("limpar.sql")));
}

// The taxpayers and the movement, on a clean slate.
inline void Carregar(TConexaoServidor& c) {
    Limpar(c);
    BancoEsquemaTeste::Executar(c, TesteRegistros::SQLContribuintes() + QLatin1Char(';') +
                                       LerArquivo(QStringLiteral("movimento_2024.sql")));
}

}  // namespace TesteIntegracaoContabil
