#include "U_CadFiscalSaldoAberturaFilho.h"

#include <QFormLayout>

#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_Field.h"
#include "U_FiscalSaldoAbertura.h"

namespace CadFiscalSaldoAberturaFilho {

void AcertarChave(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet, TTipoOperacao Operacao) {
    const auto* saldo = qobject_cast<const TFiscalSaldoAbertura*>(ObjetoPai);
    if (saldo == nullptr || DataSet == nullptr || Operacao != toInclusao)
        return;
    if (DataSet->State() != dsInsert && DataSet->State() != dsEdit)
        DataSet->Edit();
    DataSet->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))
        ->SetAsString(saldo->cod_fcontribuinte);
    DataSet->FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))
        ->SetAsString(saldo->cod_festabelecimento);
    DataSet->FieldByName(QStringLiteral("DTA_INI_ESCRITA"))
        ->SetAsDate(saldo->dta_ini_escrita.ToQDate());
    DataSet->FieldByName(QStringLiteral("DTA_FIM_ESCRITA"))
        ->SetAsDate(saldo->dta_fim_escrita.ToQDate());
    if (TField* f = DataSet->FindField(QStringLiteral("CNPJ_LICENCA")))
        f->SetAsString(saldo->cnpj_licenca());
}

TDBEditVorstal* Valor(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                      const QString& Campo, const QString& Rotulo) {
    auto* e = new TDBEditVorstal(Layout->parentWidget());
    e->setObjectName(Nome);
    e->SetDataSource(Fonte);
    e->SetDataField(Campo);
    e->setAlignment(Qt::AlignRight);
    Layout->addRow(Rotulo, e);
    return e;
}

}  // namespace CadFiscalSaldoAberturaFilho
