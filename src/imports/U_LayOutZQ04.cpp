#include "U_LayOutZQ04.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_Produto.h"

TLayOutZQ04::TLayOutZQ04(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TProduto::staticMetaObject);
}

void TLayOutZQ04::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ04")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}

void TLayOutZQ04::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                          TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    if (NomeCampo == QLatin1String("COD_BARRAS")) {
        Valor = IntegracaoFiscal::ZerosEsquerda(Valor, 14);
    } else if (NomeCampo == QLatin1String("COD_FNCM")) {
        QString digitos;
        for (const QChar c : Valor)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digitos += c;
        Valor = digitos;
    }
}
