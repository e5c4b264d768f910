#pragma once

#include <QString>

// The lookups of the PIS and COFINS tax-situation codes, written once for both contributions.
// Each returns the SQL of a code list ordered by code, with `chave_combo` (the code) and
// `DESC_Combo` (the code as two digits, " - " and the description); the typed value is used as
// it stands when it holds a "%", else wrapped in "%", and compared upper-cased with LIKE.
namespace CSTContribuicao {

// The tables and columns of one contribution.
struct TContribuicao {
    QString Tabela;       // tab_fcst_pis
    QString Codigo;       // cod_fcst_pis
    QString Descricao;    // des_cst_pis
    QString AliqEntrada;  // alq_pis_entrada (tab_finc_trib)
    QString AliqSaida;    // alq_pis_saida
};
const TContribuicao& PIS();
const TContribuicao& COFINS();

// Every code matching the filter.
QString SQLCombo(const TContribuicao& T, const QString& valor);
// The code equal to the number.
QString SQLComboCodigo(const TContribuicao& T, qint64 valor);

// By the kind of fiscal document (first character of TipoDocto: "2" goods entry, 50 to 98, or
// 01 to 98 when TipoEmitente is "0"; "3" goods exit, 01 to 49 and 99; anything else, all) and
// only codes with attributes in tab_fcst_trib. Further columns: cod_ftipo_trib, flg_nat_rec,
// flg_alq_dif, flg_und_qtd and `aliquota`: for a "NO" code, the entry (kind 2) or exit (kind
// 3) rate of the incidence regime of the taxpayer `contribuinte`; 0 for any other code or kind.
// TipoDocto reaches the statement only as a whole number (anything else counts as 0) and
// `contribuinte` only quoted.
QString SQLPorTipoDoctoFiscal(const TContribuicao& T, const QString& TipoDocto,
                              const QString& TipoEmitente, const QString& valor,
                              const QString& contribuinte);
// By the kind of other document: "2" to "6" give 01 to 98 for TipoEmitente "0", else 50 to 99;
// any other kind, all.
QString SQLPorTipoDoctoEx(const TContribuicao& T, const QString& TipoDocto,
                          const QString& TipoEmitente, const QString& valor);
// By the F100 operation indicator: "0" 50 to 66; "1" 00, 01, 02, 03, 05; "2" 04, 06, 07, 08,
// 09, 49, 99; anything else, all.
QString SQLF100(const TContribuicao& T, const QString& IndOper, const QString& valor);

// The document kind as the whole number the rate CASE compares: digits only, else 0.
qint64 TipoDoctoNumerico(const QString& TipoDocto);

}  // namespace CSTContribuicao
