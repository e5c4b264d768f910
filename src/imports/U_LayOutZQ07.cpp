#include "U_LayOutZQ07.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_ReducaoZ.h"

TLayOutZQ07::TLayOutZQ07(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TReducaoZ::staticMetaObject);
}

void TLayOutZQ07::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ07")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}

void TLayOutZQ07::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                          TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    if (Tipo == tclDate)
        Valor = IntegracaoFiscal::DataComBarras(Valor);
}
