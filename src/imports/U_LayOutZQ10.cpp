#include "U_LayOutZQ10.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_ClientDataSet.h"
#include "U_DoctoEx.h"

TLayOutZQ10::TLayOutZQ10(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TDoctoEx::staticMetaObject);
}

void TLayOutZQ10::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ10")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}

void TLayOutZQ10::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                          TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    if (Tipo == tclDate)
        Valor = IntegracaoFiscal::DataValidada(Valor);
    if (NomeCampo == QLatin1String("COD_FSITUACAO"))
        Valor = IntegracaoFiscal::ZerosEsquerda(Valor, 2);
}

bool TLayOutZQ10::ValidarRegistro(TClientDataSet* DataSet) {
    return TLayOutIntegracaoFiscal::ValidarRegistro(DataSet) &&
           IntegracaoFiscal::ChaveEscritaConfere(DataSet, ChaveEscrita(), GravarLote());
}
