/*
 * Maps the SPED kinds to their codes and descriptions through one table, and decides how the
 * fields of a SPED layout are written. The text conversions and the SQL CASE read that table, so a
 * kind added there reaches them, but not the combo, which names its entry itself. An unknown kind
 * falls back to the first entry, while an unknown code raises.
 */
#include "U_LayOutSPED.h"

#include <iterator>

#include "U_VorstalException.h"

namespace {

// Descricao may hold accents and has to be read as UTF-8; the codes are plain ASCII, so
// QLatin1String is enough for them.
struct TItemTipoProcessamentoSPED {
    TTipoProcessamentoSPED Tipo;
    const char* Codigo;
    const char* Descricao;
};

// In declaration order; the CASE expression lists them in this order too.
const TItemTipoProcessamentoSPED kTiposProcessamentoSPED[] = {
    {tpsPisCofins, "PC", "SPED EFD CONTRIBUICOES"},
    {tpsIcmsIpi, "II", "SPED EFD ICMS/IPI"},
    {tpsContimatic, "IF", "INTEGRAÇÃO FISCAL"},
    {tpsLalur, "LL", "SPED LALUR"},
    {tpsContabil, "CB", "SPED CONTABIL"},
    {tpsNFE, "FE", "SPED NFE"},
    {tpsNFSE, "SE", "SPED NFSE"},
    {tpsCTE, "CT", "SPED CONHECIMENTO TRANSPORTE"},
    {tpsFCONT, "FC", "SPED CONTAS PATRIMONIAIS"},
    {tpsBalancos, "BL", "SPED CENTRAL DE BALANÇOS"},
};

// The fallback is the "PC" entry, which the CASE expression also gives in its else; it must stay
// first for the two to agree.
const TItemTipoProcessamentoSPED& ItemTipoProcessamento(TTipoProcessamentoSPED Tipo) {
    for (const auto& item : kTiposProcessamentoSPED)
        if (item.Tipo == Tipo)
            return item;
    return kTiposProcessamentoSPED[0];
}

}  // namespace

TLayOutSPED::TLayOutSPED(TTipoProcessamentoSPED pTipoProcessamentoSPED,
                         const QString& pVersaoLayout, QObject* parent)
    : TLayoutBase(parent),
      FTipoProcessamentoSPED(pTipoProcessamentoSPED),
      FVersaoLayout(pVersaoLayout) {}

TLayOutSPED::~TLayOutSPED() = default;

void TLayOutSPED::DefinirCampos() {
    TLayoutBase::DefinirCampos();
}

TLayoutBase::TEscritaCampo TLayOutSPED::EscritaCampo(const QString& NomeCampo,
                                                     TTipoCampoLayout Tipo) const {
    static const char* const kIdentificadores[] = {"CEP",     "COD_MUN", "COD_PAIS", "CNPJ", "CPF",
                                                   "NUM_DOC", "CHV_",    "DT_",      "CFOP"};
    TEscritaCampo e;
    e.Aparar = true;
    if (Tipo == tclCurrency || Tipo == tclDouble) {
        // An amount is written as it reads ("15,00"), with the decimals its field declares,
        // never zero-filled to its width.
        e.PreencherValor = false;
        e.DecimaisDeclarados = true;
        return e;
    }
    // Prefixes match in either case. CNPJ sets ZeroAusente and clears PreencherVazio, CST_PIS
    // leaves both false, and NOME sets only PreencherVazio.
    for (const char* prefixo : kIdentificadores)
        if (NomeCampo.startsWith(QLatin1String(prefixo), Qt::CaseInsensitive))
            e.ZeroAusente = true;
    // A situation code the source lacks is written empty: zeros would be a code of their own.
    e.PreencherVazio =
        !e.ZeroAusente && !NomeCampo.startsWith(QLatin1String("CST_"), Qt::CaseInsensitive);
    return e;
}

QString TLayOutSPED::TipoProcessamentoSPEDToString(TTipoProcessamentoSPED TipoProcSPED) {
    return QString::fromUtf8(ItemTipoProcessamento(TipoProcSPED).Codigo);
}

QString TLayOutSPED::TipoProcessamentoSPEDToDescricao(TTipoProcessamentoSPED TipoProcSPED) {
    return QString::fromUtf8(ItemTipoProcessamento(TipoProcSPED).Descricao);
}

// The comparison is exact: "pc", " PC" and an empty string all raise.
TTipoProcessamentoSPED TLayOutSPED::StringToTipoProcessamentoSPED(const QString& Valor) {
    for (const auto& item : kTiposProcessamentoSPED)
        if (Valor == QLatin1String(item.Codigo))
            return item.Tipo;
    throw EVorstalAlert(QStringLiteral("[TLayOutSPED] Tipo de Processamento SPED Inexistente."));
}

// The two lists run in parallel: the code at an index of Valores belongs to the description at the
// same index of Combo.
void TLayOutSPED::MontarComboTipoProcessamento(QStringList& Combo, QStringList& Valores) {
    Combo.clear();
    Valores.clear();
    Combo << TipoProcessamentoSPEDToDescricao(tpsPisCofins);
    Valores << TipoProcessamentoSPEDToString(tpsPisCofins);
}

// NomeCampo and NomeAlias go into the SQL unquoted, so they must be valid SQL names. For "t" and
// "d" it gives (Case when (t='PC') then 'SPED EFD CONTRIBUICOES' ... end) as d; a null field
// matches no branch and takes the else.
QString TLayOutSPED::TipoProcessamentoSpedToCaseWhen(const QString& NomeCampo,
                                                     const QString& NomeAlias) {
    QString sql = QStringLiteral("(Case ");
    for (const auto& item : kTiposProcessamentoSPED)
        sql += QStringLiteral(" when (") + NomeCampo + QStringLiteral("='") +
               QLatin1String(item.Codigo) + QStringLiteral("') then '") +
               QString::fromUtf8(item.Descricao) + QStringLiteral("'");
    sql += QStringLiteral(" else '") + TipoProcessamentoSPEDToDescricao(tpsPisCofins) +
           QStringLiteral("'") + QStringLiteral(" end) as ") + NomeAlias;
    return sql;
}
