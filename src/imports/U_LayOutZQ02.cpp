/*
 * Binds the ZQ02 record to TEstabelecimento and takes its fields from the integration catalogue.
 */
#include "U_LayOutZQ02.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_Estabelecimento.h"

TLayOutZQ02::TLayOutZQ02(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TEstabelecimento::staticMetaObject);
}

void TLayOutZQ02::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    // The catalogue entry decides order, size and default, so a field is changed there and not
    // here.
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ02")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}
