#include "U_ExportaGIA.h"

#include <QDir>

#include "U_BlocoGIAUnico.h"
#include "U_DM_Dados.h"
#include "U_Win1252.h"

namespace {

// Raised inside the export when the writer produced no GIA, so that the driver discards the
// file instead of keeping an empty or header-only one.
struct SemGIA {};

}  // namespace

TExportaGIA::TExportaGIA(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TImportaExportaBase(ConexaoServidor, parent),
      FControleEscrita(TClasseNegocio::Novo<TControleEscrita>(ConexaoServidor)) {}

TExportaGIA::~TExportaGIA() = default;

QString TExportaGIA::CaminhoCompleto() const {
    return FCaminhoArquivo.isEmpty() ? FNomeArquivo : QDir(FCaminhoArquivo).filePath(FNomeArquivo);
}

void TExportaGIA::ExportarArquivo() {
    Gerou = false;
    MsgErro.clear();
    AjustesFora.clear();
    try {
        TImportaExportaBase::ExportarArquivo();
    } catch (const SemGIA&) {
        Gerou = false;
    }
}

void TExportaGIA::PrepararExportacao() {
    TImportaExportaBase::PrepararExportacao();
    // The driver joins folder and name as they are.
    if (!FCaminhoArquivo.isEmpty() && !FCaminhoArquivo.endsWith(u'/') &&
        !FCaminhoArquivo.endsWith(QDir::separator()))
        FCaminhoArquivo += u'/';
}

void TExportaGIA::ProcessarLinha(const QString& Linha, qint64 NumLinha) {
    TImportaExportaBase::ProcessarLinha(Linha, NumLinha);
}

void TExportaGIA::GerarConteudo() {
    TBlocoGIAPrincipal principal(FConexaoServidor);
    principal.CodContribuinte = CodContribuinte;
    principal.CodEstabelecimento = CodEstabelecimento;
    principal.DataInicial = DataInicial;
    principal.DataFinal = DataFinal;
    principal.RegTrib = RegTrib;
    principal.Ref = Ref;
    principal.RefInicial = RefInicial;
    principal.TipoGIA = TipoGIA;
    principal.VersaoPref = Versao;
    principal.Transmitida = Transmitida;
    principal.PontoProcessamento = PontoProcessamento;
    principal.PercProcessamento = PercProcessamento;
    principal.Arquivo = [this](const QString& Linha) { EscreverLinha(Linha); };
    principal.Processar();
    MsgErro = principal.MsgErro;
    AjustesFora = principal.AjustesFora;
    Gerou = principal.Gerou && principal.MsgErro.isEmpty();
    if (!Gerou)
        throw SemGIA{};
}

QByteArray TExportaGIA::CodificarLinha(const QString& Texto) {
    return Win1252::CodificarLatin1(Texto);
}

TControleEscrita& TExportaGIA::Controle() {
    // The guard answers for the driver's tenant, or the logged one.
    QString licenca = cnpj_licenca();
    if (licenca.trimmed().isEmpty() && DM_Dados != nullptr)
        licenca = DM_Dados->DadosLogin.chave_licenca;
    FControleEscrita->Setcnpj_licenca(licenca);
    return *FControleEscrita;
}

void TExportaGIA::CarregaEscrita(const QString& CodContribuinte, const QString& CodEstabelecimento,
                                 const QDate& dtaMovto) {
    flgEscreveContrib = ValidaEscritaContribuicoes(CodContribuinte, dtaMovto);
    flgEscreveFiscal = ValidaEscritaFiscal(CodContribuinte, CodEstabelecimento, dtaMovto);
    flgEscritaAtiva = ValidaEscritaGeral(CodContribuinte, CodEstabelecimento, dtaMovto);
    PeriodoEscrita = Controle().RetornaPeriodoAberto(CodContribuinte, QString(), tefIndiferente);
}

bool TExportaGIA::ValidaEscritaContribuicoes(const QString& CodContribuinte,
                                             const QDate& dtaMovto) {
    return Controle().PermiteEdicaoPeriodo(CodContribuinte, CodContribuinte, dtaMovto,
                                           tefContribuicoes);
}

bool TExportaGIA::ValidaEscritaFiscal(const QString& CodContribuinte,
                                      const QString& CodEstabelecimento, const QDate& dtaMovto) {
    return Controle().PermiteEdicaoPeriodo(CodContribuinte, CodEstabelecimento, dtaMovto,
                                           tefFiscal);
}

bool TExportaGIA::ValidaEscritaGeral(const QString& CodContribuinte,
                                     const QString& CodEstabelecimento, const QDate& dtaMovto) {
    return ValidaEscritaContribuicoes(CodContribuinte, dtaMovto) &&
           ValidaEscritaFiscal(CodContribuinte, CodEstabelecimento, dtaMovto);
}
