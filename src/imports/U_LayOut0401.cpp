/*
 * Describes the separated record 0401 from the shared field catalogue and ties it to TGTIN, so a
 * change in the catalogue changes this layout too.
 */
#include "U_LayOut0401.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_GTIN.h"

TLayOut0401::TLayOut0401(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TGTIN::staticMetaObject);
}

void TLayOut0401::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    // Start and end are 0 because fields are split at the bar, not cut by position.
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("0401")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}
