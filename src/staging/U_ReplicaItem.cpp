/*
 * Copies the product and taxation of the current row to the rows with the same cod_icprod and
 * recomputes each row's taxes from its own amounts. The model is read into memory first, because
 * the loop moves the dataset's cursor and also rewrites the model row. On each matching row a rate
 * is written and then its tax is recomputed through RecalculoItem, with the row in edit state
 * until the final Post. The cursor then goes back to the record number noted at the start.
 */
#include "U_ReplicaItem.h"

#include <QVariant>

#include "U_CalculoIPI.h"
#include "U_CalculoImposto.h"
#include "U_CalculoPISCOFINS.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_RecalculoItem.h"

namespace {

// A copy of the model row's values, independent of the cursor. The QVariant members carry a
// column's value from row to row without converting it to text or number.
struct TModeloItem {
    QString Produto;
    QVariant Descricao, Unidade, Cfop, CstIcms, CstIpi, CstPis;
    QVariant AlqIpi, AlqPis, AlqCofins, AlqIcms, AlqIcmsSt, Log;
    QString Icprod;
};

QVariant ValorModelo(TClientDataSet& ds, const char* Campo) {
    return ds.FieldByName(QLatin1String(Campo))->Value();
}

void GravarModelo(TClientDataSet& ds, const char* Campo, const QVariant& Valor) {
    ds.FieldByName(QLatin1String(Campo))->SetValue(Valor);
}

}  // namespace

void ReplicaItem::Replicar(TClientDataSet& Itens, TConexaoServidor* Conexao) {
    TModeloItem m;
    const QString novo = Itens.FieldByName(QStringLiteral("cod_fproduto_novo"))->AsString();
    // A code of blanks counts as not filled: "  " falls back to cod_fproduto. A filled code is
    // taken as typed, without trimming.
    m.Produto = novo.trimmed().isEmpty()
                    ? Itens.FieldByName(QStringLiteral("cod_fproduto"))->AsString()
                    : novo;
    m.Descricao = ValorModelo(Itens, "des_produto");
    m.Unidade = ValorModelo(Itens, "und_item");
    m.Icprod = Itens.FieldByName(QStringLiteral("cod_icprod"))->AsString();
    m.Cfop = ValorModelo(Itens, "cod_fcfop");
    m.CstIcms = ValorModelo(Itens, "cod_fcst_icms");
    m.CstIpi = ValorModelo(Itens, "cod_fcst_ipi");
    m.CstPis = ValorModelo(Itens, "cod_fcst_pis");
    m.AlqIpi = ValorModelo(Itens, "alq_ipi");
    m.AlqPis = ValorModelo(Itens, "alq_pis");
    m.AlqCofins = ValorModelo(Itens, "alq_cofins");
    m.AlqIcms = ValorModelo(Itens, "alq_icms");
    m.AlqIcmsSt = ValorModelo(Itens, "alq_icms_st");
    m.Log = ValorModelo(Itens, "des_log_msg");
    // The record number finds the row again after the loop, which adds and removes no rows.
    const int modelo = Itens.RecNo();

    TCalculoImposto icms(Conexao);
    TCalculoIPI ipi(Conexao);
    TCalculoPISCOFINS piscofins(Conexao);
    // The CSTs come from the model and are the same for each matching row, so these tests are made
    // once. When a CST is not set, its rates are still copied but the row's bases and amounts are
    // left as they were.
    const bool pis = RecalculoItem::CstInformado(m.CstPis.toString());
    const bool cstIpi = RecalculoItem::CstInformado(m.CstIpi.toString());
    const bool cstIcms = RecalculoItem::CstInformado(m.CstIcms.toString());
    for (Itens.First(); !Itens.Eof(); Itens.Next()) {
        if (Itens.FieldByName(QStringLiteral("cod_icprod"))->AsString() != m.Icprod)
            continue;
        const QString sistema = Itens.FieldByName(QStringLiteral("cod_fsistema"))->AsString();
        Itens.Edit();
        GravarModelo(Itens, "cod_fproduto", m.Produto);
        GravarModelo(Itens, "des_produto", m.Descricao);
        GravarModelo(Itens, "und_item", m.Unidade);
        GravarModelo(Itens, "flg_status_manutencao", QStringLiteral("A"));
        GravarModelo(Itens, "cod_fcfop", m.Cfop);
        GravarModelo(Itens, "cod_fcst_icms", m.CstIcms);
        GravarModelo(Itens, "cod_fcst_ipi", m.CstIpi);
        GravarModelo(Itens, "cod_fcst_pis", m.CstPis);
        GravarModelo(Itens, "cod_fcst_cofins", m.CstPis);
        // The rate goes in before the call because PIS reads it from the row, and the same order
        // holds for the other taxes. The call may write another rate back, but the next row again
        // starts from the model's.
        GravarModelo(Itens, "alq_pis", m.AlqPis);
        if (pis)
            RecalculoItem::PIS(piscofins, Itens, sistema, false);
        GravarModelo(Itens, "alq_ipi", m.AlqIpi);
        if (cstIpi)
            RecalculoItem::IPIEditor(ipi, Itens, sistema);
        GravarModelo(Itens, "alq_cofins", m.AlqCofins);
        if (pis)
            RecalculoItem::COFINS(piscofins, Itens, sistema, false);
        GravarModelo(Itens, "alq_icms", m.AlqIcms);
        GravarModelo(Itens, "alq_icms_st", m.AlqIcmsSt);
        // ICMS comes after the IPI because it reads the vlr_ipi that IPIEditor has just updated on
        // this row.
        if (cstIcms)
            RecalculoItem::ICMS(icms, Itens, sistema);
        GravarModelo(Itens, "des_log_msg", m.Log);
        Itens.Post();
    }
    Itens.First();
    while (!Itens.Eof() && Itens.RecNo() != modelo)
        Itens.Next();
}
