/*
 * Recomputes the ICMS, IPI, PIS and COFINS of a dataset's current row: its columns are read,
 * passed to a tax calculator, and the calculator's result record is written back to the same row.
 * The taxes share one net item value as input. Nothing here calls Edit or Post, so the caller
 * opens the row before and posts it after. PIS, COFINS and IPIEditor first complete base, rate and
 * amount on the row, then let the calculator overwrite them when the CST calls for it. ICMS reads
 * vlr_ipi from the row, so a caller that recomputes both must do the IPI first.
 */
#include "U_RecalculoItem.h"

#include "U_CalculoIPI.h"
#include "U_CalculoImposto.h"
#include "U_CalculoPISCOFINS.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"

namespace {

// The column must exist on the row, since the field is used without a test; ValorBaseRecalculo
// accepts a missing one.
double ValorItemRecalculo(TClientDataSet& Linha, const char* Campo) {
    return Linha.FieldByName(QLatin1String(Campo))->AsFloat();
}

// The value the item's taxes are worked on: its gross value (vlr_item) net of its discount,
// its freight, insurance and other expenses included, each its own or, when the document has
// it on its header alone, its share of the document's (vlr_desconto_capa, vlr_frete_capa,
// vlr_seguro_capa, vlr_outras_despesas_capa, as the staged items' query reads them); a column
// the row lacks counts as zero.
double ValorBaseRecalculo(TClientDataSet& Linha) {
    const auto parcela = [&Linha](const char* Campo) {
        const TField* f = Linha.FindField(QLatin1String(Campo));
        return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
    };
    // With vlr_item 100, vlr_desconto 10, vlr_frete 5 and vlr_seguro_capa 2, the result is 100 -
    // 10 + 5 + 2 = 97. Own and header columns are both summed, so a row with its own amount must
    // carry zero or null in the matching _capa column, or the amount counts twice.
    double valor = parcela("vlr_item") - parcela("vlr_desconto") - parcela("vlr_desconto_capa");
    for (const char* c : {"vlr_frete", "vlr_frete_capa", "vlr_seguro", "vlr_seguro_capa",
                          "vlr_outras_despesas", "vlr_outras_despesas_capa"})
        valor += parcela(c);
    return valor;
}

// Rounding happens on the way into the row, so a later step that reads the column, as ICMS does
// with vlr_ipi, works on the rounded figure.
void GravarItemRecalculo(TClientDataSet& Linha, const char* Campo, double Valor, int Casas) {
    Linha.FieldByName(QLatin1String(Campo))->SetAsFloat(FuncoesBasicas::Arredondar(Valor, Casas));
}

// An amount of a calculator, to the cent.
void GravarExato(TClientDataSet& Linha, const char* Campo, const Currency& Valor) {
    GravarItemRecalculo(Linha, Campo, Valor.ToDouble(), 2);
}

}  // namespace

// Only the single digit "0" is refused: " 0 " is trimmed and counts as not set, while "00" counts
// as set.
bool RecalculoItem::CstInformado(const QString& Cst) {
    const QString c = Cst.trimmed();
    return !c.isEmpty() && c != QLatin1String("0") && c != QLatin1String("Nenhum");
}

void RecalculoItem::ICMS(TCalculoImposto& Calculo, TClientDataSet& Linha, const QString& Sistema) {
    const auto v = [&Linha](const char* c) { return ValorItemRecalculo(Linha, c); };
    const QString cst = Linha.FieldByName(QStringLiteral("cod_fcst_icms"))->AsString();
    const double item = ValorBaseRecalculo(Linha);
    // First pass: the bases and rates stored on the row go in together with the net item value,
    // and the completed ones are read from outRecICMS.
    Calculo.CalculaBase(v("vlr_base_calc_icms"), item, v("vlr_base_calc_icms_st"), v("vlr_ipi"),
                        v("alq_icms"), v("alq_icms_dif"), v("alq_icms_st"), v("alq_icms_st_dif"),
                        v("vlr_icms"), v("vlr_icms_st"), v("iva"), cst);
    // Taken by copy, so the inputs of the second pass stay as CalculaBase left them whatever
    // CalculaICMS does to the calculator's record.
    const TCalculoImposto::TRecICMS base = Calculo.outRecICMS();
    Calculo.CalculaICMS(Sistema, cst, base.BaseCalcICMS.ToDouble(), base.BaseCalcICMSST.ToDouble(),
                        base.AlqICMS, base.AlqICMSST, v("iva"), 0, 0, v("vlr_ipi"), item);
    const TCalculoImposto::TRecICMS& r = Calculo.outRecICMS();
    GravarItemRecalculo(Linha, "vlr_base_calc_icms", r.BaseCalcICMS.ToDouble(), 2);
    GravarItemRecalculo(Linha, "vlr_icms", r.ValorICMS.ToDouble(), 2);
    GravarItemRecalculo(Linha, "vlr_icms_isentos", r.ValorISENTAS.ToDouble(), 2);
    GravarItemRecalculo(Linha, "vlr_icms_outros", r.ValorOUTRAS.ToDouble(), 2);
    GravarItemRecalculo(Linha, "vlr_base_calc_icms_st", r.BaseCalcICMSST.ToDouble(), 2);
    GravarItemRecalculo(Linha, "vlr_icms_st", r.ValorICMSST.ToDouble(), 2);
    GravarItemRecalculo(Linha, "alq_icms", r.AlqICMS, 4);
    GravarItemRecalculo(Linha, "alq_icms_st", r.AlqICMSST, 4);
}

void RecalculoItem::IPI(TCalculoIPI& Calculo, TClientDataSet& Linha, const QString& Sistema,
                        double ValorIPI) {
    // The base passed is the net item value, not the row's vlr_base_calc_ipi, which is overwritten
    // below.
    Calculo.CalculaIPI(Sistema, Linha.FieldByName(QStringLiteral("cod_fcst_ipi"))->AsString(),
                       ValorItemRecalculo(Linha, "alq_ipi"), ValorBaseRecalculo(Linha), ValorIPI);
    const TCalculoIPI::TRecIPI& r = Calculo.outRecIPI();
    GravarExato(Linha, "vlr_base_calc_ipi", r.BaseCalcIPI);
    // The rate is stored as the calculator returned it, without the rounding that the amounts get.
    Linha.FieldByName(QStringLiteral("alq_ipi"))->SetAsFloat(r.AlqIPI);
    GravarExato(Linha, "vlr_ipi", r.ValorIPI);
}

// One calculation serves both taxes and the flags only choose which columns are written. A caller
// after one tax passes 0 as the other's rate and false as its flag, which leaves the other's
// columns untouched.
void RecalculoItem::PISCOFINS(TCalculoPISCOFINS& Calculo, TClientDataSet& Linha,
                              const QString& Sistema, double AlqPIS, double AlqCOFINS, bool PIS,
                              bool COFINS) {
    Calculo.CalculaPISCOFINS(Sistema, Linha.FieldByName(QStringLiteral("cod_fcst_pis"))->AsString(),
                             AlqPIS, AlqCOFINS, ValorBaseRecalculo(Linha));
    const TCalculoPISCOFINS::TRecPISCOFINS& r = Calculo.outRecPISCOFINS();
    if (PIS) {
        GravarExato(Linha, "vlr_base_calc_pis", r.BaseCalcPIS);
        Linha.FieldByName(QStringLiteral("alq_pis"))->SetAsFloat(r.AlqPIS);
        GravarExato(Linha, "vlr_pis", r.ValorPIS);
    }
    if (COFINS) {
        GravarExato(Linha, "vlr_base_calc_cofins", r.BaseCalcCOFINS);
        Linha.FieldByName(QStringLiteral("alq_cofins"))->SetAsFloat(r.AlqCOFINS);
        GravarExato(Linha, "vlr_cofins", r.ValorCOFINS);
    }
}

namespace {

// Base, rate and value of one tax completed from each other (zero base: the item's value net
// of discount, its freight, insurance and other expenses included).
void CompletarPercentual(TClientDataSet& Linha, const char* Base, const char* Aliquota,
                         const char* Valor, bool DaAliquota) {
    // The three figures are read before any is written, and CalculaPercentualValor works on these
    // local variables; the row changes only at the end.
    double base = ValorItemRecalculo(Linha, Base);
    double aliquota = ValorItemRecalculo(Linha, Aliquota);
    double valor = ValorItemRecalculo(Linha, Valor);
    if (base == 0)
        base = ValorBaseRecalculo(Linha);
    // A zero rate that was typed is meant as zero, so the old amount is dropped before the
    // completion. With DaAliquota false the amount is kept and goes into the completion beside the
    // zero rate.
    if (DaAliquota && aliquota == 0)
        valor = 0;
    FuncoesBasicas::CalculaPercentualValor(base, aliquota, valor);
    Linha.FieldByName(QLatin1String(Base))->SetAsFloat(base);
    Linha.FieldByName(QLatin1String(Aliquota))->SetAsFloat(aliquota);
    Linha.FieldByName(QLatin1String(Valor))->SetAsFloat(valor);
}

}  // namespace

void RecalculoItem::PIS(TCalculoPISCOFINS& Calculo, TClientDataSet& Linha, const QString& Sistema,
                        bool DaAliquota) {
    CompletarPercentual(Linha, "vlr_base_calc_pis", "alq_pis", "vlr_pis", DaAliquota);
    // Without a CST the completed figures stand as the result. With one, only the completed rate
    // is carried on: for a typed base of 80 on an item worth 100, the calculator is given 100.
    if (CstInformado(Linha.FieldByName(QStringLiteral("cod_fcst_pis"))->AsString()))
        PISCOFINS(Calculo, Linha, Sistema, ValorItemRecalculo(Linha, "alq_pis"), 0, true, false);
}

void RecalculoItem::COFINS(TCalculoPISCOFINS& Calculo, TClientDataSet& Linha,
                           const QString& Sistema, bool DaAliquota) {
    CompletarPercentual(Linha, "vlr_base_calc_cofins", "alq_cofins", "vlr_cofins", DaAliquota);
    if (CstInformado(Linha.FieldByName(QStringLiteral("cod_fcst_pis"))->AsString()))
        PISCOFINS(Calculo, Linha, Sistema, 0, ValorItemRecalculo(Linha, "alq_cofins"), false, true);
}

bool RecalculoItem::IpiTributado(const QString& Cst) {
    const QString c = Cst.trimmed();
    return c == QLatin1String("00") || c == QLatin1String("50");
}

void RecalculoItem::IPIEditor(TCalculoIPI& Calculo, TClientDataSet& Linha, const QString& Sistema) {
    const QString cst = Linha.FieldByName(QStringLiteral("cod_fcst_ipi"))->AsString();
    if (!IpiTributado(cst))
        return;
    // The fallback rate is written to the row first, because CompletarPercentual and IPI both read
    // alq_ipi from there. If alq_ipi_dif is zero too, the rate stays zero.
    if (ValorItemRecalculo(Linha, "alq_ipi") == 0)
        Linha.FieldByName(QStringLiteral("alq_ipi"))
            ->SetAsFloat(ValorItemRecalculo(Linha, "alq_ipi_dif"));
    CompletarPercentual(Linha, "vlr_base_calc_ipi", "alq_ipi", "vlr_ipi", false);
    // The amount is read again after the completion, so the calculator gets the completed vlr_ipi
    // and not the one the row came with.
    IPI(Calculo, Linha, Sistema, ValorItemRecalculo(Linha, "vlr_ipi"));
}
