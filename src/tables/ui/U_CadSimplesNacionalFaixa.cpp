/*
 * Edits one revenue band, whose eight tax shares and total are typed or computed according to the
 * type held by the owning annex object. Showing the window applies the rules: AplicarTipoAnexo
 * enables the fields and picks the focus. After that, leaving a share runs E_AliquotaExit, which
 * either opens the total for typing or writes the sum into it. On include, AcertarChaveObjetoFilho
 * copies the annex key into the band's row.
 */
#include "U_CadSimplesNacionalFaixa.h"

#include <QFormLayout>
#include <QGroupBox>

#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_SimplesNacional.h"
#include "U_SimplesNacionalFaixa.h"

namespace {

TDBEditVorstal* NovoEdit(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                         const QString& Campo) {
    auto* e = new TDBEditVorstal(Pai);
    e->setObjectName(Nome);
    e->SetDataSource(Fonte);
    e->SetDataField(Campo);
    return e;
}

}  // namespace

TF_CadSimplesNacionalFaixa::TF_CadSimplesNacionalFaixa(QWidget* owner,
                                                       TConexaoServidor* ConexaoServidor,
                                                       TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadSimplesNacionalFaixa"));
    auto* l = new QFormLayout(P_Dados());
    E_Codigo = NovoEdit(P_Dados(), DS_Dados(), QStringLiteral("E_Codigo"),
                        QStringLiteral("COD_SIMPLES_NACIONAL"));
    l->addRow(QStringLiteral("&Código"), E_Codigo);
    E_Vigencia = NovoEdit(P_Dados(), DS_Dados(), QStringLiteral("E_Vigencia"),
                          QStringLiteral("DTA_VIGENCIA"));
    l->addRow(QStringLiteral("&Vigência"), E_Vigencia);
    E_ValorInicial = NovoEdit(P_Dados(), DS_Dados(), QStringLiteral("E_ValorInicial"),
                              QStringLiteral("VLR_INI_FAIXA"));
    l->addRow(QStringLiteral("&Valor Inicial"), E_ValorInicial);
    E_ValorFinal = NovoEdit(P_Dados(), DS_Dados(), QStringLiteral("E_ValorFinal"),
                            QStringLiteral("VLR_FIM_FAIXA"));
    l->addRow(QStringLiteral("&Valor Final"), E_ValorFinal);

    G_Aliquotas = new QGroupBox(QStringLiteral("Aliquotas"), P_Dados());
    G_Aliquotas->setObjectName(QStringLiteral("G_Aliquotas"));
    auto* g = new QFormLayout(G_Aliquotas);
    // Each entry holds the address of a member, so the loop can create the editor and store it
    // there; the order here is the order on screen. A share added here must also go into
    // Aliquotas(), or it would be neither enabled by type nor summed.
    const struct {
        TDBEditVorstal** Edit;
        const char* Nome;
        const char* Campo;
        const char* Rotulo;
    } aliquotas[] = {
        {&E_IRPJ, "E_IRPJ", "ALQ_IRPJ", "IRPJ"},
        {&E_CSLL, "E_CSLL", "ALQ_CSLL", "CSLL"},
        {&E_COFINS, "E_COFINS", "ALQ_COFINS", "COFINS"},
        {&E_PISPASEP, "E_PISPASEP", "ALQ_PISPASEP", "PIS/PASEP"},
        {&E_CPP, "E_CPP", "ALQ_CPP", "CPP"},
        {&E_ICMS, "E_ICMS", "ALQ_ICMS", "ICMS"},
        {&E_ISS, "E_ISS", "ALQ_ISS", "ISS"},
        {&E_IPI, "E_IPI", "ALQ_IPI", "IPI"},
    };
    for (const auto& a : aliquotas) {
        *a.Edit = NovoEdit(G_Aliquotas, DS_Dados(), QString::fromLatin1(a.Nome),
                           QString::fromLatin1(a.Campo));
        g->addRow(QString::fromLatin1(a.Rotulo), *a.Edit);
        // QLineEdit emits this on Enter as well as on losing the focus. E_Aliquota is not
        // connected, so typing a total does not start the sum.
        connect(*a.Edit, &QLineEdit::editingFinished, this, [this] { E_AliquotaExit(); });
    }
    E_Aliquota = NovoEdit(G_Aliquotas, DS_Dados(), QStringLiteral("E_Aliquota"),
                          QStringLiteral("ALQ_TOTAL"));
    g->addRow(QStringLiteral("&Aliquota"), E_Aliquota);
    l->addRow(G_Aliquotas);
}

TF_CadSimplesNacionalFaixa::~TF_CadSimplesNacionalFaixa() = default;

void TF_CadSimplesNacionalFaixa::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TSimplesNacionalFaixa::staticMetaObject;
    FTituloFormulario = QStringLiteral("Aliquotas do Simples Nacional");
    FHelpContext = QStringLiteral("SimplesNacionalFaixa");
}

// The total is left out because E_AliquotaExit adds up this list to obtain it.
QList<TDBEditVorstal*> TF_CadSimplesNacionalFaixa::Aliquotas() const {
    return {E_IRPJ, E_ICMS, E_ISS, E_IPI, E_PISPASEP, E_COFINS, E_CPP, E_CSLL};
}

// Without an annex as parent the type is empty, which falls under the rule for other types: all
// eight shares enabled and summed.
QString TF_CadSimplesNacionalFaixa::TipoAnexo() const {
    const auto* anexo = qobject_cast<const TSimplesNacional*>(FObjetoNegocioPai);
    return anexo != nullptr ? anexo->cod_tipo_anexo_sn.trimmed() : QString();
}

void TF_CadSimplesNacionalFaixa::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                         TClientDataSet* DataSet) {
    const auto* anexo = qobject_cast<const TSimplesNacional*>(ObjetoPai);
    // The key is written on include only; a band being altered keeps the one it has.
    if (anexo == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    // Field values can be set only in insert or edit state, so a dataset in any other state is put
    // into edit first.
    if (DataSet->State() != dsInsert && DataSet->State() != dsEdit)
        DataSet->Edit();
    DataSet->FieldByName(QStringLiteral("COD_SIMPLES_NACIONAL"))
        ->SetAsInteger(anexo->cod_simples_nacional);
    DataSet->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsTDateTime(anexo->dta_vigencia);
}

// Applied on show, after the base handler, because AplicarTipoAnexo reads whether the two limit
// fields are enabled, a state this class does not set itself.
void TF_CadSimplesNacionalFaixa::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    AplicarTipoAnexo();
}

void TF_CadSimplesNacionalFaixa::AplicarTipoAnexo() {
    E_Codigo->setEnabled(false);
    E_Vigencia->setEnabled(false);
    const QString tipo = TipoAnexo();
    // Decides the focus. With both limits enabled it stays on E_ValorInicial for every type.
    // Otherwise it goes to E_IRPJ, and then on to E_Aliquota for type "5" or E_ISS for type "6",
    // where E_IRPJ is disabled.
    const bool receitas = E_ValorInicial->isEnabled() && E_ValorFinal->isEnabled();
    if (receitas)
        E_ValorInicial->setFocus();
    else
        E_IRPJ->setFocus();
    E_Aliquota->setEnabled(false);
    if (tipo == QLatin1String("5")) {
        for (TDBEditVorstal* e : Aliquotas())
            e->setEnabled(false);
        E_Aliquota->setEnabled(true);
        if (!receitas)
            E_Aliquota->setFocus();
    } else if (tipo == QLatin1String("6")) {
        for (TDBEditVorstal* e : Aliquotas())
            e->setEnabled(e == E_ISS);
        if (!receitas)
            E_ISS->setFocus();
    } else {
        for (TDBEditVorstal* e : Aliquotas())
            e->setEnabled(true);
    }
}

void TF_CadSimplesNacionalFaixa::E_AliquotaExit() {
    const QString tipo = TipoAnexo();
    if (tipo == QLatin1String("5") || tipo == QLatin1String("6")) {
        E_Aliquota->setEnabled(true);
        return;
    }
    TClientDataSet* ds = DS_Dados()->DataSet();
    // Leaving a field while the row is not being edited must not write to it.
    if (ds == nullptr || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    // Adds the dataset's values, not the texts on screen: with 0.50 in ALQ_IRPJ, 0.25 in ALQ_CSLL,
    // 3.00 in ALQ_CPP and zero in the others, ALQ_TOTAL becomes 3.75.
    Currency soma;
    for (TDBEditVorstal* e : Aliquotas())
        soma = soma + ds->FieldByName(e->DataField())->AsCurrency();
    ds->FieldByName(QStringLiteral("ALQ_TOTAL"))->SetAsCurrency(soma);
    E_Aliquota->setEnabled(false);
}
