/*
 * Fills a report template with the values of one ICMS payment and shows it in the preview.
 * ImprimirGare checks the revenue code of the window's current row, copies the row's dates and
 * amounts into a report holder and has the taxpayer's header loaded. Mostrar then finds the
 * template and Preparar lays it out, asking RPT_RelatorioGetValue for each variable the template
 * names. The holder's fields and dataset pointers must therefore be set before Mostrar is called.
 */
#include "U_RelViewAjustesFiscaisDiferencial.h"

#include <QFileInfo>
#include <memory>

#include "U_AjustesFiscaisDiferencial.h"
#include "U_Aplicacao.h"
#include "U_CadIcmsRecolhimento.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ExportacaoRelatorio.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_Relatorio.h"
#include "U_RelatorioPreview.h"
#include "U_SessaoAjustes.h"

TF_RelViewAjustesFiscaisDiferencial::TF_RelViewAjustesFiscaisDiferencial(QObject* parent)
    : TClasseBasica(parent) {}

TF_RelViewAjustesFiscaisDiferencial::~TF_RelViewAjustesFiscaisDiferencial() = default;

// Joined without adding a separator, so the folder text has to end with one.
QString TF_RelViewAjustesFiscaisDiferencial::CaminhoModelo(const QString& NomeModelo) {
    return Aplicacao::Pasta() + QStringLiteral("Relatorios/Ledravon/") + NomeModelo;
}

// Names match in any letter case, and an unknown one leaves Value untouched. TOTALGARE is computed
// on request: 1000 of tax, 50 of interest, 20 of fine, 0 of fees and 5 of surcharge give 1075.
void TF_RelViewAjustesFiscaisDiferencial::RPT_RelatorioGetValue(const QString& VarName,
                                                                QVariant& Value) const {
    const QString n = VarName.toUpper();
    if (n == QLatin1String("COMPETENCIA") || n == QLatin1String("DATAREL"))
        Value = DataRel.date();
    else if (n == QLatin1String("DATAVENC"))
        Value = DataVenc.date();
    else if (n == QLatin1String("VALORGARE"))
        Value = ValorGare;
    else if (n == QLatin1String("MULTA"))
        Value = Multa;
    else if (n == QLatin1String("JUROS"))
        Value = Juros;
    else if (n == QLatin1String("HONOR_ADV"))
        Value = Honor_Adv;
    else if (n == QLatin1String("ACRESCIMO"))
        Value = Acrescimo;
    else if (n == QLatin1String("TOTALGARE"))
        Value = ValorGare + Juros + Multa + Honor_Adv + Acrescimo;
}

TRelatorioPreparado TF_RelViewAjustesFiscaisDiferencial::Preparar(const QString& NomeModelo) const {
    TRelatorio relatorio;
    relatorio.LoadFromFile(CaminhoModelo(NomeModelo));
    // A null dataset is simply not bound, so a template that uses only one of the two can be
    // prepared with the other unset.
    if (RDS_AjustesDiferencial != nullptr)
        relatorio.VincularDataSet(QStringLiteral("RDS_AjustesDiferencial"), RDS_AjustesDiferencial);
    if (RDS_InfGare != nullptr)
        relatorio.VincularDataSet(QStringLiteral("RDS_InfGare"), RDS_InfGare);
    // The callback keeps a pointer to this holder; the report it belongs to is local and ends with
    // this method.
    relatorio.OnGetValue = [this](const QString& Nome, QVariant& Valor) {
        RPT_RelatorioGetValue(Nome, Valor);
    };
    return relatorio.Preparar();
}

bool TF_RelViewAjustesFiscaisDiferencial::Mostrar(const QString& NomeModelo) {
    const QString caminho = CaminhoModelo(NomeModelo);
    // Tested before Preparar, whose loading raises on a template it cannot read; a missing one
    // becomes a log line and a false answer instead.
    if (!QFileInfo::exists(caminho)) {
        GravarLog(tlAlerta,
                  QStringLiteral("[TF_RelViewAjustesFiscaisDiferencial] Modelo de relatório não "
                                 "encontrado: %1")
                      .arg(caminho),
                  true);
        return false;
    }
    TF_RelatorioPreview::Apresentar(Preparar(NomeModelo),
                                    TDadosPreview{QStringLiteral("GARE - ICMS"), {fexPDF, fexRTF}});
    return true;
}

namespace ImpressaoGare {

// Only the space character is dropped, so "063 - 2" matches while a code with a tab inside does
// not.
bool ImprimeGare(const QString& CodReceita) {
    QString codigo = CodReceita;
    codigo.remove(QLatin1Char(' '));
    return codigo == QLatin1String("063-2");
}

bool ImprimirGare(TF_CadIcmsRecolhimento* Janela) {
    TClientDataSet* ds = Janela != nullptr ? Janela->CDS_Dados() : nullptr;
    if (ds == nullptr || !ds->Active() || ds->IsEmpty())
        return false;
    // A missing or null field counts as 0.0, so the total can still be summed.
    const auto valor = [ds](const char* campo) {
        const TField* f = ds->FindField(QString::fromLatin1(campo));
        return f != nullptr && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    // A missing or null date gives an invalid QDateTime.
    const auto data = [ds](const char* campo) {
        const TField* f = ds->FindField(QString::fromLatin1(campo));
        return f != nullptr && !f->IsNull() ? f->AsDateTime() : QDateTime();
    };
    const TField* receita = ds->FindField(QStringLiteral("COD_RECEITA"));
    if (receita == nullptr || !ImprimeGare(receita->AsString()))
        return false;
    TF_RelViewAjustesFiscaisDiferencial rel;
    auto dados = std::make_unique<TAjustesFiscaisDiferencial>(Janela->ConexaoServidor());
    auto* cabecalho = new TClientDataSet();
    // The window receives the header dataset before it is filled, and nothing here deletes it. The
    // report holder only borrows the pointer, so the dataset must stay alive until Mostrar
    // returns.
    Janela->Setcds_InfGare(cabecalho);
    // The establishment the lookup shows, else the row's.
    QString estabelecimento = Janela->LC_Estabelecimento->Value().trimmed();
    // An empty text or "0" in the lookup means that no establishment is chosen there.
    if (estabelecimento.isEmpty() || estabelecimento == QLatin1String("0"))
        if (const TField* f = ds->FindField(QStringLiteral("COD_FESTABELECIMENTO")))
            estabelecimento = f->AsString().trimmed();
    dados->CarregarDadosContribuinte(cabecalho, SessaoAjustes::ContribuinteLogado(),
                                     estabelecimento);
    rel.RDS_InfGare = cabecalho;
    rel.DataRel = data("DTA_COMPETENCIA");
    rel.DataVenc = data("DTA_VENCTO");
    rel.Juros = valor("VLR_JUROS_RECOLHIMENTO");
    rel.Multa = valor("VLR_MULTA_RECOLHIMENTO");
    rel.Honor_Adv = valor("VLR_HONORADV_RECOLHIMENTO");
    rel.ValorGare = valor("VLR_ICMS_RECOLHIMENTO");
    rel.Acrescimo = valor("VLR_ACRESCIMO_RECOLHIMENTO");
    return rel.Mostrar(QStringLiteral("Rel_AjustesDiferencialGARE.fr3"));
}

}  // namespace ImpressaoGare
