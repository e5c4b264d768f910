/*
 * Drives the accounting-entry export around one builder that lives as long as this object.
 * ContasEmBranco must come first: it passes the filters and makes the builder run its query and
 * keep the rows. GerarConteudo later connects the builder to the open file and has those same rows
 * written. The builder also holds the line count, which stays readable after the run.
 */
#include "U_ExportaIntegracaoContabil.h"

#include <QDir>

#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ExpIntegracaoContabil.h"
#include "U_FiltroLicenca.h"

// The builder gets no QObject parent, so the unique_ptr is its only owner.
TExportaIntegracaoContabil::TExportaIntegracaoContabil(TConexaoServidor* ConexaoServidor,
                                                       QObject* parent)
    : TImportaExportaBase(ConexaoServidor, parent),
      FExpIntegracaoContabil(std::make_unique<TExpIntegracaoContabil>(ConexaoServidor)) {}

// Defined here because the header only forward-declares the builder, and unique_ptr needs the
// complete type to delete it.
TExportaIntegracaoContabil::~TExportaIntegracaoContabil() = default;

qint64 TExportaIntegracaoContabil::NumLinhasProcessadas() const {
    return FExpIntegracaoContabil->FNumLinhasProcessadas;
}

void TExportaIntegracaoContabil::PassarParametros() {
    TExpIntegracaoContabil& e = *FExpIntegracaoContabil;
    e.FContribuinte = Contribuinte;
    e.FEstabelecimento = Estabelecimento;
    e.FExercicio = Exercicio;
    e.FData_Inicial = Data_Inicial;
    e.FData_Final = Data_Final;
    e.FExportarPDV = ExportarPDV;
    e.FGerarAnalitico = GerarAnalitico;
}

bool TExportaIntegracaoContabil::ContasEmBranco() {
    PassarParametros();
    FExpIntegracaoContabil->CriarStringBuilder();
    return FExpIntegracaoContabil->ContasInvalidas();
}

void TExportaIntegracaoContabil::GerarConteudo() {
    TImportaExportaBase::GerarConteudo();
    TExpIntegracaoContabil& e = *FExpIntegracaoContabil;
    PassarParametros();
    // The separator and the progress targets are handed over only here, not in PassarParametros,
    // so ContasEmBranco runs without them.
    e.FSeparadores = Separador;
    e.PontoProcessamento = PontoProcessamento;
    e.PercProcessamento = PercentualProcessamento;
    e.Arquivo = [this](const QString& Linha) { EscreverLinha(Linha); };
    e.Processar();
    // The callback captures this object and serves only while the file is being written, so it is
    // dropped once the entries are out.
    e.Arquivo = nullptr;
    e.DestruirStringBuilder();
}

void TExportaIntegracaoContabil::PrepararExportacao() {
    TImportaExportaBase::PrepararExportacao();
    // Either "/" or the platform's own separator counts as final: "/tmp/saida" becomes
    // "/tmp/saida/", while "/tmp/saida/" stays as it is. An empty folder is left empty, since
    // adding "/" would point at the root.
    if (!FCaminhoArquivo.isEmpty() && !FCaminhoArquivo.endsWith(u'/') &&
        !FCaminhoArquivo.endsWith(QDir::separator()))
        FCaminhoArquivo += u'/';
}

QString TExportaIntegracaoContabil::SQLEstabelecimentos(const QString& Contribuinte) {
    const QString licenca = DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
    return QStringLiteral(
               "select e.cod_festabelecimento as CHAVE_COMBO, concat('Estabelecimento(CNPJ): ', "
               "e.cod_festabelecimento, ' - (IE): ', e.num_ie_estabelecimento, ' - ', "
               "e.nom_estabelecimento) as DESC_COMBO from tab_festabelecimento e "
               "where e.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(Contribuinte) + FiltroLicenca(licenca, QStringLiteral("e")) +
           QStringLiteral(" order by e.cod_festabelecimento");
}

QString TExportaIntegracaoContabil::NomeArquivoPadrao(const QString& Exercicio,
                                                      const QString& Contribuinte) {
    return QStringLiteral("IntegracaoContabil_") + Exercicio + QLatin1Char('_') + Contribuinte +
           QStringLiteral(".txt");
}
