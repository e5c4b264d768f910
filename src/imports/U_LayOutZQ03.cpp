/*
 * Binds the ZQ03 record to TParticipante and takes its fields from the integration catalogue.
 */
#include "U_LayOutZQ03.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_Participante.h"

TLayOutZQ03::TLayOutZQ03(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TParticipante::staticMetaObject);
}

void TLayOutZQ03::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    // The record code is the catalogue key, and must match the record this class stands for.
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ03")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}
