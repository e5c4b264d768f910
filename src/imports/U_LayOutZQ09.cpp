#include "U_LayOutZQ09.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_DoctoFiscalImp.h"

TLayOutZQ09::TLayOutZQ09(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TDoctoFiscalImp::staticMetaObject);
}

void TLayOutZQ09::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ09")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}
