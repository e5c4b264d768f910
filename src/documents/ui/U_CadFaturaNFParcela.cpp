/*
 * Binds three editors to the record behind DS_Dados and adds to the base form what is particular
 * to an instalment. The user enters only number, due date and value; the key columns and
 * FLG_STATUS_REG have no control here and are written straight into the same dataset, by
 * AcertarChaveObjetoFilho and BB_ConfirmarClick. Each override except AcertarChaveObjetoFilho also
 * runs its base version, and its place before or after the local step matters.
 */
#include "U_CadFaturaNFParcela.h"

#include <QFormLayout>

#include "U_ClientDataSet.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_FaturaNF.h"
#include "U_FaturaNFParcela.h"
#include "U_Field.h"

TF_CadFaturaNFParcela::TF_CadFaturaNFParcela(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadFaturaNFParcela"));
    auto* l = new QFormLayout(P_Dados());
    E_NumParcela = new TDBEditVorstal(P_Dados());
    E_NumParcela->setObjectName(QStringLiteral("E_NumParcela"));
    E_NumParcela->SetDataSource(DS_Dados());
    E_NumParcela->SetDataField(QStringLiteral("NUM_PARCELA"));
    l->addRow(QStringLiteral("Num. Parcela"), E_NumParcela);
    E_DataVencimento = new TDBDateTimeEditVorstal(P_Dados());
    E_DataVencimento->setObjectName(QStringLiteral("E_DataVencimento"));
    E_DataVencimento->SetDataSource(DS_Dados());
    E_DataVencimento->SetDataField(QStringLiteral("DTA_VENCIMENTO"));
    l->addRow(QStringLiteral("Data de Vencimento"), E_DataVencimento);
    E_ValorParcela = new TDBEditVorstal(P_Dados());
    E_ValorParcela->setObjectName(QStringLiteral("E_ValorParcela"));
    E_ValorParcela->SetDataSource(DS_Dados());
    E_ValorParcela->SetDataField(QStringLiteral("VLR_PARCELA"));
    l->addRow(QStringLiteral("Valor da Parcela"), E_ValorParcela);
}

TF_CadFaturaNFParcela::~TF_CadFaturaNFParcela() = default;

void TF_CadFaturaNFParcela::ConfigurarFormulario() {
    // The base runs first, so the values assigned below stand over whatever it set.
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TFaturaNFParcela::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Parcelas da Fatura ");
    FHelpContext = QStringLiteral("FaturaNFParcela");
    FNomeCampoAutoInc.clear();
}

void TF_CadFaturaNFParcela::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                    TClientDataSet* DataSet) {
    // The cast gives null both for a null parent and for one that is not a TFaturaNF; either way
    // the record stays untouched.
    const auto* fatura = qobject_cast<const TFaturaNF*>(ObjetoPai);
    if (fatura == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    // A dataset already inserting or editing keeps its state; one in another state, such as
    // browsing, is put into edit before the fields are assigned.
    if (DataSet->State() != dsInsert && DataSet->State() != dsEdit)
        DataSet->Edit();
    // A column the dataset does not have is skipped silently, and the remaining ones are still
    // written.
    const auto definir = [DataSet](const char* campo, const QVariant& valor) {
        if (TField* f = DataSet->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    definir("COD_FCONTRIBUINTE", fatura->cod_fcontribuinte);
    definir("COD_FESTABELECIMENTO", fatura->cod_festabelecimento);
    definir("COD_FPARTICIPANTE", fatura->cod_fparticipante);
    definir("COD_FATURA_NF", fatura->cod_fatura_nf);
    definir("COD_FSISTEMA", fatura->cod_fsistema);
    definir("CHV_ESCRITA", fatura->chv_escrita);
}

void TF_CadFaturaNFParcela::BB_ConfirmarClick() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    // The flag is set before the base confirms, so it is already in the record by then. Without a
    // dataset in insert or edit state the flag is left alone, but the confirmation still runs.
    if (ds != nullptr && (ds->State() == dsInsert || ds->State() == dsEdit))
        if (TField* f = ds->FindField(QStringLiteral("FLG_STATUS_REG")))
            f->SetAsInteger(1);
    TF_CadastroFilhoPadrao::BB_ConfirmarClick();
}

void TF_CadFaturaNFParcela::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    E_NumParcela->setFocus();
}
