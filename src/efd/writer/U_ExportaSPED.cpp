#include "U_ExportaSPED.h"

#include <QFileDevice>
#include <QScopeGuard>
#include <exception>

#include "U_BlocoSPED.h"
#include "U_BlocoSPEDPrincipal.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_EstatisticasCarga.h"
#include "U_Field.h"
#include "U_SemJit.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

TExportaSPED::TExportaSPED(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TImportaExportaBase(ConexaoServidor, parent),
      FControleEscrita(TClasseNegocio::Novo<TControleEscrita>(ConexaoServidor)) {}

TExportaSPED::~TExportaSPED() = default;

std::vector<TEstatisticasCarga::TTabelaMes> TExportaSPED::TabelasLidas() {
    // Block C reads the items of each batch of documents: planned without figures for the items,
    // each document of the batch is joined to all of the establishment's items. (The documents
    // are left to the imports' analyses: the order C100 reads them in is the plan's, and a file
    // written again must not change.) The products and inventories block 0 reads are often
    // loaded just before (an inventory of tens of thousands of positions): planned without
    // figures, its lists of units and products join them by nested loops and read one once per
    // row of the other.
    return {{QStringLiteral("tab_fdocto_fiscal_item"),
             {QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
              QStringLiteral("flg_docto_fiscal"), QStringLiteral("cod_fparticipante"),
              QStringLiteral("cod_fsistema"), QStringLiteral("chv_escrita"),
              QStringLiteral("cod_fdocto_fiscal"), QStringLiteral("cnpj_licenca")}},
            {QStringLiteral("tab_fproduto"),
             {QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_fproduto"),
              QStringLiteral("cod_ftipo_ativ_item"), QStringLiteral("und_produto"),
              QStringLiteral("cnpj_licenca")}},
            {QStringLiteral("tab_finventario"),
             {QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
              QStringLiteral("cod_fproduto"), QStringLiteral("cod_ftipo_ativ_item"),
              QStringLiteral("dt_inv"), QStringLiteral("mot_inv"), QStringLiteral("und_inv"),
              QStringLiteral("cnpj_licenca")}}};
}

void TExportaSPED::ProcessarLinha(const QString& Linha, qint64 NumLinha) {
    TImportaExportaBase::ProcessarLinha(Linha, NumLinha);
}

void TExportaSPED::PrepararExportacao() {
    TImportaExportaBase::PrepararExportacao();
    if (CodContabilista.trimmed().size() < 11)
        throw EVorstalError(QStringLiteral("Contabilista deve ser informado."));
    const QString arquivo = TipoProcessamentoSPED == tpsPisCofins
                                ? QStringLiteral("EFD Contribuições")
                                : QStringLiteral("EFD ICMS/IPI");
    // The versions in force on the first day of the period, newest first: the file is written
    // in one of them, the newest where none was asked.
    QStringList vigentes;
    if (DataInicial.isValid()) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(
            TBlocoSPED::SQLRegistroVersaoLayout(DataInicial, DataFinal, FConexaoServidor->TipoBD(),
                                                TipoProcessamentoSPED),
            ds);
        for (ds.First(); !ds.Eof(); ds.Next())
            vigentes << ds.Fields(0)->AsString().trimmed();
    }
    const QString data = DataInicial.toString(QStringLiteral("dd/MM/yyyy"));
    if (Versao.trimmed().isEmpty()) {
        if (vigentes.isEmpty())
            throw EVorstalError(
                QStringLiteral("Nenhuma versão do leiaute da %1 vigente no período iniciado em "
                               "%2 consta da tabela de versões: informe a versão do arquivo.")
                    .arg(arquivo, data));
        Versao = vigentes.first();
    }
    // The oldest layout whose records and fields the writers follow: EFD Contribuições 006 and
    // EFD ICMS/IPI 014. An older one is refused before the file is created.
    const int minima = TipoProcessamentoSPED == tpsPisCofins ? 6 : 14;
    const int numero = TBlocoSPEDEscrita::NumeroVersao(Versao);
    if (numero < minima)
        throw EVorstalError(
            QStringLiteral("A versão \"%1\" do leiaute da %2 não é gerada pelo sistema: a mais "
                           "antiga aceita é a %3.")
                .arg(Versao.trimmed(), arquivo)
                .arg(minima, 3, 10, QLatin1Char('0')));
    // A version asked for a period it does not cover is refused as the official validator
    // refuses the file; the period's code is written as the table keeps it ("017", not "17").
    // Without a row for the period the table says nothing against the version asked.
    if (vigentes.isEmpty())
        return;
    for (const QString& v : vigentes)
        if (TBlocoSPEDEscrita::NumeroVersao(v) == numero) {
            Versao = v;
            return;
        }
    throw EVorstalError(
        QStringLiteral("A versão \"%1\" do leiaute da %2 não vale para o período iniciado em "
                       "%3: a versão vigente é a %4.")
            .arg(Versao.trimmed(), arquivo, data, vigentes.first()));
}

QByteArray TExportaSPED::CodificarLinha(const QString& Texto) {
    return Win1252::CodificarLatin1(Texto);
}

void TExportaSPED::GravarLinhaSPED(const QString& Linha) {
    EscreverLinha(Linha);
    ++FLinhasGravadas;
    if (Cancelar && Cancelar())
        throw EVorstalError(MensagemCancelamento());
}

void TExportaSPED::AnotarDadoAusente(const QString& Dado) {
    if (!FDadosAusentes.contains(Dado))
        FDadosAusentes << Dado;
}

void TExportaSPED::AnotarForaDoArquivo(const QString& Dado) {
    if (!FForaDoArquivo.contains(Dado))
        FForaDoArquivo << Dado;
}

void TExportaSPED::AnotarPendencia(const QString& Dado) {
    if (!FPendencias.contains(Dado))
        FPendencias << Dado;
}

void TExportaSPED::GerarConteudo() {
    // A session lost while the file was written (for instance with a server cursor of the
    // records open, which went with it) is re-established by the connection; the file is then
    // written again from its first line, once, as a read outside a transaction is run again
    // once. A caller's transaction lost with the session, or a second loss, ends the run: the
    // driver leaves no file.
    for (int tentativa = 0;; ++tentativa) {
        try {
            GerarConteudoUmaVez();
            return;
        } catch (const std::exception& e) {
            if (tentativa > 0 || !TConexaoServidor::ConexaoPerdida(e) ||
                FConexaoServidor->InTransaction())
                throw;
            auto* arquivo = qobject_cast<QFileDevice*>(FArquivo);
            if (arquivo == nullptr || !arquivo->seek(0) || !arquivo->resize(0))
                throw;
            GravarLog(tlAlerta,
                      QStringLiteral("[TExportaSPED] A conexão com o servidor caiu durante a "
                                     "geração do arquivo \"%1\"; o arquivo é gerado novamente "
                                     "desde o início. Erro: %2")
                          .arg(FNomeArquivo, MensagemExcecao(e)),
                      true);
        }
    }
}

void TExportaSPED::GerarConteudoUmaVez() {
    FLista9900.clear();
    FLinhasGravadas = 0;
    FDadosAusentes.clear();
    FPendencias.clear();
    FForaDoArquivo.clear();
    // A cancel seen while a statement runs interrupts it; the run then ends as a cancel seen
    // after a line does, with what Cancelar raised or the cancel message.
    bool cancelado = false;
    std::exception_ptr erroCancelar;
    const std::function<bool()> anterior = FConexaoServidor->InterromperInstrucao;
    if (Cancelar)
        FConexaoServidor->InterromperInstrucao = [this, &cancelado, &erroCancelar]() {
            try {
                cancelado = cancelado || Cancelar();
            } catch (...) {
                erroCancelar = std::current_exception();
                cancelado = true;
            }
            return cancelado;
        };
    const auto restaurar =
        qScopeGuard([this, &anterior]() { FConexaoServidor->InterromperInstrucao = anterior; });
    try {
        // Hundreds of record queries, each quick to run: compiling them costs the server more
        // than running them.
        TSemJit semJit(FConexaoServidor);
        // The tables the file reads over the period, analysed where their figures are missing
        // or stale (TabelasLidas). The analysis is committed at once: the file is read outside a
        // transaction, so that a session lost while it is written can be re-established and the
        // file written again.
        const bool emTransacao = FConexaoServidor->InTransaction();
        FConexaoServidor->ExecutarSQL(TEstatisticasCarga::SQLAtualizarMes(TabelasLidas()));
        if (!emTransacao && FConexaoServidor->InTransaction())
            FConexaoServidor->CommitTransaction();
        TBlocoSPEDPrincipal sequenciador(FConexaoServidor);
        sequenciador.TipoProcessamentoSPED = TipoProcessamentoSPED;
        sequenciador.Versao = Versao;
        sequenciador.CodContribuinte = CodContribuinte;
        sequenciador.CodEstabelecimento = CodEstabelecimento;
        sequenciador.CodContabilista = CodContabilista;
        sequenciador.DataInicial = DataInicial;
        sequenciador.DataFinal = DataFinal;
        sequenciador.Saida = this;
        sequenciador.Lista9900 = &FLista9900;
        sequenciador.TipoEscrituracao = TipoEscrituracao;
        sequenciador.TipoSituacaoEspecial = TipoSituacaoEspecial;
        sequenciador.NumReciboAnterior = NumReciboAnterior;
        sequenciador.PontoProcessamento = PontoProcessamento;
        sequenciador.PercProcessamento = PercentualProcessamento;
        sequenciador.GeraECF = GeraECF;
        sequenciador.GeraSomenteECF = GeraSomenteECF;
        sequenciador.GeraInfExtemporanea = GeraInfExtemporanea;
        sequenciador.GerarSPEDSemMovimento = GerarSPEDSemMovimento;
        sequenciador.Perfil = Perfil;
        sequenciador.DtaInventario = DtaInventario;
        sequenciador.MotivoInventario = MotivoInventario;
        if (TipoProcessamentoSPED == tpsPisCofins) {
            // The taxpayer's regime decides the blocks of the file.
            TClientDataSet ds;
            FConexaoServidor->AbrirSQL(
                TBlocoSPED::SQLRegistro0000(CodContribuinte, QString(), Versao,
                                            FConexaoServidor->TipoBD(), tpsPisCofins),
                ds);
            ds.First();
            const auto texto = [&ds](const char* campo) {
                return ds.IsEmpty() ? QString()
                                    : ds.FieldByName(QString::fromLatin1(campo))->AsString();
            };
            const TTipoIncidenciaTributaria incidencia =
                TiposFiscais::StringToTipoIncidenciaTributaria(texto("COD_INC_TRIB"));
            sequenciador.IndIncidenciaTributaria = incidencia;
            sequenciador.IndApropriacaoCreditos =
                incidencia == titCumulativo
                    ? tacDireta
                    : TiposFiscais::StringToTipoApropriacaoCredito(texto("IND_APRO_CRED"));
            sequenciador.IndTipoContribuicaoApurada =
                TiposFiscais::StringToTipoContribuicaoApurada(texto("COD_TIPO_CONT"));
            sequenciador.IndRegimeCumulativo =
                incidencia == titCumulativo
                    ? TiposFiscais::StringToTipoRegimeCumulativo(texto("IND_REG_CUM"))
                    : titRegimeCompetenciaDetalhado;
        }
        sequenciador.Processar();
    } catch (...) {
        // A failed run leaves nothing for another: the sequencer is gone, the list emptied.
        FLista9900.clear();
        if (erroCancelar)
            std::rethrow_exception(erroCancelar);
        if (cancelado)
            throw EVorstalError(MensagemCancelamento());
        throw;
    }
    FLista9900.clear();
}

TControleEscrita& TExportaSPED::Controle() {
    // The guard answers for the driver's tenant, or the logged one.
    QString licenca = cnpj_licenca();
    if (licenca.trimmed().isEmpty() && DM_Dados != nullptr)
        licenca = DM_Dados->DadosLogin.chave_licenca;
    FControleEscrita->Setcnpj_licenca(licenca);
    return *FControleEscrita;
}

void TExportaSPED::CarregaEscrita(const QString& CodContribuinte, const QString& CodEstabelecimento,
                                  const QDate& dtaMovto) {
    flgEscreveContrib = ValidaEscritaContribuicoes(CodContribuinte, dtaMovto);
    flgEscreveFiscal = ValidaEscritaFiscal(CodContribuinte, CodEstabelecimento, dtaMovto);
    flgEscritaAtiva = ValidaEscritaGeral(CodContribuinte, CodEstabelecimento, dtaMovto);
    PeriodoEscrita = Controle().RetornaPeriodoAberto(CodContribuinte, QString(), tefIndiferente);
}

bool TExportaSPED::ValidaEscritaContribuicoes(const QString& CodContribuinte,
                                              const QDate& dtaMovto) {
    return Controle().PermiteEdicaoPeriodo(CodContribuinte, CodContribuinte, dtaMovto,
                                           tefContribuicoes);
}

bool TExportaSPED::ValidaEscritaFiscal(const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& dtaMovto) {
    return Controle().PermiteEdicaoPeriodo(CodContribuinte, CodEstabelecimento, dtaMovto,
                                           tefFiscal);
}

bool TExportaSPED::ValidaEscritaGeral(const QString& CodContribuinte,
                                      const QString& CodEstabelecimento, const QDate& dtaMovto) {
    return ValidaEscritaContribuicoes(CodContribuinte, dtaMovto) &&
           ValidaEscritaFiscal(CodContribuinte, CodEstabelecimento, dtaMovto);
}
