/*
 * Prints the ICMS and IPI ledger books of a month. Each function turns the month and year texts
 * into dates, creates a report holder, fills its parameters, binds its datasets and hands the
 * prepared report to the presenter. Parameters and datasets have to be in place before Preparar,
 * which lays the book out. The holder is a child of the calling object, so it outlives the call.
 */
#include "U_ImpressaoLivros.h"

#include <QDate>

#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_FuncoesBasicas.h"
#include "U_RelViewApuracaoImpostos.h"
#include "U_RelViewLivroApuracaoIPI.h"
#include "U_ResumoImpostos.h"
#include "U_VorstalException.h"

namespace {

// The first day of the month, "01/<mes>/<ano>" read day first.
QDate PrimeiroDia(const QString& Mes, const QString& Ano) {
    // The day is fixed, so only the month or year can make the date invalid: "03" and "2024" give
    // 01/03/2024, while "13" raises.
    const QString texto = QStringLiteral("01/") + Mes.trimmed() + QLatin1Char('/') + Ano.trimmed();
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw EVorstalError(QStringLiteral("'%1' não é uma data válida.").arg(texto));
    return d;
}

}  // namespace

void ImprimirLivroApuracaoICMS(QObject* Chamador, const QString& Mes, const QString& Ano,
                               const TClientDataSet* CDS_ICMS,
                               const TApresentadorLivro& Apresentador) {
    const QDate ini = PrimeiroDia(Mes, Ano);
    auto* view = new TF_RelViewApuracaoImpostos(Chamador);
    view->FParamRel.DTA_INICIAL = DataHoraParede(ini);
    // For "02" and "2024" the range runs from 1 to 29 February.
    view->FParamRel.DTA_FINAL = DataHoraParede(FuncoesBasicas::PegarUltimoDiaMes(ini));
    view->VincularICMS(CDS_ICMS);
    // An unset presenter is tested for because calling an empty std::function throws.
    if (const auto relatorio = view->Preparar(); relatorio && Apresentador)
        Apresentador(*relatorio, QStringLiteral("Livro de Apuração de ICMS"));
}

void ImprimirLivroApuracaoIPI(QObject* Chamador, const QString& Mes, const QString& Ano,
                              const QString& CodEstabelecimento, const TClientDataSet* CDS_IPI,
                              TConexaoServidor* Conexao, const TApresentadorLivro& Apresentador) {
    const QDate ini = PrimeiroDia(Mes, Ano);
    const QDate fim = FuncoesBasicas::PegarUltimoDiaMes(ini);
    QString contribuinte;
    QString nome;
    // Without the data module both texts stay empty, and the entries and exits are requested for
    // an empty taxpayer code.
    if (DM_Dados != nullptr) {
        contribuinte = DM_Dados->DadosLogin.cod_contribuinte;
        nome = DM_Dados->DadosLogin.nom_contribuinte;
    }
    auto* view = new TF_RelViewLivroApuracaoIPI(Chamador);
    // The entries and exits belong to the holder: they live as long as its report.
    auto* entradas = new TClientDataSet(view);
    auto* saidas = new TClientDataSet(view);
    {
        // The summary object is needed only for loading and ends with this block; the datasets
        // belong to the holder and stay filled for the report.
        TResumoImpostos resumo(Conexao);
        resumo.CarregarLivroApuraIPI(entradas, contribuinte, CodEstabelecimento, ini, fim, 0, true);
        resumo.CarregarLivroApuraIPI(saidas, contribuinte, CodEstabelecimento, ini, fim, 1, true);
    }
    // Uses the trimmed texts rather than the parsed date: "03" and "2024" give "03/2024".
    view->FParamRelIPI.COMPETENCIA = Mes.trimmed() + QLatin1Char('/') + Ano.trimmed();
    view->FParamRelIPI.CONTRIBUINTE = nome;
    view->FParamRelIPI.CNPJ = CodEstabelecimento;
    view->VincularDataSets(entradas, saidas, CDS_IPI);
    if (const auto relatorio = view->Preparar(); relatorio && Apresentador)
        Apresentador(*relatorio, QStringLiteral("Livro de Apuração do IPI"));
}
