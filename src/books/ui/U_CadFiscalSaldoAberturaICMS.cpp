#include "U_CadFiscalSaldoAberturaICMS.h"

#include <QFormLayout>

#include "U_CadFiscalSaldoAberturaFilho.h"
#include "U_DBEditVorstal.h"
#include "U_FiscalSaldoAberturaICMS.h"

TF_CadFiscalSaldoAberturaICMS::TF_CadFiscalSaldoAberturaICMS(QWidget* owner,
                                                             TConexaoServidor* ConexaoServidor,
                                                             TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadFiscalSaldoAberturaICMS"));
    auto* l = new QFormLayout(P_Dados());
    E_VLR_SLD_CREDOR_TRANSPORTAR = CadFiscalSaldoAberturaFilho::Valor(
        l, DS_Dados(), QStringLiteral("E_VLR_SLD_CREDOR_TRANSPORTAR"),
        QStringLiteral("VLR_SLD_CREDOR_TRANSPORTAR"),
        QStringLiteral("Valor do Saldo Credor do ICMS à transportar para o período seguinte:"));
}

void TF_CadFiscalSaldoAberturaICMS::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TFiscalSaldoAberturaICMS::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Abertura de Saldo do ICMS");
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("FiscalSaldoAberturaICMS");
    FNomeCampoAutoInc.clear();
}

void TF_CadFiscalSaldoAberturaICMS::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                            TClientDataSet* DataSet) {
    CadFiscalSaldoAberturaFilho::AcertarChave(ObjetoPai, DataSet, FTipoOperacao);
}

void TF_CadFiscalSaldoAberturaICMS::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    if (E_VLR_SLD_CREDOR_TRANSPORTAR->isEnabled())
        E_VLR_SLD_CREDOR_TRANSPORTAR->setFocus();
}
