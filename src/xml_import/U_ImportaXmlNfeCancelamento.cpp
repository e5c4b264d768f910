// The importer's cancellation of stored NF-e and its lookups of stored documents.

#include <QDir>
#include <QFile>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscrita.h"
#include "U_Field.h"
#include "U_ImportaXmlNfe.h"
#include "U_TextoXml.h"

namespace {

// How the result lines name a key: by its model (digits 21 and 22), "CTe" for a CT-e (57) or a
// CT-e OS (67), "NFe" otherwise.
QString PrefixoChave(const QString& Chave) {
    // Positions count from zero, so 20 is the key's 21st digit. A key too short to reach it gives
    // an empty model and is named "NFe".
    const QString modelo = Chave.mid(20, 2);
    return modelo == QLatin1String("57") || modelo == QLatin1String("67") ? QStringLiteral("CTe")
                                                                          : QStringLiteral("NFe");
}

}  // namespace

// Renders the condition the other overload builds as plain SQL text, so the concatenated queries
// and the ones with values apart filter by the same two columns.
QString TImportaXmlNfe::FiltroContribuinte(const QString& Alias) const {
    TInstrucaoMontada instrucao;
    FiltroContribuinte(instrucao, Alias);
    return instrucao.Literal();
}

// Alias goes unchanged before both columns, so it must bring its own dot: "f." gives
// "f.cod_fcontribuinte". The condition has no joining "and" at either end; callers add it.
void TImportaXmlNfe::FiltroContribuinte(TInstrucaoMontada& Instrucao, const QString& Alias) const {
    Instrucao.Sql(Alias + QStringLiteral("cod_fcontribuinte = "))
        .Texto(FContribuinte)
        .Sql(QStringLiteral(" and ") + Alias + QStringLiteral("cnpj_licenca = "))
        .Texto(FCnpjLicenca);
}

// One row is enough for true, which is why the callers end their query with "limit 1".
bool TImportaXmlNfe::Existe(const QString& sSQL) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(sSQL, ds);
    return !ds.IsEmpty();
}

// The answer also stays in FCadastrada, which CancelarNfe reads to choose its tables. A blank key
// gives false without a query.
bool TImportaXmlNfe::NfeCadastrada(const QString& pIDNfe) {
    FCadastrada = !TextoXml::Aparar(pIDNfe).isEmpty() &&
                  Existe(QStringLiteral("select chv_nfe from tab_edocto_fiscal where ") +
                         FiltroContribuinte() + QStringLiteral(" and chv_nfe = ") +
                         TConexaoServidor::Texto(pIDNfe) + QStringLiteral(" limit 1"));
    return FCadastrada;
}

// Asks the booked table alone and leaves FCadastrada as it was, so calling it does not change the
// table CancelarNfe will update.
bool TImportaXmlNfe::NFeJaEscriturada(const QString& Chave) {
    if (TextoXml::Aparar(Chave).isEmpty())
        return false;
    return Existe(QStringLiteral("select f.chv_nfe from tab_fdocto_fiscal f where ") +
                  FiltroContribuinte(QStringLiteral("f.")) + QStringLiteral(" and f.chv_nfe = ") +
                  TConexaoServidor::Texto(Chave) + QStringLiteral(" limit 1"));
}

// Checks the period of each booked row of the key, stopping at the first closed one, whose
// description goes to FCancelamentoFechado. With no booked row the answer is true, and the updates
// that follow find nothing.
bool TImportaXmlNfe::PeriodoPermiteCancelar(const QString& Chave) {
    TClientDataSet ds;
    // A booked CT-e is one of the other documents, of the period of its entry date.
    const QString filtro =
        FiltroContribuinte() + QStringLiteral(" and chv_nfe = ") + TConexaoServidor::Texto(Chave);
    // The second select passes '0' as the kind, so its rows take the entry date in the loop below,
    // and coalesce gives the document's date where there is no entry date.
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select cod_festabelecimento, flg_docto_fiscal, dta_docto_fiscal, "
                       "dta_ent_sai_exec_serv from tab_fdocto_fiscal where ") +
            filtro +
            QStringLiteral(" union all select cod_festabelecimento, '0', dta_docto_ex, "
                           "coalesce(dta_ent_sai_aquis_serv, dta_docto_ex) from tab_fdocto_ex "
                           "where ") +
            filtro,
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
        // One closed period holds back the whole cancellation, because the updates go by key and
        // would change the rows of the open periods and the closed one alike.
        if (!guarda->PermiteEdicaoPeriodo(FContribuinte, estabelecimento, data, tefIndiferente)) {
            FCancelamentoFechado = QStringLiteral("período de ") +
                                   data.toString(QStringLiteral("MM/yyyy")) +
                                   QStringLiteral(" do estabelecimento ") + estabelecimento +
                                   QStringLiteral(" fechado na escrituração");
            return false;
        }
    }
    return true;
}

// Needs NfeCadastrada to have run for the same key, since FCadastrada decides between the staged
// and the booked tables. The outcome is left in two fields, FCancelou and FCancelamentoFechado,
// both cleared first so that nothing of the previous key remains.
void TImportaXmlNfe::CancelarNfe(const QString& pIDNfe) {
    FCancelou = 0;
    FCancelamentoFechado.clear();
    // An empty key would match hand-keyed documents without one.
    if (TextoXml::Aparar(pIDNfe).isEmpty())
        return;
    const QString filtro =
        FiltroContribuinte() + QStringLiteral(" and chv_nfe = ") + TConexaoServidor::Texto(pIDNfe);
    const auto cancelar = [&](const char* Tabela) {
        return FConexaoServidor->ExecutarSQL(
            QStringLiteral("update ") + QLatin1String(Tabela) +
                QStringLiteral(" set cod_fsituacao = '02' where ") + filtro,
            0);
    };
    // A staged copy is cancelled without asking about periods; that question is for booked
    // documents.
    if (FCadastrada) {
        FCancelou = cancelar("tab_edocto_fiscal");
    } else {
        // Leaving here keeps FCancelou at 0 with the reason filled in, which is how
        // CancelarNfeArquivo tells a closed period from a key that matched nothing.
        if (!PeriodoPermiteCancelar(pIDNfe))
            return;
        // A booked CT-e is kept with the other documents.
        FCancelou = cancelar("tab_fdocto_fiscal") + cancelar("tab_fdocto_ex");
    }
    FConexaoServidor->CommitTransaction();
}

// Cancels by key and files the XML by outcome: held back by a closed period, nothing to cancel, or
// cancelled. The lookup comes first because CancelarNfe depends on the FCadastrada it sets.
void TImportaXmlNfe::CancelarNfeArquivo(const QString& Chave, const QString& Pasta,
                                        const QString& NomeArquivo) {
    NfeCadastrada(Chave);
    CancelarNfe(Chave);
    // Tested before the plain "nothing cancelled" case: both have FCancelou below 1, and the other
    // order would lose the reason.
    if (FCancelou < 1 && !FCancelamentoFechado.isEmpty()) {
        // Held back, not applied: the file waits in Canceladas until the period reopens.
        const QString destino = MoverParaCanceladas(Pasta, NomeArquivo);
        GravarLinhaResultado(QStringLiteral("CANCELAMENTO NÃO APLICADO | ") + PrefixoChave(Chave) +
                                 Chave + QStringLiteral(" | ") + NomeArquivo +
                                 QStringLiteral(" --> ") + FCancelamentoFechado,
                             destino, QStringLiteral("XML_Canceladas.txt"));
        return;
    }
    if (FCancelou < 1) {
        const QString destino = MoverParaCanceladas(Pasta, NomeArquivo);
        GravarLinhaResultado(QStringLiteral("XML CANCELADA | ID | ") + PrefixoChave(Chave) + Chave +
                                 QStringLiteral(" | ") + NomeArquivo,
                             destino, QStringLiteral("XML_Canceladas.txt"));
        return;
    }
    // The file takes its new name before the move, so the move and the result line both use the
    // "-can.Xml" name.
    const QString novoNome = Chave + QStringLiteral("-can.Xml");
    const QDir pasta(Pasta);
    QFile::rename(pasta.filePath(NomeArquivo), pasta.filePath(novoNome));
    const QString destino = MoverParaProcessado(Pasta, novoNome);
    GravarLinhaResultado(QStringLiteral("XML CANCELADA | ") + PrefixoChave(Chave) + Chave +
                             QStringLiteral(" | ") + novoNome,
                         destino, QStringLiteral("XML_Processados.txt"));
}
