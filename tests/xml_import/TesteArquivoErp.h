#pragma once

// Lines of the ERP integration file written by field name, and the file imported as the import
// window imports it (the log mirrors created, the month's end as its competence).

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QMap>
#include <QStringList>

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_ImportaExportaFiscal.h"

namespace TesteArquivoErp {

// A line of a record of the file with the values given at their fields' positions, empty
// elsewhere, ending at the last field given.
inline QString LinhaErp(const QString& Registro, const QMap<QString, QString>& Valores) {
    const auto defs = IntegracaoFiscal::Campos(Registro);
    QStringList partes;
    int ultimo = 1;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const QString nome = QString::fromUtf8(defs[i].Nome);
        partes << (i == 0 ? Registro : Valores.value(nome));
        if (Valores.contains(nome))
            ultimo = int(i) + 1;
    }
    return partes.mid(0, ultimo).join(QLatin1Char('|'));
}

// Writes the lines as Pasta/movto.txt and imports them for the licence, the month ending on
// FimMes; a refusal fails the test with the system's message.
inline void ImportarErp(TConexaoServidor* c, const QString& Pasta, const QString& Licenca,
                        const QString& Contribuinte, const QStringList& Linhas,
                        const QDate& FimMes) {
    {
        QFile f(Pasta + QStringLiteral("movto.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    TEspelhamentoLogLedravon(c, Contribuinte).CriarLogTodas();
    c->CommitTransaction();
    TZQConector conector;
    conector.SetConexaoServidor(c);
    QString ponto, perc;
    TImportaExportaFiscal importador(c);
    importador.SetCaminhoArquivo(Pasta);
    importador.SetNomeArquivo(QStringLiteral("movto.txt"));
    importador.SetZQConector(&conector);
    importador.PontoProcessamento = &ponto;
    importador.PercProcessamento = &perc;
    importador.Setcnpj_licenca(Licenca);
    importador.SetDataFimMesCompetencia(TDateTime::FromQDate(FimMes));
    try {
        importador.ImportarArquivo();
        importador.Gravar();
        importador.GravarCod_Municipio();
    } catch (const std::exception& e) {
        FAIL() << MensagemExcecao(e).toStdString();
    }
}

}  // namespace TesteArquivoErp
