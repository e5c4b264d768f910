#include "U_CadFiscalSaldoAberturaIPI.h"

#include <QFormLayout>

#include "U_CadFiscalSaldoAberturaFilho.h"
#include "U_DBEditVorstal.h"
#include "U_FiscalSaldoAberturaIPI.h"

TF_CadFiscalSaldoAberturaIPI::TF_CadFiscalSaldoAberturaIPI(QWidget* owner,
                                                           TConexaoServidor* ConexaoServidor,
                                                           TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadFiscalSaldoAberturaIPI"));
    auto* l = new QFormLayout(P_Dados());
    E_VLR_SC_IPI = CadFiscalSaldoAberturaFilho::Valor(
        l, DS_Dados(), QStringLiteral("E_VLR_SC_IPI"), QStringLiteral("VLR_SC_IPI"),
        QStringLiteral("Valor do Saldo Credor do IPI à transportar para o período seguinte:"));
}

void TF_CadFiscalSaldoAberturaIPI::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TFiscalSaldoAberturaIPI::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Abertura de Saldo do IPI");
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("FiscalSaldoAberturaIPI");
    FNomeCampoAutoInc.clear();
}

void TF_CadFiscalSaldoAberturaIPI::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                           TClientDataSet* DataSet) {
    CadFiscalSaldoAberturaFilho::AcertarChave(ObjetoPai, DataSet, FTipoOperacao);
}

void TF_CadFiscalSaldoAberturaIPI::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    if (E_VLR_SC_IPI->isEnabled())
        E_VLR_SC_IPI->setFocus();
}
