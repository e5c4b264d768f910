// The importer's booking of a clean staged document: an NF-e becomes a fiscal document, a CT-e
// an other document, and the staged copy is deleted. A booked NF-e and the deletion of its staged
// copy are one transaction, whose COMMIT goes with the deletion: the document is never in both
// places, nor in neither. A received NF-e is staged in that same transaction. A CT-e's objects
// write in transactions of their own, the booked document committed before the staged copy goes.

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
#include "U_ListaFilhos.h"
#include "U_NotaFiscal.h"

namespace {

const QString kSistemaIntegracao = QStringLiteral("VOLMERIK  ");
// The point a refused booking is undone back to, keeping the staged copy before it.
const QString kPontoLancamento = QStringLiteral("lancamento_nfe");

// Whether any staged item read carries a validation message.
bool ItensComLog(TClientDataSet& Itens) {
    if (!Itens.Active())
        return false;
    TField* log = Itens.FindField(QStringLiteral("DES_LOG_MSG"));
    if (log == nullptr)
        return false;
    for (Itens.First(); !Itens.Eof(); Itens.Next())
        if (!log->AsString().isEmpty())
            return true;
    return false;
}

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
    // The booking goes in the transaction the staged copy's deletion ends. A staged copy still
    // uncommitted (the XML entry stages and books in one transaction) is kept apart from the
    // booking by a savepoint: a booking or deletion that fails is undone back to it and the
    // staged copy is committed alone. Otherwise the booking opens the transaction and a failure
    // rolls it back, the staged copy staying as it was. A refused booking is undone before its
    // log is written.
    Docto.SetFlgControlaTransacao(false);
    const bool encenadoPendente = FConexaoServidor->InTransaction();
    if (encenadoPendente)
        FConexaoServidor->ExecutarSQL(QStringLiteral("SAVEPOINT ") + kPontoLancamento);
    else
        FConexaoServidor->StartTransaction();
    const auto desfazer = [this, encenadoPendente] {
        if (encenadoPendente) {
            FConexaoServidor->ExecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") +
                                          kPontoLancamento);
            FConexaoServidor->CommitTransaction();
        } else if (FConexaoServidor->InTransaction()) {
            FConexaoServidor->RollBackTransaction();
        }
    };
    // On the way out of a failure: the session may be gone, and the failure is what is told.
    const auto desfazerEmFalha = [this, &desfazer] {
        try {
            desfazer();
        } catch (...) {
            if (FConexaoServidor->InTransaction())
                FConexaoServidor->RollBackTransaction();
        }
    };
    try {
        FEstatisticasDocumentos.Registrar(FConexaoServidor, Docto);
        Docto.Incluir();
    } catch (const EVorstalException& e) {
        desfazer();
        RegistrarIntegracaoRecusada(Docto, e, EDocto.chv_nfe);
        return;
    } catch (...) {
        desfazerEmFalha();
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
        desfazerEmFalha();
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
    edocto.LerComListas(listas, antes);
    // A document whose items carry a log stays staged: the items were read with the row.
    if (ItensComLog(*edocto.ListaEDoctoFiscalItem()->DataSetControle()))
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
