#include "U_IntegracaoStaging.h"

#include <QList>
#include <optional>
#include <utility>

#include "U_AlivioMemoria.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscrita.h"
#include "U_CopiaEDocto.h"
#include "U_DM_Dados.h"
#include "U_DoctoEx.h"
#include "U_DoctoFiscal.h"
#include "U_EDoctoFiscal.h"
#include "U_EDoctoFiscalResumido.h"
#include "U_ErroServidor.h"
#include "U_EstatisticasCarga.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"
#include "U_Log.h"
#include "U_VorstalException.h"

namespace {

const QString kMsgLogsAgregados = QStringLiteral(
    "Existem ocorrencias de logs nas informações agregadas do Documento Fiscal "
    "(Itens/Complementos).");

// Runs Acao at the end of the scope, also when an exception leaves it.
template <class F>
class TAoSairIntegracao {
  public:
    explicit TAoSairIntegracao(F Acao) : FAcao(std::move(Acao)) {}
    ~TAoSairIntegracao() { FAcao(); }
    TAoSairIntegracao(const TAoSairIntegracao&) = delete;
    TAoSairIntegracao& operator=(const TAoSairIntegracao&) = delete;

  private:
    F FAcao;
};

// The object writes in the caller's transaction while the guard lives.
class TSemTransacaoPropria {
  public:
    explicit TSemTransacaoPropria(TClasseNegocio& Objeto)
        : FObjeto(Objeto), FAntes(Objeto.FlgControlaTransacao()) {
        FObjeto.SetFlgControlaTransacao(false);
    }
    ~TSemTransacaoPropria() { FObjeto.SetFlgControlaTransacao(FAntes); }
    TSemTransacaoPropria(const TSemTransacaoPropria&) = delete;
    TSemTransacaoPropria& operator=(const TSemTransacaoPropria&) = delete;

  private:
    TClasseNegocio& FObjeto;
    bool FAntes;
};

// A memory of period answers for the outermost integration call: the document, the run of the
// other staged documents and their bookings are one run, in which no period changes.
class TMemoriaDaRodada {
  public:
    TMemoriaDaRodada(std::shared_ptr<TMemoriaEscrita>& Memoria, TClasseNegocioEscrita& Janela)
        : FMemoria(Memoria), FJanela(Janela), FPropria(!Memoria) {
        if (FPropria) {
            FMemoria = std::make_shared<TMemoriaEscrita>();
            FJanela.SetMemoriaEscrita(FMemoria);
        }
    }
    ~TMemoriaDaRodada() {
        if (!FPropria)
            return;
        FJanela.SetMemoriaEscrita(nullptr);
        FMemoria.reset();
    }
    TMemoriaDaRodada(const TMemoriaDaRodada&) = delete;
    TMemoriaDaRodada& operator=(const TMemoriaDaRodada&) = delete;

  private:
    std::shared_ptr<TMemoriaEscrita>& FMemoria;
    TClasseNegocioEscrita& FJanela;
    bool FPropria;
};

// The run's staged documents are read back and swept on the kept plans (see
// TEDoctoFiscal::PlanoMantido): the staged tables hold little more than the dead rows of the
// documents already booked. The object's own choice is back when the run ends.
class TPlanoMantidoNaRodada {
  public:
    explicit TPlanoMantidoNaRodada(TEDoctoFiscal& Documento)
        : FDocumento(Documento), FAntes(Documento.PlanoMantido()) {
        FDocumento.SetPlanoMantido(true);
    }
    ~TPlanoMantidoNaRodada() { FDocumento.SetPlanoMantido(FAntes); }
    TPlanoMantidoNaRodada(const TPlanoMantidoNaRodada&) = delete;
    TPlanoMantidoNaRodada& operator=(const TPlanoMantidoNaRodada&) = delete;

  private:
    TEDoctoFiscal& FDocumento;
    bool FAntes;
};

// The re-validation's status updates of summarised documents share one transaction, committed
// when the pass ends, also when a failure ends it: the connection runs each update within an
// open transaction under a savepoint of its own, so a refused update leaves nothing of itself
// and the transaction going on, and what was updated before it is kept, as when each update was
// committed on its own. A document whose lists are written as well is written in a transaction
// of its own, the shared one committed before it.
class TTransacaoDaValidacao {
  public:
    explicit TTransacaoDaValidacao(TConexaoServidor& Conexao) : FConexao(Conexao) {}
    ~TTransacaoDaValidacao() {
        try {
            Concluir();
        } catch (...) {
            // The failure that ended the pass is the one reported.
        }
    }
    TTransacaoDaValidacao(const TTransacaoDaValidacao&) = delete;
    TTransacaoDaValidacao& operator=(const TTransacaoDaValidacao&) = delete;

    void Abrir() {
        if (!FConexao.InTransaction())
            FConexao.StartTransaction();
    }
    void Concluir() {
        if (FConexao.InTransaction())
            FConexao.CommitTransaction();
    }

  private:
    TConexaoServidor& FConexao;
};

}  // namespace

TIntegracaoStaging::TIntegracaoStaging(TConexaoServidor* ConexaoServidor,
                                       TEDoctoFiscal* ObjetoNegocio, TProgressoIntegracao Progresso,
                                       QObject* parent)
    : QObject(parent),
      FConexaoServidor(ConexaoServidor),
      FObjetoNegocio(ObjetoNegocio),
      FProgresso(std::move(Progresso)) {}

TIntegracaoStaging::~TIntegracaoStaging() = default;

bool TIntegracaoStaging::DocumentoValido(const TEDoctoFiscal& Documento) {
    return Documento.flg_status_integracao == QLatin1String("2") && Documento.des_log_msg.isEmpty();
}

void TIntegracaoStaging::Rotulo(const TProgressoIntegracao::TBarra& Barra,
                                const QString& Texto) const {
    if (Barra.Rotulo)
        Barra.Rotulo(Texto);
}

void TIntegracaoStaging::Posicao(const TProgressoIntegracao::TBarra& Barra, int Total,
                                 int Feito) const {
    if (Barra.Posicao)
        Barra.Posicao(Total, Feito);
}

void TIntegracaoStaging::Status(const QString& Texto) const {
    if (FProgresso.Status)
        FProgresso.Status(Texto);
}

void TIntegracaoStaging::ProcessarEventos() const {
    if (FProgresso.ProcessarEventos)
        FProgresso.ProcessarEventos();
}

void TIntegracaoStaging::CompartilharMemoria(TClasseNegocio& Objeto) const {
    if (auto* escrita = dynamic_cast<TClasseNegocioEscrita*>(&Objeto); escrita && FMemoriaEscrita)
        escrita->SetMemoriaEscrita(FMemoriaEscrita);
}

void TIntegracaoStaging::LiberarDoctoEx() {
    FDoctoEX.reset();
}

void TIntegracaoStaging::CopiarChave(const TEDoctoFiscal& Origem, TEDoctoFiscal& Documento) {
    Documento.Setcnpj_licenca(Origem.cnpj_licenca());
    Documento.cod_fcontribuinte = Origem.cod_fcontribuinte;
    Documento.cod_festabelecimento = Origem.cod_festabelecimento;
    Documento.cod_fsistema = Origem.cod_fsistema;
    Documento.cod_fparticipante = Origem.cod_fparticipante;
    Documento.Setflg_docto_fiscal(Origem.flg_docto_fiscal());
    Documento.chv_escrita = Origem.chv_escrita;
    Documento.cod_edocto_fiscal = Origem.cod_edocto_fiscal;
}

QList<TListaFilhos*> TIntegracaoStaging::Listas(TEDoctoFiscal& Documento, bool ComChavesCTe) {
    QList<TListaFilhos*> listas = {
        Documento.ListaEDoctoFiscalItem(),        Documento.ListaEDoctoFiscalItemServico(),
        Documento.ListaEDoctoImportacao(),        Documento.ListaEProcessoReferenciado(),
        Documento.ListaEInformacaoComplementar(), Documento.ListaEAjustesICMS()};
    if (ComChavesCTe)
        listas << Documento.ListaCteNFe();
    return listas;
}

QList<TListaFilhos*> TIntegracaoStaging::ListasDaIntegracao(TEDoctoFiscal& Documento, bool CTe) {
    QList<TListaFilhos*> listas = Listas(Documento, CTe);
    // A goods NF-e is booked from its goods items and the other lists, and its staged copy is
    // removed with the goods items' list and sweeps by its key: neither reads the service items'
    // list, whose rows the sweep of the items removes.
    const QString tipo = Documento.flg_docto_fiscal().trimmed();
    if (!CTe && (tipo == QLatin1String("2") || tipo == QLatin1String("3")))
        listas.removeAll(Documento.ListaEDoctoFiscalItemServico());
    return listas;
}

void TIntegracaoStaging::IntegrarDocumento(bool CTe) {
    TEDoctoFiscal& edocto = *FObjetoNegocio;
    const QString licenca = edocto.cnpj_licenca();
    TNegocioPtr<TDoctoFiscal> docto;
    TClasseNegocio* alvo = nullptr;
    try {
        bool existe = false;
        if (CTe) {
            CopiaEDocto::ParaDoctoEx(edocto, *FDoctoEX, licenca);
            existe = FDoctoEX->NFeIDExiste(FDoctoEX->chv_nfe);
            alvo = FDoctoEX.get();
        } else {
            docto = FDoctoAdiantado ? std::move(FDoctoAdiantado)
                                    : TClasseNegocio::Novo<TDoctoFiscal>(FConexaoServidor);
            // Its children read nothing of it: its insert goes with theirs.
            docto->SetInclusaoComFilhos(true);
            CopiaEDocto::ParaDoctoFiscal(edocto, *docto, licenca);
            docto->SetItensJaRepartidos(FPartesIcms.Aplicar(edocto, *docto));
            existe = !docto->chv_nfe.trimmed().isEmpty() &&
                     docto->NFeIDExiste(docto->chv_nfe, docto->cod_festabelecimento);
            alvo = docto.get();
        }
        CompartilharMemoria(*alvo);
        TSemTransacaoPropria alvoNaTransacao(*alvo);
        TSemTransacaoPropria edoctoNaTransacao(edocto);
        FConexaoServidor->StartTransaction();
        try {
            if (!existe && docto)
                FEstatisticasDocumentos.Registrar(FConexaoServidor, *docto);
            if (!existe)
                alvo->Incluir();
            edocto.ConfirmarComExclusao();
            edocto.Excluir();
            FConexaoServidor->CommitTransaction();
        } catch (...) {
            if (FConexaoServidor->InTransaction())
                FConexaoServidor->RollBackTransaction();
            throw;
        }
    } catch (const EVorstalException& e) {
        TClasseNegocio& registro = alvo != nullptr ? *alvo : static_cast<TClasseNegocio&>(edocto);
        registro.GravarLog(tlErro, e.Message2 + QStringLiteral(" ---- ") + e.Message, true);
        FFalhas[edocto.cod_edocto_fiscal] =
            QStringLiteral("Nº %1: %2")
                .arg(QString::number(edocto.num_docto_fiscal),
                     e.Message2.isEmpty() ? e.Message : e.Message + QLatin1Char(' ') + e.Message2);
    }
}

bool TIntegracaoStaging::IntegrarLinha(TClientDataSet* Linha) {
    FObjetoNegocio->DataSetToAtributo(Linha);
    if (!DocumentoValido(*FObjetoNegocio))
        return false;
    EfetuarIntegracao();
    return true;
}

void TIntegracaoStaging::EfetuarIntegracao() {
    TEDoctoFiscal& edocto = *FObjetoNegocio;
    const bool listasLidas = std::exchange(FListasLidas, false);
    Posicao(FProgresso.Processamento, 100, 0);
    Rotulo(FProgresso.Processamento, QStringLiteral("Integrando...(") +
                                         QString::number(edocto.num_docto_fiscal) +
                                         QLatin1Char(')'));
    Status(QStringLiteral("Integração"));
    if (FProgresso.EmModoLista && !FProgresso.EmModoLista()) {
        if (FProgresso.HabilitarAcoes)
            FProgresso.HabilitarAcoes(false);
        return;
    }
    const TMemoriaDaRodada memoria(FMemoriaEscrita, edocto);
    const TPlanoMantidoNaRodada planoMantido(edocto);
    // The document and the replication to the other staged documents are one run.
    const AlivioMemoria::TRodada rodada;
    TAoSairIntegracao fim([this] {
        if (!FValidando)
            LiberarDoctoEx();
        Posicao(FProgresso.Processamento, -1, 0);
        Rotulo(FProgresso.Processamento, QStringLiteral("()"));
    });

    const bool cte = edocto.flg_docto_fiscal() == QLatin1String("6");
    if (cte && !FDoctoEX) {
        FDoctoEX = TClasseNegocio::Novo<TDoctoEx>(FConexaoServidor);
        FDoctoEX->SetFlgControlaTransacao(true);
    }
    if (!FDoctoFiscal)
        FDoctoFiscal = TClasseNegocio::Novo<TEDoctoFiscal>(FConexaoServidor);
    CompartilharMemoria(*FDoctoFiscal);

    if (!FValidando) {
        edocto.Ler();
        CopiarChave(edocto, *FDoctoFiscal);
        FDoctoFiscal->LerComListas(Listas(*FDoctoFiscal));
        Posicao(FProgresso.Geral, 100, 10);
        Rotulo(FProgresso.Geral, QStringLiteral("Validando Dados"));
    }
    Posicao(FProgresso.Processamento, -1, 10);
    // An NF-e has no CT-e keys: the deletion of its staged copy sweeps that table by its key.
    if (!listasLidas)
        TListaFilhos::LerFilhos(Listas(edocto, cte));
    Posicao(FProgresso.Processamento, -1, 30);

    IntegrarDocumento(cte);

    Posicao(FProgresso.Processamento, -1, 50);
    if (!FValidando && FProgresso.RecarregarLista)
        FProgresso.RecarregarLista();
    AlivioMemoria::Aliviar();

    if (!FValidando) {
        Rotulo(FProgresso.Geral, QStringLiteral("Validando Itens"));
        ReplicaTributacao();
        Posicao(FProgresso.Geral, -1, 15);
        if (!cte) {
            Rotulo(FProgresso.Geral, QStringLiteral("Validando Complementos"));
            ReplicaInfCompl();
            Posicao(FProgresso.Geral, -1, 20);
        }
        Rotulo(FProgresso.Geral, QStringLiteral("Validando..."));
        ValidarNotas();
    }
    Posicao(FProgresso.Processamento, -1, 70);
    Posicao(FProgresso.Processamento, -1, 100);
}

void TIntegracaoStaging::ValidarNotas() {
    const TMemoriaDaRodada memoria(FMemoriaEscrita, *FObjetoNegocio);
    const TPlanoMantidoNaRodada planoMantido(*FObjetoNegocio);
    const AlivioMemoria::TRodada rodada;
    FValidando = true;
    TAoSairIntegracao fim([this] {
        LiberarDoctoEx();
        Status(QStringLiteral("Status()"));
        Posicao(FProgresso.Processamento, -1, 0);
        Posicao(FProgresso.Geral, -1, 0);
        Rotulo(FProgresso.Processamento, QStringLiteral("()"));
        Rotulo(FProgresso.Geral, QStringLiteral("()"));
        FValidando = false;
        FPartesIcms.Limpar();
        if (FProgresso.RecarregarLista)
            FProgresso.RecarregarLista();
        if (FProgresso.HabilitarAcoes)
            FProgresso.HabilitarAcoes(true);
    });
    Status(QStringLiteral("Validando Notas"));
    if (FProgresso.HabilitarAcoes)
        FProgresso.HabilitarAcoes(false);

    auto documento = TClasseNegocio::Novo<TEDoctoFiscalResumido>(FConexaoServidor);
    documento->Setcnpj_licenca(FObjetoNegocio->cnpj_licenca());
    documento->cod_fcontribuinte = FObjetoNegocio->cod_fcontribuinte;
    documento->SetFlgControlaTransacao(true);
    CompartilharMemoria(*documento);
    // The lists are not read to set the statuses: one query summarises them for all documents,
    // and the update checks and totals from the summary what it would from the lists as read.
    // A document the summary missed (staged meanwhile) is read with its lists. The summaries
    // are read first: the rows of their query are gone before the list's rows come, and the
    // run's peak holds one of the two.
    // The staged rows were stored by other runs, and on a new installation nothing analysed
    // them yet: the summaries join every staged document to its lists, planned on their
    // figures.
    FConexaoServidor->ExecutarSQL(
        TEstatisticasCarga::SQLAtualizarMes(TEDoctoFiscalResumido::TabelasResumidas()));
    FConexaoServidor->CommitTransaction();
    const QHash<QString, TResumoListasEDocto> resumos = TEDoctoFiscalResumido::LerResumos(
        *FConexaoServidor, documento->cod_fcontribuinte, documento->cnpj_licenca());
    TClientDataSet lista;
    FConexaoServidor->AbrirSQL(documento->SQLListaValidacao(), lista);
    Posicao(FProgresso.Geral, 100, 40);
    const int total = lista.RecordCount();
    Posicao(FProgresso.Processamento, total, 0);

    // The key of the current list row into the object, before it is read.
    const auto chave = [](TEDoctoFiscal& d, TClientDataSet& ds) {
        d.cod_fcontribuinte = ds.FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString();
        d.cod_festabelecimento = ds.FieldByName(QStringLiteral("cod_festabelecimento"))->AsString();
        d.cod_fsistema = ds.FieldByName(QStringLiteral("cod_fsistema"))->AsString();
        d.cod_fparticipante = ds.FieldByName(QStringLiteral("cod_fparticipante"))->AsString();
        d.Setflg_docto_fiscal(ds.FieldByName(QStringLiteral("flg_docto_fiscal"))->AsString());
        d.chv_escrita = ds.FieldByName(QStringLiteral("chv_escrita"))->AsLargeInt();
        d.cod_edocto_fiscal = ds.FieldByName(QStringLiteral("cod_edocto_fiscal"))->AsLargeInt();
        d.InfComplementar = ds.FieldByName(QStringLiteral("infcomplementar"))->AsString();
    };

    // Every document's status is set before any is integrated (see the summaries above).
    TTransacaoDaValidacao transacao(*FConexaoServidor);
    int n = 0;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        ++n;
        Rotulo(FProgresso.Processamento,
               QStringLiteral("NFe %1 de %2").arg(QString::number(n), QString::number(total)));
        Posicao(FProgresso.Processamento, -1, n);
        chave(*documento, lista);
        const auto resumo = resumos.constFind(TEDoctoFiscalResumido::Chave(lista));
        const bool resumido = resumo != resumos.cend();
        documento->LerComListas(resumido ? QList<TListaFilhos*>() : Listas(*documento, false));
        TAoSairIntegracao semResumo([&documento] { documento->UsarResumoListas(nullptr); });
        if (resumido)
            documento->UsarResumoListas(&*resumo);
        if (resumido ? documento->ExistemLogs(*resumo) : documento->ExistemLogs()) {
            if (documento->des_log_msg.isEmpty())
                documento->des_log_msg = kMsgLogsAgregados;
            documento->flg_status_integracao = QStringLiteral("1");
        } else {
            documento->des_log_msg.clear();
            documento->flg_status_integracao = QStringLiteral("2");
        }
        // The reason a document stays staged is written with it: the pre-validation of the
        // write would clear it.
        documento->MotivoPendencia = documento->des_log_msg;
        TAoSairIntegracao semMotivo([&documento] { documento->MotivoPendencia.clear(); });
        std::optional<TSemTransacaoPropria> naTransacao;
        if (resumido) {
            transacao.Abrir();
            naTransacao.emplace(*documento);
        } else {
            transacao.Concluir();
        }
        documento->Alterar();
        if (documento->flg_status_integracao == QLatin1String("1"))
            documento->GravarLog(tlAlerta,
                                 QStringLiteral("Documento %1 (chave %2) permanece na bandeja: %3")
                                     .arg(QString::number(documento->num_docto_fiscal),
                                          documento->chv_nfe, documento->des_log_msg),
                                 true);
        ProcessarEventos();
    }
    transacao.Concluir();

    FConexaoServidor->AbrirSQL(documento->SQLListaValidacao(), lista);
    if (FProgresso.RecarregarLista)
        FProgresso.RecarregarLista();
    // The valid rows: status "2" and no message, a null message counting as none.
    QList<int> validas;
    for (lista.First(); !lista.Eof(); lista.Next())
        if (lista.FieldByName(QStringLiteral("flg_status_integracao"))->AsString() ==
                QLatin1String("2") &&
            lista.FieldByName(QStringLiteral("des_log_msg"))->AsString().isEmpty())
            validas << lista.RecNo();
    Status(QStringLiteral("Notas Válidas..."));
    Posicao(FProgresso.Geral, -1, 60);
    // The valid documents' items are booked already split: their documents' split after each
    // insert then updates none of them, and so re-checks none of their references.
    // Without them (the query refused) each document's split does the work, as before.
    if (!validas.isEmpty()) {
        try {
            FPartesIcms.Ler(*FConexaoServidor, documento->cod_fcontribuinte,
                            documento->cnpj_licenca());
        } catch (const std::exception& e) {
            FPartesIcms.Limpar();
            documento->GravarLog(tlAlerta,
                                 QStringLiteral("Repartição prévia do ICMS dos itens da bandeja "
                                                "não lida: ") +
                                     MensagemExcecao(e),
                                 true);
        }
    }

    for (int recno : validas) {
        lista.SetRecNo(recno);
        if (lista.RecNo() != recno)
            break;
        // Read with the lists its integration reads; an NF-e's booking draws its number, and
        // asks whether its key is booked, in the same round trip.
        chave(*FObjetoNegocio, lista);
        const bool cte = FObjetoNegocio->flg_docto_fiscal() == QLatin1String("6");
        std::vector<TCargaSQL> antes;
        if (!cte) {
            FDoctoAdiantado = TClasseNegocio::Novo<TDoctoFiscal>(FConexaoServidor);
            FDoctoAdiantado->Setcnpj_licenca(FObjetoNegocio->cnpj_licenca());
            FDoctoAdiantado->chv_nfe = lista.FieldByName(QStringLiteral("chv_nfe"))->AsString();
            FDoctoAdiantado->cod_festabelecimento = FObjetoNegocio->cod_festabelecimento;
            antes.push_back(FDoctoAdiantado->CargaProximoSequencial());
            // What the run's split read of it is checked against its rows as read now.
            if (!FPartesIcms.Vazio())
                antes.push_back(FPartesIcms.CargaVersoes(*FObjetoNegocio));
        }
        TAoSairIntegracao semAdiantado([this] { FDoctoAdiantado.reset(); });
        FObjetoNegocio->LerComListas(ListasDaIntegracao(*FObjetoNegocio, cte), antes);
        if (!DocumentoValido(*FObjetoNegocio))
            break;
        FListasLidas = true;
        // EfetuarIntegracao trims the working set after each document.
        EfetuarIntegracao();
        ProcessarEventos();
    }
    Posicao(FProgresso.Geral, -1, 100);
}
