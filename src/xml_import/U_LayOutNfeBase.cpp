/*
 * Turns the constant rows of the group tables into layout columns. A derived DefinirCampos passes
 * its array to AdicionarCampos, which filters by version and hands each remaining row to
 * AddCampoLayOut.
 */
#include "U_LayOutNfeBase.h"

TLayOutNfeBase::TLayOutNfeBase(QObject* parent) : TLayoutBase(parent) {}

void TLayOutNfeBase::AddCampoLayOut(int idx, const QString& Nome, const QString& Descricao,
                                    TTipoCampoLayout TipoCampo, int Tamanho, int Decimal,
                                    const QString& ValorPadrao, bool Obrigatorio) {
    AdicionarCampo(idx, Nome, Descricao, TipoCampo, Tamanho, Decimal, 0, 0, ValorPadrao,
                   Obrigatorio, QString(), opEsquerda, false);
}

void TLayOutNfeBase::AdicionarCampos(const TCampoNfe* Campos, std::size_t Quantidade) {
    for (std::size_t i = 0; i < Quantidade; ++i) {
        const TCampoNfe& c = Campos[i];
        // The null test comes first because a row without a version belongs to all of them.
        if (c.Versao != nullptr && Versao() != QLatin1String(c.Versao))
            continue;
        // Descriptions carry accents and are decoded as UTF-8; names and defaults are plain ASCII,
        // for which Latin-1 is enough.
        AddCampoLayOut(c.Idx, QString::fromLatin1(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, QString::fromLatin1(c.ValorPadrao), c.Obrigatorio);
    }
}
