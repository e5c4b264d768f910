/*
 * Builds the bound editors for one rate line and ties its base and tax values together. Both exit
 * handlers take the same path: read the fields of FDataSetFilho, round them by the kind set on the
 * parent map, derive one amount from the other and write both back. They do nothing unless that
 * dataset is in insert or edit state. The first show fills the tax list, and a show in inclusion
 * mode also seeds the line's type fields.
 */
#include "U_CadMapaResumoALQ.h"

#include <QFormLayout>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_MR_CAB.h"
#include "U_MR_DET.h"
#include "U_TiposFiscais.h"

namespace {

// A missing column and a null value both read as 0.0, so the handlers treat them like an amount
// that is not positive.
double ValorAliquota(const TClientDataSet* ds, const char* Campo) {
    const TField* f = ds->FindField(QString::fromLatin1(Campo));
    return f != nullptr && !f->IsNull() ? f->AsFloat() : 0.0;
}

}  // namespace

TF_CadMapaResumoALQ::TF_CadMapaResumoALQ(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadMapaResumoALQ"));
    setWindowTitle(QStringLiteral("Totalizador por Alíquotas"));
    auto* l = new QFormLayout(P_Dados());
    CB_Imposto = new TDBComboValores(P_Dados());
    CB_Imposto->setObjectName(QStringLiteral("CB_Imposto"));
    CB_Imposto->SetDataSource(DS_Dados());
    CB_Imposto->SetDataField(QStringLiteral("FLG_TP_IMPOSTO"));
    l->addRow(QStringLiteral("Imposto"), CB_Imposto);
    E_Aliquota = NovoEditAliquota(QStringLiteral("E_Aliquota"), QStringLiteral("ALQ_TRIBUTACAO"));
    l->addRow(QStringLiteral("Alíquota"), E_Aliquota);
    E_BaseCalc = NovoEditAliquota(QStringLiteral("E_BaseCalc"), QStringLiteral("VLR_BASE_CALC"));
    l->addRow(QStringLiteral("Base de Cálculo"), E_BaseCalc);
    E_VlrTributacao =
        NovoEditAliquota(QStringLiteral("E_VlrTributacao"), QStringLiteral("VLR_TRIBUTACAO"));
    l->addRow(QStringLiteral("Valor Imposto"), E_VlrTributacao);
    // Both handlers run inside FuncoesVisuais::Protegido and read the dataset, not the editor's
    // text.
    connect(E_BaseCalc, &QLineEdit::editingFinished, this,
            [this] { FuncoesVisuais::Protegido([this] { E_BaseCalcExit(); }); });
    connect(E_VlrTributacao, &QLineEdit::editingFinished, this,
            [this] { FuncoesVisuais::Protegido([this] { E_VlrTributacaoExit(); }); });
}

TF_CadMapaResumoALQ::~TF_CadMapaResumoALQ() = default;

TDBEditVorstal* TF_CadMapaResumoALQ::NovoEditAliquota(const QString& Nome, const QString& Campo) {
    auto* e = new TDBEditVorstal(P_Dados());
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    return e;
}

void TF_CadMapaResumoALQ::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TMRDET::staticMetaObject;
    FTituloFormulario = QStringLiteral("Totalizador por Alíquotas");
    FHelpContext = QStringLiteral("MapaResumoALQ");
    FNomeCampoAutoInc.clear();
}

void TF_CadMapaResumoALQ::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                  TClientDataSet* DataSet) {
    (void)ObjetoPai;
    (void)DataSet;
}

// The kind comes from the parent only when it is a TMRCAB. qobject_cast gives null for another
// class or for no parent, and the kind is then 0.
int TF_CadMapaResumoALQ::TipoArredondamento() const {
    const auto* mapa = qobject_cast<const TMRCAB*>(FObjetoNegocioPai);
    return mapa != nullptr ? int(mapa->flg_tp_arredondamento) : 0;
}

bool TF_CadMapaResumoALQ::Editando() const {
    return FDataSetFilho != nullptr &&
           (FDataSetFilho->State() == dsInsert || FDataSetFilho->State() == dsEdit);
}

// With base 200.00 and rate 18.00 the tax becomes 200 x 18 / 100 = 36.00. The rate is rounded for
// the calculation only; its field is not written.
void TF_CadMapaResumoALQ::E_BaseCalcExit() {
    if (!Editando())
        return;
    const int tipo = TipoArredondamento();
    const Currency base =
        FuncoesBasicas::arredondar_por_ecf(ValorAliquota(FDataSetFilho, "VLR_BASE_CALC"), tipo, 2);
    const Currency aliquota =
        FuncoesBasicas::arredondar_por_ecf(ValorAliquota(FDataSetFilho, "ALQ_TRIBUTACAO"), tipo, 2);
    // Stays zero when the rate or the base is not positive, and that zero is still written below,
    // replacing the tax the line held.
    Currency tributo;
    if (aliquota > Currency() && base > Currency())
        tributo =
            FuncoesBasicas::arredondar_por_ecf((base * aliquota / qint64(100)).ToDouble(), tipo, 2);
    FDataSetFilho->FieldByName(QStringLiteral("VLR_BASE_CALC"))->SetAsFloat(base.ToDouble());
    FDataSetFilho->FieldByName(QStringLiteral("VLR_TRIBUTACAO"))->SetAsFloat(tributo.ToDouble());
}

// The inverse of E_BaseCalcExit: tax 36.00 at rate 18.00 gives 36 x 100 / 18 = 200.00 as base.
// Without a positive rate and tax the base keeps its own value, merely rounded.
void TF_CadMapaResumoALQ::E_VlrTributacaoExit() {
    if (!Editando())
        return;
    const int tipo = TipoArredondamento();
    Currency base =
        FuncoesBasicas::arredondar_por_ecf(ValorAliquota(FDataSetFilho, "VLR_BASE_CALC"), tipo, 2);
    const Currency aliquota =
        FuncoesBasicas::arredondar_por_ecf(ValorAliquota(FDataSetFilho, "ALQ_TRIBUTACAO"), tipo, 2);
    const Currency tributo =
        FuncoesBasicas::arredondar_por_ecf(ValorAliquota(FDataSetFilho, "VLR_TRIBUTACAO"), tipo, 2);
    // The test on the rate also keeps the division below from dividing by zero.
    if (aliquota > Currency() && tributo > Currency())
        base = FuncoesBasicas::arredondar_por_ecf((tributo * qint64(100) / aliquota).ToDouble(),
                                                  tipo, 2);
    FDataSetFilho->FieldByName(QStringLiteral("VLR_BASE_CALC"))->SetAsFloat(base.ToDouble());
    FDataSetFilho->FieldByName(QStringLiteral("VLR_TRIBUTACAO"))->SetAsFloat(tributo.ToDouble());
}

void TF_CadMapaResumoALQ::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    // The list is loaded once per form; later shows keep the items already there.
    if (!impostosCarregados_) {
        impostosCarregados_ = true;
        QStringList itens, valores;
        TiposFiscais::MontarComboTipoIndicadorImposto(itens, valores);
        CB_Imposto->LimparItensValores();
        // Stops at the shorter list, so a label never enters the combo without its value.
        for (int i = 0; i < itens.size() && i < valores.size(); ++i)
            CB_Imposto->AddItemValue(itens.at(i), valores.at(i));
        // The items arrive after the field was bound, so the combo is asked to show the field's
        // value again.
        CB_Imposto->MostrarCampo();
    }
    if (FTipoOperacao == toInclusao && FDataSetFilho != nullptr) {
        // The fields below need an editable line; one already in insert or edit state is left as
        // it is.
        if (!Editando())
            FDataSetFilho->Edit();
        FDataSetFilho->FieldByName(QStringLiteral("FLG_TP_TRIBUTACAO"))
            ->SetValue(QStringLiteral("T"));
        FDataSetFilho->FieldByName(QStringLiteral("FLG_TP_IMPOSTO"))
            ->SetValue(QStringLiteral("ICMS"));
    }
    // A disabled widget cannot take the focus in Qt, so the base editor gets it when the rate is
    // locked.
    if (E_Aliquota->isEnabled())
        E_Aliquota->setFocus();
    else
        E_BaseCalc->setFocus();
}
