#include "U_LayOutZQ11.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_ClientDataSet.h"
#include "U_DoctoExItem.h"

TLayOutZQ11::TLayOutZQ11(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TDoctoExItem::staticMetaObject);
}

void TLayOutZQ11::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ11")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}

void TLayOutZQ11::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                          TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    if (NomeCampo == QLatin1String("COD_FCST_ICMS"))
        Valor = IntegracaoFiscal::ZerosEsquerda(Valor.trimmed(), 3);
}

bool TLayOutZQ11::ValidarRegistro(TClientDataSet* DataSet) {
    return TLayOutIntegracaoFiscal::ValidarRegistro(DataSet) &&
           IntegracaoFiscal::ChaveEscritaConfere(DataSet, ChaveEscrita(), GravarLote());
}
