/*
 * Builds the ZQ00 header layout from the integration catalogue, which supplies each field's
 * number, type, size and default, and puts bars into its two period dates. No business class is
 * set.
 */
#include "U_LayOutZQ00.h"

#include "U_CatalogoIntegracaoFiscal.h"

TLayOutZQ00::TLayOutZQ00(QObject* parent) : TLayoutBase(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
}

void TLayOutZQ00::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ00")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}

void TLayOutZQ00::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                          TTipoCampoLayout Tipo) {
    // The base formats first, so the dates are rewritten from its result: 01032024 becomes
    // 01/03/2024.
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    if (NomeCampo.compare(QLatin1String("DTA_INI_COMP_ARQ"), Qt::CaseInsensitive) == 0 ||
        NomeCampo.compare(QLatin1String("DTA_FIM_COMP_ARQ"), Qt::CaseInsensitive) == 0)
        Valor = IntegracaoFiscal::DataComBarras(Valor);
}
