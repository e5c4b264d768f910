#include "U_LayOutZQ06.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_ClientDataSet.h"
#include "U_DoctoFiscalItem.h"
#include "U_DoctoFiscalItemServico.h"
#include "U_Field.h"

TLayOutZQ06::TLayOutZQ06(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TDoctoFiscalItem::staticMetaObject);
}

void TLayOutZQ06::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ06")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}

void TLayOutZQ06::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                          TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    if (NomeCampo == QLatin1String("COD_FCST_ICMS"))
        Valor = IntegracaoFiscal::ZerosEsquerda(Valor.trimmed(), 3);
}

bool TLayOutZQ06::ValidarRegistro(TClientDataSet* DataSet) {
    return TLayOutIntegracaoFiscal::ValidarRegistro(DataSet) &&
           IntegracaoFiscal::ChaveEscritaConfere(DataSet, ChaveEscrita(), GravarLote());
}

void TLayOutZQ06::PrepararObjetoNegocio() {
    // A credit type left empty (read as 0) is none: the item is stored without one.
    TClientDataSet* ds = DataSetLayOut();
    TField* tipoCredito = ds->FieldByName(QStringLiteral("COD_FTIPO_CREDITO"));
    if (!tipoCredito->IsNull() && tipoCredito->AsInteger() == 0) {
        ds->Edit();
        tipoCredito->Clear();
        ds->Post();
    }
    const bool servico =
        DataSetLayOut()->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->AsInteger() == 9;
    SetClasseObjeto(servico ? &TDoctoFiscalItemServico::staticMetaObject
                            : &TDoctoFiscalItem::staticMetaObject);
    TLayoutBase::PrepararObjetoNegocio();
}
