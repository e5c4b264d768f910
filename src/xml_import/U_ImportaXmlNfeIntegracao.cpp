// The importer's booking of a clean staged document: an NF-e becomes a fiscal document, a CT-e
// an other document, and the staged copy is deleted. A booked NF-e and the deletion of its staged
// copy are one transaction, whose COMMIT goes with the deletion: the document is never in both
// places, nor in neither. A CT-e's objects write in transactions of their own, the booked
// document committed before the staged copy goes.

#include <QDir>
#include <QFileInfo>

#include "U_AlivioMemoria.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_CopiaEDocto.h"
#include "U_DoctoEx.h"
#include "U_DoctoFiscal.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ImportaXmlNfe.h"
#include "U_InstrucaoMontada.h"
#include "U_ListaFilhos.h"
#include "U_NotaFiscal.h"

namespace {

const QString kSistemaIntegracao = QStringLiteral("VOLMERIK  ");

}  // namespace

void TImportaXmlNfe::RegistrarIntegracaoRecusada(TClasseBasicaConexao& Objeto,
                                                 const EVorstalException& e, const QString& Chave) {
    Objeto.GravarLog(tlErro, e.Message2 + QStringLiteral("-----") + e.Message, true);
    const QFileInfo arquivo(FPathArquivoXml);
    const QString destino = QDir(arquivo.path()).filePath(QStringLiteral("Processado"));
    QDir().mkpath(destino);
    GravarLinhaResultado(QStringLiteral("XML JÁ PROCESSADA | NFe") + Chave + QStringLiteral(" | ") +
                             arquivo.fileName(),
                         destino + QLatin1Char('/'), QStringLiteral("XML_Processados.txt"));
}

void TImportaXmlNfe::IntegrarNFe(TEDoctoFiscal& EDocto, TDoctoFiscal& Docto, bool& Remover) {
    Docto.SetInclusaoComFilhos(true);
    if (FMemoriaEscritaEntrada)
        Docto.SetMemoriaEscrita(FMemoriaEscritaEntrada);
    CopiaEDocto::ParaDoctoFiscal(EDocto, Docto, FCnpjLicenca);
    if (Docto.NFeIDExiste(Docto.chv_nfe, Docto.cod_festabelecimento)) {
        Remover = true;
        return;
    }
    // The booking opens the transaction the staged copy's deletion ends; a refused booking is
    // rolled back before its log is written, and the staged copy stays.
    Docto.SetFlgControlaTransacao(false);
    FConexaoServidor->StartTransaction();
    try {
        FEstatisticasDocumentos.Registrar(FConexaoServidor, Docto);
        Docto.Incluir();
    } catch (const EVorstalException& e) {
        if (FConexaoServidor->InTransaction())
            FConexaoServidor->RollBackTransaction();
        RegistrarIntegracaoRecusada(Docto, e, EDocto.chv_nfe);
        return;
    } catch (...) {
        if (FConexaoServidor->InTransaction())
            FConexaoServidor->RollBackTransaction();
        throw;
    }
    const bool propria = EDocto.FlgControlaTransacao();
    EDocto.SetFlgControlaTransacao(false);
    try {
        EDocto.ConfirmarComExclusao();
        EDocto.Excluir();
        FConexaoServidor->CommitTransaction();
    } catch (...) {
        EDocto.SetFlgControlaTransacao(propria);
        if (FConexaoServidor->InTransaction())
            FConexaoServidor->RollBackTransaction();
        throw;
    }
    EDocto.SetFlgControlaTransacao(propria);
}

void TImportaXmlNfe::IntegrarCTe(TEDoctoFiscal& EDocto, bool& Remover) {
    if (FDocEx == nullptr) {
        FDocEx = new TDoctoEx(FConexaoServidor);
        FDocEx->CriarObjetosFilhos();
        FDocEx->SetFlgControlaTransacao(true);
    }
    TDoctoEx& doc = *FDocEx;
    CopiaEDocto::ParaDoctoEx(EDocto, doc, FCnpjLicenca);
    if (doc.NFeIDExiste(doc.chv_nfe)) {
        Remover = true;
        return;
    }
    try {
        doc.Incluir();
        Remover = true;
    } catch (const EVorstalException& e) {
        RegistrarIntegracaoRecusada(doc, e, EDocto.chv_nfe);
    }
}

void TImportaXmlNfe::IntegracaoAutomatica(TEDoctoFiscal* EDoctoFiscal, const QString& Participante,
                                          qint64 CodEDoctoFiscal, qint64 ChaveEscrita) {
    TEDoctoFiscal& edocto = *EDoctoFiscal;
    const bool cte = edocto.flg_docto_fiscal() == QLatin1String("6");
    if (!cte) {
        edocto.cod_fcontribuinte = FContribuinte;
        edocto.cod_festabelecimento = FNotaFiscal->NFE->Dest->CNPJCPF;
        edocto.cod_fsistema = kSistemaIntegracao;
        edocto.cod_fparticipante = Participante;
        edocto.Setflg_docto_fiscal(QStringLiteral("2"));
        edocto.chv_escrita = ChaveEscrita;
        edocto.cod_edocto_fiscal = CodEDoctoFiscal;
    }
    // Each kind reads, with the row, the lists its booking copies; the staged copy's deletion
    // reads by itself any other list it clears.
    const QList<TListaFilhos*> listas =
        cte ? QList<TListaFilhos*>{edocto.ListaEDoctoFiscalItem(),
                                   edocto.ListaEDoctoImportacao(),
                                   edocto.ListaEProcessoReferenciado(),
                                   edocto.ListaEDoctoFiscalItemServico(),
                                   edocto.ListaEInformacaoComplementar(),
                                   edocto.ListaCteNFe(),
                                   edocto.ListaEAjustesICMS()}
            : QList<TListaFilhos*>{edocto.ListaEDoctoFiscalItem(), edocto.ListaEDoctoImportacao(),
                                   edocto.ListaEProcessoReferenciado(),
                                   edocto.ListaEInformacaoComplementar(),
                                   edocto.ListaEAjustesICMS()};
    // An NF-e's booking draws its number, and asks whether its key is booked, with the reads.
    TNegocioPtr<TDoctoFiscal> docto;
    std::vector<TCargaSQL> antes;
    if (!cte) {
        docto = TClasseNegocio::Novo<TDoctoFiscal>(FConexaoServidor);
        docto->Setcnpj_licenca(FCnpjLicenca);
        docto->chv_nfe = edocto.chv_nfe;
        docto->cod_festabelecimento = edocto.cod_festabelecimento;
        antes.push_back(docto->CargaProximoSequencial());
    }
    // A document whose items carry a log stays staged; the count goes with the reads, whose
    // rows are then left unused.
    // The count goes as its text, planned for its own document each time: a plan kept for the
    // session, made while the staged items were few, would scan them all, and deleted staged
    // rows pile up over a run.
    TClientDataSet contagem;
    TInstrucaoMontada contar;
    contar
        .Sql(QStringLiteral(" SELECT count(*) as temlog from TAB_EDOCTO_FISCAL_ITEM where "
                            "cod_edocto_fiscal = "))
        .Numero(CodEDoctoFiscal)
        .Sql(QStringLiteral(" and length(des_log_msg)>0 "));
    antes.push_back(TCargaSQL::Abrindo(contar.Instrucao().Literal, contagem));
    edocto.LerComListas(listas, antes);
    contagem.First();
    if (contagem.FieldByName(QStringLiteral("TEMLOG"))->AsInteger() != 0)
        return;

    bool remover = false;
    if (cte)
        IntegrarCTe(edocto, remover);
    else
        IntegrarNFe(edocto, *docto, remover);
    if (remover)
        edocto.Excluir();
    AlivioMemoria::Aliviar();
}
