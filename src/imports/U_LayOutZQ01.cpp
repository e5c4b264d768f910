/*
 * Binds the ZQ01 record to TUndMedida and takes its fields from the integration catalogue.
 */
#include "U_LayOutZQ01.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_UndMedida.h"

TLayOutZQ01::TLayOutZQ01(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TUndMedida::staticMetaObject);
}

void TLayOutZQ01::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    // Numbers come from the catalogue, not a counter; positions are 0 because bars separate the
    // fields.
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ01")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}
