// The importer's cancellation of stored NF-e and its lookups of stored documents.

#include <QDir>
#include <QFile>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscrita.h"
#include "U_Field.h"
#include "U_ImportaXmlNfe.h"
#include "U_TextoXml.h"

QString TImportaXmlNfe::FiltroContribuinte(const QString& Alias) const {
    TInstrucaoMontada instrucao;
    FiltroContribuinte(instrucao, Alias);
    return instrucao.Literal();
}

void TImportaXmlNfe::FiltroContribuinte(TInstrucaoMontada& Instrucao, const QString& Alias) const {
    Instrucao.Sql(Alias + QStringLiteral("cod_fcontribuinte = "))
        .Texto(FContribuinte)
        .Sql(QStringLiteral(" and ") + Alias + QStringLiteral("cnpj_licenca = "))
        .Texto(FCnpjLicenca);
}

bool TImportaXmlNfe::Existe(const QString& sSQL) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(sSQL, ds);
    return !ds.IsEmpty();
}

bool TImportaXmlNfe::NfeCadastrada(const QString& pIDNfe) {
    FCadastrada = !TextoXml::Aparar(pIDNfe).isEmpty() &&
                  Existe(QStringLiteral("select chv_nfe from tab_edocto_fiscal where ") +
                         FiltroContribuinte() + QStringLiteral(" and chv_nfe = ") +
                         TConexaoServidor::Texto(pIDNfe) + QStringLiteral(" limit 1"));
    return FCadastrada;
}

bool TImportaXmlNfe::NFeJaEscriturada(const QString& Chave) {
    if (TextoXml::Aparar(Chave).isEmpty())
        return false;
    return Existe(QStringLiteral("select f.chv_nfe from tab_fdocto_fiscal f where ") +
                  FiltroContribuinte(QStringLiteral("f.")) + QStringLiteral(" and f.chv_nfe = ") +
                  TConexaoServidor::Texto(Chave) + QStringLiteral(" limit 1"));
}

bool TImportaXmlNfe::PeriodoPermiteCancelar(const QString& Chave) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select cod_festabelecimento, flg_docto_fiscal, dta_docto_fiscal, "
                       "dta_ent_sai_exec_serv from tab_fdocto_fiscal where ") +
            FiltroContribuinte() + QStringLiteral(" and chv_nfe = ") +
            TConexaoServidor::Texto(Chave),
        ds);
    auto guarda = TClasseNegocio::Novo<TControleEscrita>(FConexaoServidor);
    guarda->Setcnpj_licenca(FCnpjLicenca);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString estabelecimento =
            ds.FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))->AsString();
        // A goods exit belongs to the period of its issue date, any other document to the
        // period of its entry date.
        const bool saida =
            ds.FieldByName(QStringLiteral("FLG_DOCTO_FISCAL"))->AsString() == QLatin1String("3");
        const QDate data = ds.FieldByName(saida ? QStringLiteral("DTA_DOCTO_FISCAL")
                                                : QStringLiteral("DTA_ENT_SAI_EXEC_SERV"))
                               ->AsDateTime()
                               .date();
        if (!guarda->PermiteEdicaoPeriodo(FContribuinte, estabelecimento, data, tefIndiferente)) {
            GravarLog(tlAlerta,
                      QStringLiteral("CANCELAMENTO NÃO APLICADO | NFe") + Chave +
                          QStringLiteral(" | período de ") +
                          data.toString(QStringLiteral("MM/yyyy")) +
                          QStringLiteral(" do estabelecimento ") + estabelecimento +
                          QStringLiteral(" fechado na escrituração"),
                      true);
            return false;
        }
    }
    return true;
}

void TImportaXmlNfe::CancelarNfe(const QString& pIDNfe) {
    FCancelou = 0;
    // An empty key would match hand-keyed documents without one.
    if (TextoXml::Aparar(pIDNfe).isEmpty())
        return;
    QString sql;
    if (FCadastrada) {
        sql = QStringLiteral("update tab_edocto_fiscal set cod_fsituacao = '02' where ");
    } else {
        if (!PeriodoPermiteCancelar(pIDNfe))
            return;
        sql = QStringLiteral("update tab_fdocto_fiscal set cod_fsituacao = '02' where ");
    }
    sql +=
        FiltroContribuinte() + QStringLiteral(" and chv_nfe = ") + TConexaoServidor::Texto(pIDNfe);
    FCancelou = FConexaoServidor->ExecutarSQL(sql, 0);
    FConexaoServidor->CommitTransaction();
}

void TImportaXmlNfe::CancelarNfeArquivo(const QString& Chave, const QString& Pasta,
                                        const QString& NomeArquivo) {
    NfeCadastrada(Chave);
    CancelarNfe(Chave);
    if (FCancelou < 1) {
        const QString destino = MoverParaCanceladas(Pasta, NomeArquivo);
        GravarLinhaResultado(QStringLiteral("XML CANCELADA | ID | NFe") + Chave +
                                 QStringLiteral(" | ") + NomeArquivo,
                             destino, QStringLiteral("XML_Canceladas.txt"));
        return;
    }
    const QString novoNome = Chave + QStringLiteral("-can.Xml");
    const QDir pasta(Pasta);
    QFile::rename(pasta.filePath(NomeArquivo), pasta.filePath(novoNome));
    const QString destino = MoverParaProcessado(Pasta, novoNome);
    GravarLinhaResultado(
        QStringLiteral("XML CANCELADA | NFe") + Chave + QStringLiteral(" | ") + novoNome, destino,
        QStringLiteral("XML_Processados.txt"));
}
