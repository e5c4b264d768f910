#pragma once

// An EFD ICMS/IPI file written from its lines and read by the SPED import, as the import window
// reads it.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_ImportarDadosSPEDIcms.h"

namespace TesteArquivoEfd {

// Writes the lines (CR LF, Latin-1) as Caminho and imports them for the licence and the
// taxpayer; a refusal fails the test with the system's message.
inline void ImportarEfdIcms(TConexaoServidor* c, const QString& Caminho, const QString& Licenca,
                            const QString& Contribuinte, const QStringList& Linhas) {
    {
        QFile f(Caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    QString ponto, perc;
    TImportarDadosSPEDIcms importador(c);
    importador.PontoProcessamento = &ponto;
    importador.PercProcessamento = &perc;
    importador.SetNomeArquivo(Caminho);
    importador.Setcnpj_licenca(Licenca);
    importador.fcod_fcontribuinte = Contribuinte;
    importador.fVersao = QStringLiteral("017");
    try {
        importador.ImportarArquivo();
    } catch (const EVorstalException& e) {
        FAIL() << e.Message.toStdString();
    }
}

}  // namespace TesteArquivoEfd
