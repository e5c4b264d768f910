#include "U_CadFiscalSaldoAberturaICMSST.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "U_CadFiscalSaldoAberturaFilho.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_FiscalSaldoAberturaICMSST.h"
#include "U_LookupComboVorstal.h"
#include "U_UF.h"

TF_CadFiscalSaldoAberturaICMSST::TF_CadFiscalSaldoAberturaICMSST(QWidget* owner,
                                                                 TConexaoServidor* ConexaoServidor,
                                                                 TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadFiscalSaldoAberturaICMSST"));
    auto* v = new QVBoxLayout(P_Dados());
    v->addWidget(
        new QLabel(QStringLiteral("Saldo Credor do ICMS/ST à transportar para o período seguinte:"),
                   P_Dados()));
    auto* l = new QFormLayout();
    v->addLayout(l);
    C_UF = new TLookupComboVorstal(P_Dados());
    C_UF->setObjectName(QStringLiteral("C_UF"));
    C_UF->SetDataSource(DS_Dados());
    C_UF->SetDataField(QStringLiteral("COD_FUF"));
    C_UF->SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
    C_UF->SetNumMinCaracteres(0);
    C_UF->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TUF::SQLComboUF(Valor); });
    C_UF->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TUF::SQLComboUF(Valor); });
    l->addRow(QStringLiteral("Unidade da Federação"), C_UF);
    E_VLR_SLD_CRED_ST_TRANSPORTAR = CadFiscalSaldoAberturaFilho::Valor(
        l, DS_Dados(), QStringLiteral("E_VLR_SLD_CRED_ST_TRANSPORTAR"),
        QStringLiteral("VLR_SLD_CRED_ST_TRANSPORTAR"), QStringLiteral("Valor Saldo"));
    v->addStretch(1);
}

void TF_CadFiscalSaldoAberturaICMSST::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TFiscalSaldoAberturaICMSST::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Abertura de Saldo do ICMS/ST");
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("FiscalSaldoAberturaICMSST");
    FNomeCampoAutoInc.clear();
}

void TF_CadFiscalSaldoAberturaICMSST::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                              TClientDataSet* DataSet) {
    CadFiscalSaldoAberturaFilho::AcertarChave(ObjetoPai, DataSet, FTipoOperacao);
}

void TF_CadFiscalSaldoAberturaICMSST::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    if (C_UF->isEnabled())
        C_UF->setFocus();
}
