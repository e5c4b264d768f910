#pragma once

// The EFD ICMS/IPI file of March 2024 of a taxpayer's head office written by efd_gerar (layout
// 018) and checked by efd_verificar, which must find nothing.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "TesteEscritaEfd.h"

namespace GeracaoEfdTeste {

// The lines of the file written as `arquivo` under profile `perfil`, with the coupon records
// when `ecf`; an empty list when it could not be read.
inline QStringList IcmsIpiMarco2024(const QString& arquivo, const QString& contribuinte,
                                    const QString& perfil, bool ecf) {
    QStringList argumentos{QStringLiteral("--tipo"),
                           QStringLiteral("II"),
                           QStringLiteral("--inicio"),
                           QStringLiteral("01/03/2024"),
                           QStringLiteral("--fim"),
                           QStringLiteral("31/03/2024"),
                           QStringLiteral("--contribuinte"),
                           contribuinte,
                           QStringLiteral("--estabelecimento"),
                           contribuinte,
                           QStringLiteral("--contabilista"),
                           QStringLiteral("12345678901"),
                           QStringLiteral("--versao"),
                           QStringLiteral("018"),
                           QStringLiteral("--perfil"),
                           perfil};
    if (ecf)
        argumentos << QStringLiteral("--ecf");
    // The month's amounts to pay with their obligations, as a user registers them.
    EscritaEfdTeste::Executar(
        EscritaEfdTeste::ObrigacoesDoMes(contribuinte, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    argumentos << QStringLiteral("--licenca") << contribuinte << QStringLiteral("--saida")
               << arquivo;
    const TResultadoFerramenta r = RodarFerramenta("EFD_GERAR", argumentos);
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    const TResultadoFerramenta v =
        RodarFerramenta("EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("II"), arquivo});
    EXPECT_EQ(v.codigo, 0) << v.saida.toStdString() << v.erros.toStdString();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << arquivo.toStdString();
        return {};
    }
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace GeracaoEfdTeste
