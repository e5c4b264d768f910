// Totals of a fiscal document summed from its goods or service items.

#include <vector>

#include "U_ClientDataSet.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"

namespace {

const QString kSistemaProprio = QStringLiteral("LEDRAVON01");

// One item column added to one total.
struct TParcelaTotal {
    TField* Campo;
    Currency* Total;
};

// A CST of PIS or COFINS whose amount is withheld by substitution.
bool CstRetidoTotais(const TField* Campo) {
    const QString cst = Campo->AsString().trimmed();
    return cst == QLatin1String("5") || cst == QLatin1String("75");
}

// Two decimals, rounded as the system rounds its amounts.
void ArredondarTotal(Currency& Total) {
    Total = Currency::FromDouble(FuncoesBasicas::Arredondar(Total.ToDouble(), 2));
}

// The amount as a column of `Casas` decimals stores it: the server rounds a number with more
// decimals half away from zero.
Currency NaColuna(const Currency& Valor, int Casas) {
    if (Casas >= 4)
        return Valor;
    qint64 passo = 1;
    for (int i = Casas; i < 4; ++i)
        passo *= 10;
    const qint64 bruto = Valor.Raw();
    qint64 inteiros = bruto / passo;
    const qint64 resto = bruto % passo;
    if (2 * (resto < 0 ? -resto : resto) >= passo)
        inteiros += bruto < 0 ? -1 : 1;
    return Currency::FromRaw(inteiros * passo);
}

// The item's amount as its row is stored: rounded to its column's decimals (the header's two
// when the field does not say), so that a header sums what its stored items hold.
Currency Guardado(const TField* Campo) {
    return NaColuna(Campo->AsCurrency(), Campo->Precision() > 0 ? Campo->Precision() : 2);
}

// Walks the rows of the list not marked deleted, each amount as its row is stored: the plain
// sums, then PIS and COFINS to the withheld total or the item total by their CST. The cursor
// returns to the row it was on.
void SomarItens(TListaFilhos* Lista, const std::vector<std::pair<const char*, Currency*>>& Somas,
                Currency& PisItem, Currency& PisST, Currency& CofinsItem, Currency& CofinsST) {
    TClientDataSet* ds = Lista->DataSetControle();
    std::vector<TParcelaTotal> parcelas;
    parcelas.reserve(Somas.size());
    for (const auto& [coluna, total] : Somas)
        parcelas.push_back({ds->FieldByName(QLatin1String(coluna)), total});
    TField* status = ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"));
    TField* pis = ds->FieldByName(QStringLiteral("VLR_PIS"));
    TField* cstPis = ds->FieldByName(QStringLiteral("COD_FCST_PIS"));
    TField* cofins = ds->FieldByName(QStringLiteral("VLR_COFINS"));
    TField* cstCofins = ds->FieldByName(QStringLiteral("COD_FCST_COFINS"));
    const int linha = ds->RecNo();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (status->AsString() == QLatin1String("E"))
            continue;
        for (const TParcelaTotal& p : parcelas)
            *p.Total += Guardado(p.Campo);
        (CstRetidoTotais(cstPis) ? PisST : PisItem) += Guardado(pis);
        (CstRetidoTotais(cstCofins) ? CofinsST : CofinsItem) += Guardado(cofins);
    }
    if (linha > 0)
        ds->SetRecNo(linha);
    ds->EnableControls();
}

// The ICMS-ST and IPI the document charged, summed over the rows not marked deleted: each
// row's supplier amount ("_DIF", kept from the NF-e) where it has one, else its own (an entry
// taxed by the taxpayer's rule may credit none of what the supplier charged). The cursor
// returns to the row it was on.
void SomarCobrados(TListaFilhos* Lista, Currency& St, Currency& Ipi) {
    TClientDataSet* ds = Lista->DataSetControle();
    const TField* status = ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"));
    const TField* st = ds->FieldByName(QStringLiteral("VLR_ICMS_ST"));
    const TField* ipi = ds->FieldByName(QStringLiteral("VLR_IPI"));
    const TField* stFornecedor = ds->FindField(QStringLiteral("VLR_ICMS_ST_DIF"));
    const TField* ipiFornecedor = ds->FindField(QStringLiteral("VLR_IPI_DIF"));
    const auto cobrado = [](const TField* Fornecedor, const TField* Proprio) {
        const Currency f = Fornecedor != nullptr ? Guardado(Fornecedor) : Currency();
        return f != Currency() ? f : Guardado(Proprio);
    };
    const int linha = ds->RecNo();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (status->AsString() == QLatin1String("E"))
            continue;
        St += cobrado(stFornecedor, st);
        Ipi += cobrado(ipiFornecedor, ipi);
    }
    if (linha > 0)
        ds->SetRecNo(linha);
    ds->EnableControls();
    ArredondarTotal(St);
    ArredondarTotal(Ipi);
}

// The import duty of the rows not marked deleted (none when the rows have no such column). The
// cursor returns to the row it was on.
Currency SomarImpostoImportacao(TListaFilhos* Lista) {
    TClientDataSet* ds = Lista->DataSetControle();
    const TField* ii = ds->FindField(QStringLiteral("VLR_II"));
    Currency total;
    if (ii == nullptr)
        return total;
    const TField* status = ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"));
    const int linha = ds->RecNo();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next())
        if (status->AsString() != QLatin1String("E"))
            total += Guardado(ii);
    if (linha > 0)
        ds->SetRecNo(linha);
    ds->EnableControls();
    ArredondarTotal(total);
    return total;
}

}  // namespace

void TDoctoFiscal::TotalizarMercadorias() {
    Currency seguroItens, abatimentoItens;
    for (Currency* t :
         {&FTValorItem, &FTValorPisItem, &FTValorISSItem, &FTValorCofinsItem, &FTValorIPI,
          &FTValorBCIcms, &FTValorIcms, &FTValorBCIcmsST, &FTValorIcmsST, &FTValorPisST,
          &FTValorCofinsST, &FTValorDesconto, &FTValorFrete, &FTValorOutrasDesp, &FTValorFCP,
          &FTValorFCPST, &FTValorFCPSTRET, &FTValorICMSDeson})
        *t = Currency();
    SomarItens(FListaDoctoFiscalItem,
               {{"VLR_ITEM", &FTValorItem},
                {"VLR_ISS", &FTValorISSItem},
                {"VLR_IPI", &FTValorIPI},
                {"VLR_BASE_CALC_ICMS", &FTValorBCIcms},
                {"VLR_ICMS", &FTValorIcms},
                {"VLR_BASE_CALC_ICMS_ST", &FTValorBCIcmsST},
                {"VLR_ICMS_ST", &FTValorIcmsST},
                {"VLR_DESCONTO", &FTValorDesconto},
                {"VLR_FRETE", &FTValorFrete},
                {"VLR_SEGURO", &seguroItens},
                {"VLR_ABATIMENTO", &abatimentoItens},
                {"VLR_OUTRAS_DESPESAS", &FTValorOutrasDesp},
                {"VLR_FCP", &FTValorFCP},
                {"VLR_FCPST", &FTValorFCPST},
                {"VLR_FCPSTRET", &FTValorFCPSTRET},
                {"VLR_ICMSDESON", &FTValorICMSDeson}},
               FTValorPisItem, FTValorPisST, FTValorCofinsItem, FTValorCofinsST);
    for (Currency* t :
         {&FTValorItem, &FTValorPisItem, &FTValorISSItem, &FTValorCofinsItem, &FTValorIPI,
          &FTValorBCIcms, &FTValorIcms, &FTValorBCIcmsST, &FTValorIcmsST, &FTValorPisST,
          &FTValorCofinsST, &FTValorDesconto, &FTValorFrete, &FTValorOutrasDesp, &FTValorFCP,
          &FTValorFCPST, &FTValorFCPSTRET, &FTValorICMSDeson})
        ArredondarTotal(*t);

    const bool proprio = cod_fsistema == kSistemaProprio;
    if (proprio || FbEscritaAtiva) {
        // The items' value is the goods' gross value; the document's value adds the freight,
        // insurance, other expenses, the import duty, the ICMS-ST and IPI charged and the
        // FCP-ST, and takes off the discount and the abatement, each once. The discount,
        // freight, insurance, other expenses and the abatement are the items' where any item
        // carries them (the header's columns then hold their sums), the header's own where none
        // does.
        const auto doItemOuCapa = [](const Currency& Itens, double Capa) {
            return Itens != Currency() ? Itens : NaColuna(Currency::FromDouble(Capa), 2);
        };
        const Currency desconto = doItemOuCapa(FTValorDesconto, vlr_desconto);
        const Currency frete = doItemOuCapa(FTValorFrete, vlr_frete);
        const Currency seguro = doItemOuCapa(seguroItens, vlr_seguro);
        const Currency outras = doItemOuCapa(FTValorOutrasDesp, vlr_outras_despesas);
        const Currency abatimento = doItemOuCapa(abatimentoItens, vlr_abatimento);
        Currency stCobrado, ipiCobrado;
        SomarCobrados(FListaDoctoFiscalItem, stCobrado, ipiCobrado);
        const Currency importacao = SomarImpostoImportacao(FListaDoctoFiscalItem);
        vlr_merc_serv = FTValorItem.ToDouble();
        vlr_abatimento = abatimento.ToDouble();
        vlr_docto_fiscal = (FTValorItem - desconto - abatimento + frete + seguro + outras +
                            importacao + ipiCobrado + stCobrado + FTValorFCPST)
                               .ToDouble();
        vlr_frete = frete.ToDouble();
        vlr_seguro = seguro.ToDouble();
        vlr_outras_despesas = outras.ToDouble();
        vlr_base_calc_icms_st = FTValorBCIcmsST.ToDouble();
        vlr_icms_st = FTValorIcmsST.ToDouble();
        vlr_ipi = FTValorIPI.ToDouble();
        vlr_desconto = desconto.ToDouble();
        vlr_fcp = FTValorFCP.ToDouble();
        vlr_fcpst = FTValorFCPST.ToDouble();
        vlr_fcpstret = FTValorFCPSTRET.ToDouble();
        vlr_icmsdeson = FTValorICMSDeson.ToDouble();
    }
    if (proprio || FbEscreveFiscal) {
        vlr_base_calc_icms = FTValorBCIcms.ToDouble();
        vlr_icms = FTValorIcms.ToDouble();
    }
    if (proprio || FbEscreveContrib) {
        vlr_pis = FTValorPisItem.ToDouble();
        vlr_iss = FTValorISSItem.ToDouble();
        vlr_cofins = FTValorCofinsItem.ToDouble();
        vlr_pis_st_ret = FTValorPisST.ToDouble();
        vlr_cofins_st_ret = FTValorCofinsST.ToDouble();
    }
}

void TDoctoFiscal::TotalizarServicos() {
    for (Currency* t :
         {&FTValorItem, &FTValorBCPisItem, &FTValorBCCofinsItem, &FTValorPisItem, &FTValorISSItem,
          &FTValorCofinsItem, &FTValorIPI, &FTValorBCIcms, &FTValorIcms, &FTValorBCIcmsST,
          &FTValorIcmsST, &FTValorDesconto, &FTValorPisST, &FTValorCofinsST})
        *t = Currency();
    SomarItens(FListaDoctoFiscalItemServico,
               {{"VLR_ITEM", &FTValorItem},
                {"VLR_DESCONTO", &FTValorDesconto},
                {"VLR_ISS", &FTValorISSItem},
                {"VLR_BASE_CALC_PIS", &FTValorBCPisItem},
                {"VLR_BASE_CALC_COFINS", &FTValorBCCofinsItem}},
               FTValorPisItem, FTValorPisST, FTValorCofinsItem, FTValorCofinsST);
    for (Currency* t :
         {&FTValorItem, &FTValorBCPisItem, &FTValorBCCofinsItem, &FTValorPisItem, &FTValorISSItem,
          &FTValorCofinsItem, &FTValorDesconto, &FTValorPisST, &FTValorCofinsST})
        ArredondarTotal(*t);

    const bool proprio = cod_fsistema == kSistemaProprio;
    if (proprio || FbEscritaAtiva) {
        vlr_merc_serv = FTValorItem.ToDouble();
        vlr_docto_fiscal = (FTValorItem - FTValorDesconto + FTValorIPI).ToDouble();
        vlr_desconto = FTValorDesconto.ToDouble();
    }
    if (proprio || FbEscreveContrib) {
        vlr_pis = FTValorPisItem.ToDouble();
        vlr_iss = FTValorISSItem.ToDouble();
        vlr_cofins = FTValorCofinsItem.ToDouble();
        vlr_pis_st_ret = FTValorPisST.ToDouble();
        vlr_cofins_st_ret = FTValorCofinsST.ToDouble();
        vlr_base_calc_pis = FTValorBCPisItem.ToDouble();
        vlr_base_calc_cofins = FTValorBCCofinsItem.ToDouble();
    }
}

void TDoctoFiscal::AtualizaTotais(TClientDataSet* DataSet) {
    const QString tipo = Fflg_docto_fiscal.left(1);
    std::vector<std::pair<const char*, double>> valores;
    if (tipo == QLatin1String("0") || tipo == QLatin1String("1"))
        valores = {{"vlr_base_calc_pis", vlr_base_calc_pis},
                   {"vlr_base_calc_cofins", vlr_base_calc_cofins},
                   {"vlr_ipi", vlr_ipi},
                   {"vlr_pis", vlr_pis},
                   {"vlr_cofins", vlr_cofins},
                   {"vlr_pis_st_ret", vlr_pis_st_ret},
                   {"vlr_cofins_st_ret", vlr_cofins_st_ret},
                   {"vlr_iss", vlr_iss},
                   {"vlr_desconto", vlr_desconto},
                   {"vlr_merc_serv", vlr_merc_serv},
                   {"vlr_docto_fiscal", vlr_docto_fiscal}};
    else if (tipo == QLatin1String("2") || tipo == QLatin1String("3"))
        valores = {{"vlr_merc_serv", vlr_merc_serv},
                   {"vlr_docto_fiscal", vlr_docto_fiscal},
                   {"vlr_abatimento", vlr_abatimento},
                   {"vlr_frete", vlr_frete},
                   {"vlr_seguro", vlr_seguro},
                   {"vlr_outras_despesas", vlr_outras_despesas},
                   {"vlr_base_calc_icms", vlr_base_calc_icms},
                   {"vlr_icms", vlr_icms},
                   {"vlr_base_calc_icms_st", vlr_base_calc_icms_st},
                   {"vlr_icms_st", vlr_icms_st},
                   {"vlr_ipi", vlr_ipi},
                   {"vlr_pis", vlr_pis},
                   {"vlr_cofins", vlr_cofins},
                   {"vlr_pis_st_ret", vlr_pis_st_ret},
                   {"vlr_cofins_st_ret", vlr_cofins_st_ret},
                   {"vlr_desconto", vlr_desconto},
                   {"vlr_fcp", vlr_fcp},
                   {"vlr_fcpst", vlr_fcpst},
                   {"vlr_fcpstret", vlr_fcpstret},
                   {"vlr_icmsdeson", vlr_icmsdeson}};
    for (const auto& [campo, valor] : valores)
        DataSet->FieldByName(QLatin1String(campo))->SetAsCurrency(Currency::FromDouble(valor));
}
