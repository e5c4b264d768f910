#include "U_LayOutZQ08.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_MovtoECF.h"

TLayOutZQ08::TLayOutZQ08(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TMovtoECF::staticMetaObject);
}

void TLayOutZQ08::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ08")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}

void TLayOutZQ08::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                          TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    if (Tipo == tclDate)
        Valor = IntegracaoFiscal::DataComBarras(Valor);
}
